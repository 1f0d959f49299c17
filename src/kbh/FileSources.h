#pragma once
// The brew source that fits a file: a BeerXML file by its content, any
// other file as a KBH database.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kbh/BeerXmlSource.h"
#include "kbh/BrewSource.h"
#include "kbh/SqliteApi.h"

namespace treberon::kbh {

// True when the file begins like XML (after a byte-order mark and blanks),
// in UTF-8 or UTF-16.
bool looksLikeXml(const std::filesystem::path& path);

// Why an existing path is no file to read brews from: a folder, a pipe or
// a device, an empty file; nothing for a file with content.
std::optional<std::string> unreadableFile(const std::filesystem::path& path);

std::unique_ptr<BrewSource> sourceForFile(const std::filesystem::path& path, BeerXmlParser& beerXml,
                                          SqliteLibrary& sqlite);

}  // namespace treberon::kbh
