/*
 * Turns a brew into the text lines of the import sheet and computes the minutes that the listing
 * and the boil plan share. listingLines works down the brew in brewing order and stops at the
 * first part that was not read, but every way out first appends the notes and errors.
 */
#include "kbh/KbhListing.h"

#include "core/Numbers.h"
#include "kbh/KbhPlans.h"

namespace treberon::kbh {
namespace {

// Amount "25", unit "g", name "Perle" and note "Pellets" give "25 g - Perle (Pellets)"; an empty
// note drops the brackets.
std::string hopLine(const KbhHop& hop) {
  return hop.amountText + " " + hop.unit + " - " + hop.name + (hop.note.empty() ? "" : " (" + hop.note + ")");
}

void appendSection(std::vector<std::string>& lines, const char* heading, const std::vector<std::string>& items) {
  if (items.empty()) return;
  lines.insert(lines.end(), {"", heading});
  for (const std::string& item : items) lines.push_back("- " + item);
}

}  // namespace

// Half minutes go to the even number: 70.5 gives 70 and 71.5 gives 72.
std::int64_t boilMinutes(const KbhBrew& brew) { return numbers::roundHalfEven(brew.boilMin.value); }

// zeitMin counts back from the end of the boil: with a boil of 70 min, a hop of 60 starts at
// minute 10 and one of 0 at minute 70. Both values are rounded before the subtraction, so the
// result is whole, and it is negative for a hop longer than the boil.
std::int64_t additionMinute(const KbhBrew& brew, const KbhHop& hop) {
  return boilMinutes(brew) - numbers::roundHalfEven(hop.zeitMin);
}

std::vector<std::string> listingLines(const KbhBrew& brew) {
  using numbers::formatShortest;
  std::vector<std::string> lines;
  const auto notesAndErrors = [&] {
    std::vector<std::string> notes = brew.notes;
    // planNotes builds the plans from the brew's values, so it is asked only when the brew has no
    // errors and its rests were read.
    if (brew.errors.empty() && brew.rests.read()) {
      for (Plan plan : {Plan::Mash, Plan::Combined}) {
        for (std::string& note : planNotes(brew, plan)) notes.push_back(std::move(note));
      }
    }
    appendSection(lines, "Hinweise :", notes);
    std::vector<std::string> errors = brew.errors;
    errors.insert(errors.end(), brew.boilErrors.begin(), brew.boilErrors.end());
    appendSection(lines, "Nicht importierbar :", errors);
  };
  if (brew.mashInC.state == PartState::Read) {
    lines.push_back("Einmaischen - " + formatShortest(brew.mashInC.value) + "°C - 0 min.");
  }
  if (!brew.rests.read()) {
    notesAndErrors();
    return lines;
  }
  for (const KbhRest& rest : brew.rests.value) {
    // Infusions and decoctions have the brewer's instruction on a line before the rest.
    if (rest.kind != RestKind::Temperature) lines.push_back(rest.call);
    lines.push_back(rest.name + " - " + rest.tempText + "°C - " + rest.durationText + " min.");
  }
  lines.insert(lines.end(), {"", "", std::string(58, '='), ""});
  if (brew.boilMin.state == PartState::Read) {
    lines.push_back("Gesamtkochdauer - " + formatShortest(brew.boilMin.value) + " min.");
  }
  // Used from here on for each return, so that no early end loses the closing sections.
  const auto finish = [&] {
    notesAndErrors();
    return lines;
  };
  if (!brew.firstWortHops.read()) return finish();
  if (!brew.firstWortHops.value.empty()) lines.insert(lines.end(), {"", "Vorderwürzhopfen :"});
  for (const KbhHop& hop : brew.firstWortHops.value) lines.push_back(hopLine(hop));
  lines.insert(lines.end(), {"", "Hopfengabe nach :"});
  for (const KbhHop& hop : brew.additions.value) {
    lines.push_back(numbers::formatInt(additionMinute(brew, hop)) + " min. - " + hopLine(hop));
  }
  if (!brew.knockOut.empty()) lines.insert(lines.end(), {"", "Beim Ausschlagen :"});
  for (const KbhHop& hop : brew.knockOut) lines.push_back(hopLine(hop));
  if (!brew.postIsomerisationMin.read()) return finish();
  lines.emplace_back("");
  // A time of zero gives no line, only the blank one above.
  if (brew.postIsomerisationMin.state == PartState::Read && brew.postIsomerisationMin.value != 0) {
    lines.push_back("Nachisomerisierungszeit - " + formatShortest(brew.postIsomerisationMin.value) + " min.");
  }
  return finish();
}

}  // namespace treberon::kbh
