/*
 * Packs the cells of a table into one string, each as a length followed by its text, and notes
 * where each row ends. Reading starts at the end of the row before and steps over the cells ahead
 * of the wanted one. Rows are appended in order, and a row becomes readable only once endRow has
 * recorded it.
 */
#include "core/GridCells.h"

#include <stdexcept>

namespace treberon {
namespace {

// Lengths take 7 bits a byte: one byte for a cell under 128 bytes.
void appendLength(std::string& out, std::size_t length) {
  // Low bits go first, the high bit meaning that more follows: 300 becomes 0xAC (44 with the high
  // bit) and 0x02, read back as 44 + 2 * 128.
  while (length >= 0x80) {
    out.push_back(static_cast<char>(0x80 | (length & 0x7F)));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
}

std::size_t readLength(std::string_view text, std::size_t& pos) {
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(text[pos++]);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return length;
  }
}

}  // namespace

std::string_view GridCells::cell(int col, int row) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= cols_) return {};
  std::size_t pos = row == 0 ? 0 : rowEnds_[static_cast<std::size_t>(row - 1)];
  // readLength moves pos past the length bytes before the length itself is added. Columns have no
  // index, so the cost grows with col.
  for (int c = 0; c < col; ++c) pos += readLength(text_, pos);
  const std::size_t length = readLength(text_, pos);
  return std::string_view(text_).substr(pos, length);
}

void GridCells::rowCells(int row, std::string_view* out, int count) const {
  const bool inside = row >= 0 && row < rowCount();
  std::size_t pos = !inside || row == 0 ? 0 : rowEnds_[static_cast<std::size_t>(row - 1)];
  for (int c = 0; c < count; ++c) {
    if (!inside || c >= cols_) {
      out[c] = {};
      continue;
    }
    const std::size_t length = readLength(text_, pos);
    out[c] = std::string_view(text_).substr(pos, length);
    pos += length;
  }
}

void GridCells::addCell(std::string_view text) {
  if (cellsInRow_ >= cols_) return;
  appendLength(text_, text.size());
  text_.append(text);
  ++cellsInRow_;
}

void GridCells::endRow() {
  while (cellsInRow_ < cols_) addCell({});
  // Row ends are 32-bit offsets; a larger size would wrap in the cast below.
  if (text_.size() > UINT32_MAX) throw std::length_error("table text beyond 4 GiB");
  rowEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
  cellsInRow_ = 0;
}

void GridCells::addRow(const std::vector<std::string>& cells) {
  for (const auto& cell : cells) addCell(cell);
  endRow();
}

void GridCells::reserve(std::size_t textBytes, std::size_t rows) {
  text_.reserve(textBytes);
  rowEnds_.reserve(rows);
}

void GridCells::shrinkToFit() {
  text_.shrink_to_fit();
  rowEnds_.shrink_to_fit();
}

}  // namespace treberon
