#pragma once
// The cells of a table held compactly: the text of every cell, row after
// row, in one buffer, each cell behind its length. A row of a brew log
// costs its own text and about a dozen bytes, not a string object per cell,
// and a table given up returns its few large buffers whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace treberon {

class GridCells {
 public:
  explicit GridCells(int cols = 0) : cols_(cols < 0 ? 0 : cols) {}

  int rowCount() const { return static_cast<int>(rowEnds_.size()); }
  int colCount() const { return cols_; }
  // Empty outside the table.
  std::string_view cell(int col, int row) const;
  // The first `count` cells of a row into out[0..count), read in one pass;
  // empty where the row or the column is outside the table.
  void rowCells(int row, std::string_view* out, int count) const;

  // Building row by row: cells beyond colCount are dropped, a row ended
  // early is filled with empty cells.
  void addCell(std::string_view text);
  void endRow();
  void addRow(const std::vector<std::string>& cells);
  void reserve(std::size_t textBytes, std::size_t rows);
  // Gives back what the building reserved beyond the need.
  void shrinkToFit();

  bool operator==(const GridCells&) const = default;

 private:
  int cols_;
  int cellsInRow_ = 0;
  std::string text_;
  std::vector<std::uint32_t> rowEnds_;  // offset in text_ after each row
};

}  // namespace treberon
