/*
 * Turns the text of a filter item into its filter by position, so the local table must keep the
 * order of kFilterItems.
 */
#include "kbh/KbhFilter.h"

namespace treberon::kbh {

std::optional<BrewFilter> filterFromText(std::string_view item) {
  constexpr std::array<BrewFilter, 5> filters = {BrewFilter::All, BrewFilter::Unbrewed, BrewFilter::Brewed,
                                                 BrewFilter::NotUsedUp, BrewFilter::UsedUp};
  for (std::size_t i = 0; i < kFilterItems.size(); ++i) {
    if (kFilterItems[i] == item) return filters[i];
  }
  return std::nullopt;
}

}  // namespace treberon::kbh
