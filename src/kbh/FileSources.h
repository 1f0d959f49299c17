#pragma once
// The brew source that fits a file: a BeerXML file by its content, any
// other file as a KBH database.
#include <filesystem>
#include <memory>

#include "kbh/BeerXmlSource.h"
#include "kbh/BrewSource.h"

namespace treberon::kbh {

// True when the file begins like XML (after a byte-order mark and blanks).
bool looksLikeXml(const std::filesystem::path& path);

std::unique_ptr<BrewSource> sourceForFile(const std::filesystem::path& path, BeerXmlParser& beerXml);

}  // namespace treberon::kbh
