/*
 * Picks the reader for a file by its first bytes, not its extension. A missing, empty or blank
 * file does not count as XML and so goes to the database source.
 */
#include "kbh/FileSources.h"

#include <fstream>

#include "kbh/KbhDatabaseSource.h"

namespace treberon::kbh {

bool looksLikeXml(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char head[64] = {};
  in.read(head, sizeof head);
  // A file shorter than 64 bytes is judged by the bytes read.
  std::string_view bytes(head, static_cast<std::size_t>(in.gcount()));
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const auto start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes[start] == '<';
}

std::unique_ptr<BrewSource> sourceForFile(const std::filesystem::path& path, BeerXmlParser& beerXml) {
  // The source keeps a reference to the parser, which must outlive it.
  if (looksLikeXml(path)) return std::make_unique<BeerXmlSource>(path, beerXml);
  return std::make_unique<KbhDatabaseSource>(path);
}

}  // namespace treberon::kbh
