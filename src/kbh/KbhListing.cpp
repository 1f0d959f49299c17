/*
 * Formats a brew as text lines in the order in which it was read, ending at the first part that
 * was not read. A part with a field error does not end the listing: its single value is left out,
 * or the list shows what was read. KbhPlans shares the helpers for names and minutes, so listing
 * and recipes agree.
 */
#include "kbh/KbhListing.h"

#include "core/Numbers.h"

namespace treberon::kbh {

// Without a blank, find returns npos and substr gives the whole name.
std::string firstWord(const std::string& name) { return name.substr(0, name.find(' ')); }

std::int64_t boilMinutes(const KbhBrew& brew) { return numbers::roundHalfEven(brew.boilMin.value); }

// Zeit counts back from the end of the boil: 60 minutes of boil and Zeit 15 give minute 45. A Zeit
// above the boil time gives a negative minute.
std::int64_t additionMinute(const KbhBrew& brew, const KbhHop& hop) {
  return boilMinutes(brew) - numbers::roundHalfEven(hop.zeitMin);
}

std::vector<std::string> listingLines(const KbhBrew& brew) {
  using numbers::formatShortest;
  std::vector<std::string> lines;
  if (brew.mashInC.state == PartState::Read) {
    lines.push_back("Einmaischen - " + formatShortest(brew.mashInC.value) + "°C - 0 min.");
  }
  if (!brew.rests.read()) return lines;
  for (const KbhRest& rest : brew.rests.value) {
    lines.push_back(firstWord(rest.name) + " - " + rest.tempText + "°C - " + rest.durationText + " min.");
  }
  lines.insert(lines.end(), {"", "", std::string(58, '='), ""});
  if (brew.boilMin.state == PartState::Read) {
    lines.push_back("Gesamtkochdauer - " + formatShortest(brew.boilMin.value) + " min.");
  }
  if (!brew.firstWortHops.read()) return lines;
  if (!brew.firstWortHops.value.empty()) lines.insert(lines.end(), {"", "Vorderwürzhopfen :"});
  for (const KbhHop& hop : brew.firstWortHops.value) lines.push_back(hop.amountText + " g - " + hop.name);
  lines.insert(lines.end(), {"", "Hopfengabe nach :"});
  for (const KbhHop& hop : brew.additions.value) {
    lines.push_back(numbers::formatInt(additionMinute(brew, hop)) + " min. - " + hop.amountText + " g - " + hop.name);
  }
  if (!brew.postIsomerisationMin.read()) return lines;
  lines.emplace_back("");
  if (brew.postIsomerisationMin.state == PartState::Read && brew.postIsomerisationMin.value != 0) {
    lines.push_back("Nachisomerisierungszeit - " + formatShortest(brew.postIsomerisationMin.value) + " min.");
  }
  return lines;
}

}  // namespace treberon::kbh
