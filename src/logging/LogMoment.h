#pragma once
// The moment of a log row, from its date ("dd.mm.yyyy") and time
// ("hh:nn:ss") columns, in seconds of the civil clock since 1970.
#include <optional>
#include <string_view>

namespace treberon {

// Nothing when either text is no valid date or time. Accepts one-digit
// day, month and hour, a two-digit year (20yy) and a time without seconds.
std::optional<double> logMomentSeconds(std::string_view date, std::string_view time);

}  // namespace treberon
