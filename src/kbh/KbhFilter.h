#pragma once
// The brew filter of the import tab.
#include <array>
#include <optional>
#include <string_view>

namespace treberon::kbh {

enum class BrewFilter { All, Unbrewed, Brewed, NotUsedUp, UsedUp };

// The items of the filter list, in list order.
inline constexpr std::array<std::string_view, 5> kFilterItems = {"Alle", "ungebraut", "gebraut", "unverbraucht",
                                                                 "verbraucht"};

// An item text to its filter; nothing for any other text.
std::optional<BrewFilter> filterFromText(std::string_view item);

}  // namespace treberon::kbh
