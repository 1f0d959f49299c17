/*
 * Chooses the reader for a file by looking at its first bytes, and explains in German why a path
 * cannot be read as a file. A file whose first visible character is "<" gets the BeerXML source;
 * any other path, even a missing one, gets the database source, which reports trouble only when it
 * is opened.
 */
#include "kbh/FileSources.h"

#include <fstream>

#include "kbh/KbhDatabaseSource.h"

namespace treberon::kbh {
namespace {

// The first characters of the head as single bytes: UTF-16 loses its
// zero bytes.
std::string narrowed(std::string_view bytes) {
  // Without a byte-order mark, the place of the zero byte tells the order: "<" followed by zero is
  // little-endian, zero followed by "<" is big-endian.
  const bool little = bytes.starts_with("\xFF\xFE") || (bytes.size() > 1 && bytes[1] == '\0');
  const bool big = bytes.starts_with("\xFE\xFF") || (!bytes.empty() && bytes[0] == '\0');
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (!little && !big) return std::string(bytes);
  std::string narrow;
  // Starts after a byte-order mark if there is one; an odd last byte has no partner and is
  // dropped.
  for (std::size_t i = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ? 2 : 0; i + 1 < bytes.size(); i += 2) {
    narrow += little ? bytes[i] : bytes[i + 1];
  }
  return narrow;
}

}  // namespace

bool looksLikeXml(const std::filesystem::path& path) {
  std::error_code ec;
  // Checked before opening, because opening a pipe could block.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char head[128] = {};
  in.read(head, sizeof head);
  // A file shorter than the buffer is no failure here: gcount limits the view to the bytes that
  // were read.
  const std::string bytes = narrowed(std::string_view(head, static_cast<std::size_t>(in.gcount())));
  const auto start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string::npos && bytes[start] == '<';
}

std::optional<std::string> unreadableFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return "Die Datei " + path.string() + " kann nicht gelesen werden.";
  if (std::filesystem::is_directory(status)) return path.string() + " ist ein Ordner, keine KBH-Datenbank oder BeerXML-Datei.";
  if (!std::filesystem::is_regular_file(status)) {
    return path.string() + " ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät) und wird nicht gelesen.";
  }
  if (std::filesystem::file_size(path, ec) == 0 && !ec) return "Die Datei " + path.string() + " ist leer.";
  return std::nullopt;
}

std::unique_ptr<BrewSource> sourceForFile(const std::filesystem::path& path, BeerXmlParser& beerXml,
                                          SqliteLibrary& sqlite) {
  // The source keeps a reference to the parser, which must therefore outlive it.
  if (looksLikeXml(path)) return std::make_unique<BeerXmlSource>(path, beerXml);
  return std::make_unique<KbhDatabaseSource>(path, sqlite);
}

}  // namespace treberon::kbh
