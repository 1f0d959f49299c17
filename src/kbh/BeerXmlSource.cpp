/*
 * Offers the recipes of one BeerXML file as brews. select and all both load and parse the file
 * anew through read, then move the recipes into their answer. `listed` tells a file that could not
 * be read from one without a match; a filter for brewed or used-up brews gives an empty list.
 */
#include "kbh/BeerXmlSource.h"

#include <algorithm>

#include "core/FileIo.h"

namespace treberon::kbh {

std::optional<BeerXmlRecipes> BeerXmlSource::read(std::vector<std::string>& notices) {
  const auto stamp = fileio::stamp(path_);
  // A path that is missing or no regular file gives no notice, unlike the failures below.
  if (!stamp || !stamp->regular) return std::nullopt;
  // The size is checked before loading, so an oversized file is not read into memory.
  if (stamp->size > kMaxBeerXmlBytes) {
    notices.emplace_back("Die BeerXML-Datei ist zu groß (mehr als 16 MB) und wird nicht gelesen.");
    return std::nullopt;
  }
  const auto bytes = fileio::readAll(path_);
  if (!bytes) {
    notices.emplace_back("Die BeerXML-Datei kann nicht gelesen werden.");
    return std::nullopt;
  }
  BeerXmlRecipes read = parser_.parse(*bytes);
  if (read.error) notices.push_back(*read.error);
  // Gives each recipe its own notice list, so one index fits both vectors.
  read.notices.resize(read.recipes.size());
  return read;
}

BrewSelection BeerXmlSource::select(BrewFilter filter, std::size_t index) {
  BrewSelection selection;
  auto read = this->read(selection.notices);
  if (!read) return selection;
  selection.listed = true;
  if (filter == BrewFilter::Brewed || filter == BrewFilter::UsedUp) return selection;
  selection.total = read->recipes.size();
  if (selection.total == 0) return selection;
  // An index past the end picks the last recipe: 9 of 3 gives 2. The return for zero must come
  // first, as total - 1 would wrap around.
  selection.index = std::min(index, selection.total - 1);
  selection.brew = std::move(read->recipes[selection.index]);
  const auto& notices = read->notices[selection.index];
  selection.notices.insert(selection.notices.end(), notices.begin(), notices.end());
  return selection;
}

BrewList BeerXmlSource::all(BrewFilter filter) {
  BrewList list;
  auto read = this->read(list.notices);
  if (!read) return list;
  list.listed = true;
  if (filter == BrewFilter::Brewed || filter == BrewFilter::UsedUp) return list;
  list.brews = std::move(read->recipes);
  list.brewNotices = std::move(read->notices);
  return list;
}

}  // namespace treberon::kbh
