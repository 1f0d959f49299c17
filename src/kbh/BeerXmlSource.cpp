/*
 * Reads and parses the whole file for each selection and returns one recipe with the total and the
 * messages. A path that is no regular file gives an empty selection without a notice.
 */
#include "kbh/BeerXmlSource.h"

#include <algorithm>

#include "core/FileIo.h"

namespace treberon::kbh {

BrewSelection BeerXmlSource::select(BrewFilter filter, std::size_t index) {
  BrewSelection selection;
  const auto stamp = fileio::stamp(path_);
  if (!stamp || !stamp->regular) return selection;
  // Checked before reading, so a larger file is not loaded; exactly 16 MB still passes.
  if (stamp->size > kMaxBeerXmlBytes) {
    selection.notices.emplace_back("Die BeerXML-Datei ist zu groß (mehr als 16 MB) und wird nicht gelesen.");
    return selection;
  }
  const auto bytes = fileio::readAll(path_);
  if (!bytes) {
    selection.notices.emplace_back("Die BeerXML-Datei kann nicht gelesen werden.");
    return selection;
  }
  BeerXmlRecipes read = parser_.parse(*bytes);
  // An error does not end the selection: recipes read before it are still listed.
  if (read.error) selection.notices.push_back(*read.error);
  selection.listed = true;
  if (filter == BrewFilter::Brewed || filter == BrewFilter::UsedUp) return selection;
  selection.total = read.recipes.size();
  if (selection.total == 0) return selection;
  // With three recipes, index 7 selects 2. The return for zero above keeps total - 1 from wrapping
  // round.
  selection.index = std::min(index, selection.total - 1);
  selection.brew = std::move(read.recipes[selection.index]);
  if (selection.index < read.notices.size()) {
    const auto& notices = read.notices[selection.index];
    selection.notices.insert(selection.notices.end(), notices.begin(), notices.end());
  }
  return selection;
}

}  // namespace treberon::kbh
