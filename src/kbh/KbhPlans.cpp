/*
 * Builds the recipe lines of a brew for the mash, the boil or both. mashRests and boilRests first
 * list the steps as PlanRest entries without regard to the limit of ten; these are then cut to
 * fit, and planLines lays them out section by section. mergePlans works on finished lines and
 * joins the used mash rests with the first boil rests. planNotes repeats the same cuts on the full
 * lists to name what was dropped, so a change to a cut must keep both in step.
 */
#include "kbh/KbhPlans.h"

#include <array>
#include <cstdint>

#include "core/Numbers.h"
#include "core/RestStartModeText.h"
#include "kbh/BrewCheck.h"
#include "kbh/KbhListing.h"

namespace treberon::kbh {
namespace {

constexpr std::size_t kRests = 10;
constexpr const char* kAboveTarget = restStartModeText(RestStartMode::AboveTarget);
constexpr const char* kIndependent = restStartModeText(RestStartMode::Independent);
constexpr const char* kKnockOutC = "78";

// One step of a recipe, already as text. By default it is a rest that is switched off.
struct PlanRest {
  std::string target;
  std::string duration;
  bool enabled = false;
  bool brewerCall = false;
  bool stirrer = false;
  std::string message;
  std::string name = "ungenutzte Rast";
  std::string mode;
  std::string source;  // how a note names the step: "Rast 10 „Abmaischen“"
};

// The recipe lines of the first ten rests: target and duration pairs, then
// each field for all ten rests; free rests are `unused`.
std::vector<std::string> planLines(const std::vector<PlanRest>& used, const PlanRest& unused,
                                   const PlanOptions& options, const char* trueWord, const char* falseWord) {
  // Entries past the tenth are dropped here without a word; planNotes is what reports them.
  std::array<PlanRest, kRests> rests;
  for (std::size_t i = 0; i < kRests; ++i) rests[i] = i < used.size() ? used[i] : unused;
  std::vector<std::string> lines;
  lines.reserve(kPlanLines);
  // The layout makes 20 lines of pairs and eight sections of ten, 100 in all. mergePlans relies on
  // these offsets, for example on the enabled flags starting at index 40.
  for (const PlanRest& r : rests) {
    lines.push_back(r.target);
    lines.push_back(r.duration);
  }
  const auto flag = [&](bool on) { return std::string(on ? trueWord : falseWord); };
  for (std::size_t i = 0; i < kRests; ++i) lines.push_back(options.stirOnS);
  for (std::size_t i = 0; i < kRests; ++i) lines.push_back(options.stirOffS);
  for (const PlanRest& r : rests) lines.push_back(flag(r.enabled));
  for (const PlanRest& r : rests) lines.push_back(flag(r.brewerCall));
  for (const PlanRest& r : rests) lines.push_back(flag(r.stirrer));
  for (const PlanRest& r : rests) lines.push_back(r.message);
  for (const PlanRest& r : rests) lines.push_back(r.name);
  for (const PlanRest& r : rests) lines.push_back(r.mode);
  return lines;
}

std::string hopText(const KbhHop& hop) {
  return hop.amountText + " " + hop.unit + " " + hop.name + (hop.note.empty() ? "" : " (" + hop.note + ")");
}

// Hops of one step share a message, joined as "25 g Perle - 10 g Saphir".
void appendHop(std::string& message, const KbhHop& hop) {
  if (!message.empty()) message += " - ";
  message += hopText(hop);
}

const char* callName(RestKind kind) {
  switch (kind) {
    case RestKind::Temperature: return "";
    case RestKind::Infusion: return "Zubrühen";
    case RestKind::Decoction: return "Dekoktion";
  }
  return "";
}

// Every rest of the mash plan, however many: the mash-in, then for each
// rest of the brew the brewer's call it needs and the rest itself.
std::vector<PlanRest> mashRests(const KbhBrew& brew, const PlanOptions& options) {
  std::vector<PlanRest> rests;
  PlanRest mashIn;
  mashIn.target = numbers::formatShortest(brew.mashInC.value);
  mashIn.duration = "0";
  mashIn.message = "Malz einfüllen";
  mashIn.name = "Einmaischen";
  mashIn.brewerCall = true;
  mashIn.source = "Einmaischen";
  rests.push_back(mashIn);
  for (std::size_t i = 0; i < brew.rests.value.size(); ++i) {
    const KbhRest& kbh = brew.rests.value[i];
    // Notes use the brew's own numbering and the full name, while the recipe takes a name cut to
    // kRestNameChars.
    const std::string source = "Rast " + std::to_string(i + 1) + " „" + kbh.name + "“";
    if (kbh.kind != RestKind::Temperature) {
      PlanRest call;
      // After a mash-in at 50 °C, an infusion rest of 62 °C first gets a call with target 50, then
      // the rest with target 62.
      call.target = rests.back().target;  // the kettle holds while the brewer works
      call.duration = "0";
      call.brewerCall = true;
      call.message = fitText(kbh.call, kCallTextChars);
      call.name = callName(kbh.kind);
      // In a mash plan only calls have this mode. keptMashRests recognises them by it, and the
      // closing loop leaves it as it is.
      call.mode = kIndependent;
      call.source = source + " (" + call.name + ")";
      rests.push_back(call);
    }
    PlanRest rest;
    rest.target = kbh.tempText;
    rest.duration = kbh.durationText;
    rest.name = fitText(kbh.name, kRestNameChars);
    rest.source = source;
    rests.push_back(rest);
  }
  for (PlanRest& r : rests) {
    r.enabled = true;
    r.stirrer = options.stirMash;
    if (r.mode.empty()) r.mode = kAboveTarget;
  }
  return rests;
}

// The mash rests that fit: a call for a step that no longer fits goes too,
// and the last rest kept calls for the lautering.
std::vector<PlanRest> keptMashRests(std::vector<PlanRest> rests) {
  // Mash-in, eight plain rests and an infusion with its call make 11 entries. The cut to ten
  // leaves the call last, so it goes as well and nine remain.
  if (rests.size() > kRests) rests.resize(kRests);
  if (rests.size() > 1 && rests.back().mode == kIndependent) rests.pop_back();
  // A plan of the mash-in alone keeps its call to add the malt.
  if (rests.size() > 1) {
    rests.back().brewerCall = true;
    rests.back().message = "Maischeprozess beendet - Abmaischen";
  }
  return rests;
}

std::vector<PlanRest> boilRests(const KbhBrew& brew, const PlanOptions& options) {
  std::vector<PlanRest> rests;
  // Each boil step calls the brewer and is independent at first; the mode of one is changed at the
  // end.
  const auto add = [&](std::string target, std::string duration, std::string message, const char* name) {
    PlanRest r{std::move(target), std::move(duration), true, true, options.stirBoil, std::move(message), name,
               kIndependent, name};
    rests.push_back(std::move(r));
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
  // Neighbouring additions of the same minute become one step, and each duration is the gap to the
  // step before. With a boil of 70 min, hops of 60, 60 and 10 min start at minutes 10, 10 and 60:
  // steps of 10 and 50 min, then 10 min of remaining boil. This needs the additions in order of
  // their minute.
  for (std::size_t i = 0; i < additions.size();) {
    const std::int64_t minute = additionMinute(brew, additions[i]);
    std::string message;
    for (; i < additions.size() && additionMinute(brew, additions[i]) == minute; ++i) appendHop(message, additions[i]);
    add(options.boilPointC, numbers::formatInt(minute - previous), message, "Hopfengabe");
    rests.back().source = "Hopfengabe nach " + numbers::formatInt(minute) + " min";
    previous = minute;
    anyAddition = true;
  }
  // Without additions the whole boil is one step; an addition at the very end leaves no remainder.
  if (!anyAddition || previous < boil) {
    add(options.boilPointC, numbers::formatInt(boil - previous), "Restkochzeit abgeschlossen", "Restkochzeit");
  }
  if (!brew.knockOut.empty()) {
    std::string message;
    for (const KbhHop& hop : brew.knockOut) appendHop(message, hop);
    add(kKnockOutC, "0", "Ausschlagen: " + message, "Ausschlagen");
  }
  const double postIso = brew.postIsomerisationMin.value;
  // With more than eight steps before it the isomerisation is not brewed. It is then appended as a
  // disabled entry, always the last, which boilPlan removes and planNotes can still name.
  if (postIso != 0 && rests.size() <= 8) {
    add("78", numbers::formatShortest(postIso), "Nachisomerisierungszeit abgeschlossen", "Isomerisierung");
  } else if (postIso != 0) {
    rests.push_back({});
    rests.back().source = "Isomerisierung";
    rests.back().enabled = false;
  }
  // The boil's time starts once the boiling point is passed.
  const std::size_t firstTimed = firstWort ? 1 : 0;
  if (firstTimed < rests.size()) rests[firstTimed].mode = kAboveTarget;
  return rests;
}

PlanRest unusedMashRest() {
  PlanRest r;
  r.target = "20";
  r.duration = "60";
  r.mode = kAboveTarget;
  return r;
}

PlanRest unusedBoilRest() {
  PlanRest r;
  r.target = "20";
  r.duration = "0";
  r.mode = kIndependent;
  return r;
}

std::string joinSources(const std::vector<PlanRest>& rests, std::size_t from) {
  std::string joined;
  for (std::size_t i = from; i < rests.size(); ++i) {
    joined += (joined.empty() ? "" : ", ") + rests[i].source;
  }
  return joined;
}

// How many boil rests of `room` are brewed: an isomerisation without room
// before it is not.
std::size_t fitting(const std::vector<PlanRest>& boil, std::size_t room) {
  // Nine brewed steps and a disabled isomerisation with room for ten give 10 here; the disabled
  // entry is then taken off, so 9 fit and the note names the isomerisation.
  std::size_t fit = std::min(boil.size(), room);
  while (fit > 0 && !boil[fit - 1].enabled) --fit;
  return fit;
}

}  // namespace

std::vector<std::string> mashPlan(const KbhBrew& brew, const PlanOptions& options) {
  // The upper-case words matter: mergePlans counts the used mash rests by "TRUE".
  return planLines(keptMashRests(mashRests(brew, options)), unusedMashRest(), options, "TRUE", "FALSE");
}

std::vector<std::string> boilPlan(const KbhBrew& brew, const PlanOptions& options) {
  std::vector<PlanRest> rests = boilRests(brew, options);
  // The disabled isomerisation is only there for the notes and must not take a place in the
  // recipe.
  if (!rests.empty() && !rests.back().enabled) rests.pop_back();
  return planLines(rests, unusedBoilRest(), options, "true", "false");
}

std::vector<std::string> mergePlans(const std::vector<std::string>& mash, const std::vector<std::string>& boil) {
  const auto line = [](const std::vector<std::string>& plan, std::size_t n) {
    return n < plan.size() ? plan[n] : std::string();
  };
  // The used mash rests: their "Rastwahl" reads "TRUE".
  constexpr std::size_t kEnabledSection = 2 * kRests + 2 * kRests;
  // The kept mash rests are enabled and stand first, so their count is also the place where the
  // boil rests begin.
  std::size_t m = 0;
  for (std::size_t i = 0; i < kRests; ++i) m += line(mash, kEnabledSection + i) == "TRUE" ? 1 : 0;
  std::vector<std::string> merged;
  merged.reserve(kPlanLines);
  // With six mash rests, 12 lines of the mash pairs are followed by 8 of the boil pairs; each
  // later section takes six lines from the mash and four from the boil.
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
    case Plan::Combined: return mergePlans(mashPlan(brew, options), boilPlan(brew, options));
  }
  return {};
}

std::vector<std::string> planNotes(const KbhBrew& brew, Plan plan) {
  // Default options suffice, as the options change neither the number of steps nor their sources.
  const PlanOptions options;
  const std::vector<PlanRest> mash = mashRests(brew, options);
  // Cuts are made only at the end, so kept.size() is the index of the first dropped step in
  // `mash`.
  const std::vector<PlanRest> kept = keptMashRests(mash);
  std::vector<PlanRest> boil = boilRests(brew, options);
  std::vector<std::string> notes;
  const auto tell = [&](const char* recipe, const std::vector<PlanRest>& rests, std::size_t from) {
    if (from >= rests.size()) return;
    notes.push_back(std::string(recipe) + " (höchstens zehn Rasten) fehlt: " + joinSources(rests, from) + ".");
  };
  switch (plan) {
    case Plan::Mash: tell("Im Maischplan", mash, kept.size()); break;
    case Plan::Boil: tell("Im Kochplan", boil, fitting(boil, kRests)); break;
    case Plan::Combined:
      tell("Im Gesamtrezept", mash, kept.size());
      // At most ten mash rests are kept, so the room left for the boil cannot fall below zero.
      tell("Im Gesamtrezept", boil, fitting(boil, kRests - kept.size()));
      break;
  }
  return notes;
}

std::optional<std::string> refusal(const KbhBrew& brew, Plan plan) {
  std::vector<std::string> errors = brew.errors;
  // Faults of the boil data do not stop a plan that uses only the mash.
  if (plan != Plan::Mash) errors.insert(errors.end(), brew.boilErrors.begin(), brew.boilErrors.end());
  if (errors.empty()) return std::nullopt;
  std::string message = "Kein Rezept importiert, nichts geschrieben:";
  for (const std::string& error : errors) message += "\r" + error;
  return message;
}

}  // namespace treberon::kbh
