#pragma once
// The plain-text plan of a brew as the import tab shows it: mash-in, rests,
// boil time, first-wort hops, additions, post-isomerisation.
#include <string>
#include <vector>

#include "kbh/KbhBrew.h"

namespace treberon::kbh {

// The lines of the listing; it ends where a database error ended the
// reading of the brew, followed by the notes on the conversion and the
// reasons it is refused.
std::vector<std::string> listingLines(const KbhBrew& brew);

// The boil time K and an addition's minute after the start of the boil.
std::int64_t boilMinutes(const KbhBrew& brew);
std::int64_t additionMinute(const KbhBrew& brew, const KbhHop& hop);

}  // namespace treberon::kbh
