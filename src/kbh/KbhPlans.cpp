/*
 * Builds recipes of ten rests as flat lists of lines. The mash and boil plans each fill an array
 * of PlanRest, which planLines writes out section by section; mergePlans works on finished lines
 * and cuts the two plans together by their positions. The line order in planLines is therefore a
 * contract with mergePlans.
 */
#include "kbh/KbhPlans.h"

#include <array>
#include <cstdint>

#include "core/Numbers.h"
#include "kbh/KbhListing.h"

namespace treberon::kbh {
namespace {

constexpr int kRests = 10;
constexpr const char* kAboveTarget = "Bei Rasttemperaturüberschreitung";
constexpr const char* kIndependent = "Temperaturunabhängig";

// The defaults describe an unused rest. The mode has none, so each plan must set it for all ten
// rests.
struct PlanRest {
  std::string target;
  std::string duration;
  bool enabled = false;
  bool brewerCall = false;
  bool stirrer = false;
  std::string message;
  std::string name = "ungenutzte Rast";
  std::string mode;
};

// The recipe lines: target and duration pairs, then each field for all ten
// rests.
std::vector<std::string> planLines(const std::array<PlanRest, kRests>& rests, const PlanOptions& options,
                                   const char* trueWord, const char* falseWord) {
  // Twenty lines of pairs and eight sections of ten make the 100 of kPlanLines. A new or moved
  // section shifts the offsets that mergePlans uses.
  std::vector<std::string> lines;
  lines.reserve(kPlanLines);
  for (const PlanRest& r : rests) {
    lines.push_back(r.target);
    lines.push_back(r.duration);
  }
  const auto flag = [&](bool on) { return std::string(on ? trueWord : falseWord); };
  for (int i = 0; i < kRests; ++i) lines.push_back(options.stirOnS);
  for (int i = 0; i < kRests; ++i) lines.push_back(options.stirOffS);
  for (const PlanRest& r : rests) lines.push_back(flag(r.enabled));
  for (const PlanRest& r : rests) lines.push_back(flag(r.brewerCall));
  for (const PlanRest& r : rests) lines.push_back(flag(r.stirrer));
  for (const PlanRest& r : rests) lines.push_back(r.message);
  for (const PlanRest& r : rests) lines.push_back(r.name);
  for (const PlanRest& r : rests) lines.push_back(r.mode);
  return lines;
}

std::string hopText(const KbhHop& hop) { return hop.amountText + " g " + hop.name; }

void appendHop(std::string& message, const KbhHop& hop) {
  if (!message.empty()) message += " - ";
  message += hopText(hop);
}

}  // namespace

std::vector<std::string> mashPlan(const KbhBrew& brew, const PlanOptions& options) {
  std::array<PlanRest, kRests> rests;
  for (PlanRest& r : rests) {
    r.target = "20";
    r.duration = "60";
    r.mode = kAboveTarget;
  }
  // The mash-in takes the first place, so at most nine rests of the brew fit; further ones are
  // dropped.
  const std::size_t used = std::min<std::size_t>(brew.rests.value.size() + 1, kRests);
  PlanRest& mashIn = rests[0];
  mashIn.target = numbers::formatShortest(brew.mashInC.value);
  mashIn.duration = "0";
  mashIn.message = "Malz einfüllen";
  mashIn.name = "Einmaischen";
  for (std::size_t i = 1; i < used; ++i) {
    const KbhRest& kbh = brew.rests.value[i - 1];
    rests[i].target = kbh.tempText;
    rests[i].duration = kbh.durationText;
    rests[i].name = firstWord(kbh.name);
  }
  for (std::size_t i = 0; i < used; ++i) {
    rests[i].enabled = true;
    rests[i].stirrer = options.stirMash;
  }
  mashIn.brewerCall = true;
  // A brew without rests keeps the call to fill in the malt on its only rest.
  if (used > 1) {
    // The last used rest ends the mash: with three rests in the brew, used is 4 and the call sits
    // on index 3.
    rests[used - 1].brewerCall = true;
    rests[used - 1].message = "Maischeprozess beendet - Abmaischen";
  }
  // mergePlans counts the used mash rests by this exact upper-case word; the boil plan writes its
  // flags in lower case.
  return planLines(rests, options, "TRUE", "FALSE");
}

std::vector<std::string> boilPlan(const KbhBrew& brew, const PlanOptions& options) {
  std::array<PlanRest, kRests> rests;
  std::size_t used = 0;
  const auto add = [&](std::string target, std::string duration, std::string message, const char* name) {
    // Once all ten rests are taken, further ones are dropped without a message.
    if (used == kRests) return;
    PlanRest& r = rests[used++];
    // Filled in the order of PlanRest's fields, so reordering the struct would mix up its texts
    // and flags.
    r = {std::move(target), std::move(duration), true, true, options.stirBoil, std::move(message), name, kIndependent};
  };
  bool firstWort = false;
  if (!brew.firstWortHops.value.empty()) {
    std::string message;
    for (const KbhHop& hop : brew.firstWortHops.value) appendHop(message, hop);
    add(options.boilPointC, "0", message, "Vorderwürze");
    firstWort = true;
  }
  const std::int64_t boil = boilMinutes(brew);
  std::int64_t previous = 0;
  bool anyAddition = false;
  const auto& additions = brew.additions.value;
  for (std::size_t i = 0; i < additions.size();) {
    const std::int64_t minute = additionMinute(brew, additions[i]);
    std::string message;
    // Additions of the same minute share one rest. This needs them sorted by time, as readHops
    // leaves them. With a 60 minute boil, Zeit 60, 15, 15 and 0 give minutes 0, 45, 45 and 60, and
    // so three rests lasting 0, 45 and 15 minutes.
    for (; i < additions.size() && additionMinute(brew, additions[i]) == minute; ++i) appendHop(message, additions[i]);
    add(options.boilPointC, numbers::formatInt(minute - previous), message, "Hopfengabe");
    previous = minute;
    anyAddition = true;
  }
  // The boil left after the last addition: if that falls at minute 50 of 60, 10 minutes remain.
  // Without additions this rest holds the whole boil.
  if (!anyAddition || previous < boil) {
    add(options.boilPointC, numbers::formatInt(boil - previous), "Restkochzeit abgeschlossen", "Restkochzeit");
  }
  const double postIso = brew.postIsomerisationMin.value;
  // Added only while at most eight rests are used, so it is the ninth at the latest.
  if (postIso != 0 && used <= 8) {
    add("78", numbers::formatShortest(postIso), "Nachisomerisierungszeit abgeschlossen", "Isomerisierung");
  }
  // The boil's time starts once the boiling point is passed.
  const std::size_t firstTimed = firstWort ? 1 : 0;
  if (firstTimed < used) rests[firstTimed].mode = kAboveTarget;
  for (std::size_t i = used; i < kRests; ++i) {
    rests[i].target = "20";
    rests[i].duration = "0";
    rests[i].mode = kIndependent;
  }
  return planLines(rests, options, "true", "false");
}

// With four used mash rests, each section takes four entries from the mash plan and the first six
// from the boil plan. Later boil rests are lost, and ten mash rests leave no room for any.
std::vector<std::string> mergePlans(const std::vector<std::string>& mash, const std::vector<std::string>& boil) {
  const auto line = [](const std::vector<std::string>& plan, std::size_t n) {
    return n < plan.size() ? plan[n] : std::string();
  };
  // The used mash rests: their "Rastwahl" reads "TRUE".
  constexpr std::size_t kEnabledSection = 2 * kRests + 2 * kRests;
  std::size_t m = 0;
  // Counting is enough because the used mash rests stand together at the front.
  for (std::size_t i = 0; i < kRests; ++i) m += line(mash, kEnabledSection + i) == "TRUE" ? 1 : 0;
  std::vector<std::string> merged;
  merged.reserve(kPlanLines);
  for (std::size_t i = 0; i < 2 * m; ++i) merged.push_back(line(mash, i));
  for (std::size_t i = 0; i < 2 * (kRests - m); ++i) merged.push_back(line(boil, i));
  for (std::size_t section = 2 * kRests; section < kPlanLines; section += kRests) {
    for (std::size_t i = 0; i < m; ++i) merged.push_back(line(mash, section + i));
    for (std::size_t i = 0; i < kRests - m; ++i) merged.push_back(line(boil, section + i));
  }
  return merged;
}

std::vector<std::string> buildPlan(const KbhBrew& brew, Plan plan, const PlanOptions& options) {
  switch (plan) {
    case Plan::Mash: return mashPlan(brew, options);
    case Plan::Boil: return boilPlan(brew, options);
    // Merges in memory, whereas the import tab merges what it reads back from the two files.
    case Plan::Combined: return mergePlans(mashPlan(brew, options), boilPlan(brew, options));
  }
  return {};
}

}  // namespace treberon::kbh
