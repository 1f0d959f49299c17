// The mash plan, the boil plan and the combined recipe, rest by rest.
#include <gtest/gtest.h>

#include "config/RecipeText.h"
#include "core/Text.h"
#include "kbh/KbhPlans.h"

namespace treberon::kbh {
namespace {

using Lines = std::vector<std::string>;

// One rest of a plan, read back from its 100 lines.
struct Rest {
  // The fields stand in the order of the plan's sections, which restOf() relies on when it fills
  // them by position.
  std::string target, duration, stirOn, stirOff, enabled, call, stirrer, message, name, mode;
  bool operator==(const Rest&) const = default;
};

Rest restOf(const Lines& plan, int n) {
  const auto at = [&](int section) { return plan.at(static_cast<std::size_t>(section * 10 + n - 1)); };
  return {plan.at(static_cast<std::size_t>(2 * (n - 1))), plan.at(static_cast<std::size_t>(2 * (n - 1) + 1)),
          at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)};
}

// Rest i is named "Rast" i " lang" and gets 60 + i °C and 5 * i minutes, so a mixed-up rest shows
// in every field. A count of 0 gives a mash that was read but has no rests.
KbhBrew brewWithRests(int count) {
  KbhBrew b;
  b.mashInC = {57, PartState::Read};
  b.rests.state = PartState::Read;
  for (int i = 1; i <= count; ++i) b.rests.value.push_back({"Rast" + std::to_string(i) + " lang", std::to_string(60 + i), std::to_string(i * 5)});
  return b;
}

// 90 minutes, a first-wort hop, additions at Zeit 70, 10 and 5, 15 minutes
// post-isomerisation.
KbhBrew boilBrew() {
  KbhBrew b;
  b.boilMin = {90, PartState::Read};
  // The 0 is not a time in the boil: this hop gets a rest of its own ahead of the additions.
  b.firstWortHops = {{{"30", "Hallertauer", 0}}, PartState::Read};
  // Zeit counts back from the end, so the waits are 90 - 70 = 20, 70 - 10 = 60 and 10 - 5 = 5
  // minutes, with 5 left over. Together they make up the 90 minutes.
  b.additions = {{{"20", "Perle", 70}, {"10", "Saaz", 10}, {"5", "Cascade", 5}}, PartState::Read};
  b.postIsomerisationMin = {15, PartState::Read};
  return b;
}

constexpr const char* kAbove = "Bei Rasttemperaturüberschreitung";
constexpr const char* kIndependent = "Temperaturunabhängig";

TEST(MashPlan, ThreeRestsGiveFourUsedRests) {
  PlanOptions options;
  // Stirring is off unless asked for; the tests with default options expect FALSE and the times
  // 9999 and 0.
  options.stirMash = true;
  options.stirOnS = "120";
  options.stirOffS = "30";
  const Lines plan = mashPlan(brewWithRests(3), options);
  // Checked first, because restOf() throws on a plan that is too short.
  ASSERT_EQ(plan.size(), 100u);
  // Mash-in is always the first rest and lasts 0 minutes; its call asks for the malt.
  EXPECT_EQ(restOf(plan, 1), (Rest{"57", "0", "120", "30", "TRUE", "TRUE", "TRUE", "Malz einfüllen", "Einmaischen", kAbove}));
  EXPECT_EQ(restOf(plan, 2), (Rest{"61", "5", "120", "30", "TRUE", "FALSE", "TRUE", "", "Rast1 lang", kAbove}));
  EXPECT_EQ(restOf(plan, 3), (Rest{"62", "10", "120", "30", "TRUE", "FALSE", "TRUE", "", "Rast2 lang", kAbove}));
  // The last used rest calls the brewer to mash out, while the rests between stay silent.
  EXPECT_EQ(restOf(plan, 4), (Rest{"63", "15", "120", "30", "TRUE", "TRUE", "TRUE", "Maischeprozess beendet - Abmaischen", "Rast3 lang", kAbove}));
  for (int n = 5; n <= 10; ++n) {
    // Unused rests keep the stirring times, but their stirrer is off although stirring was asked
    // for.
    EXPECT_EQ(restOf(plan, n), (Rest{"20", "60", "120", "30", "FALSE", "FALSE", "FALSE", "", "ungenutzte Rast", kAbove})) << n;
  }
}

// Mash-in takes one of the ten places, which leaves nine for the brew's own rests.
TEST(MashPlan, TwelveRestsKeepTheFirstNine) {
  const Lines plan = mashPlan(brewWithRests(12), {});
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(restOf(plan, n).enabled, "TRUE") << n;
  EXPECT_EQ(restOf(plan, 10).name, "Rast9 lang");
  // The closing message moves to the last rest that fits, so the mash still ends with a call.
  EXPECT_EQ(restOf(plan, 10).message, "Maischeprozess beendet - Abmaischen");
  EXPECT_EQ(restOf(plan, 10).stirrer, "FALSE");
}

TEST(MashPlan, ABrewWithoutRestsFillsInTheMaltOnItsOnlyRest) {
  const Lines plan = mashPlan(brewWithRests(0), {});
  // Mash-in is both first and last here, and the call for the malt wins over the closing message.
  EXPECT_EQ(restOf(plan, 1), (Rest{"57", "0", "9999", "0", "TRUE", "TRUE", "FALSE", "Malz einfüllen", "Einmaischen", kAbove}));
  EXPECT_EQ(restOf(plan, 2).enabled, "FALSE");
}

TEST(BoilPlan, FirstWortAdditionsRemainderAndIsomerisation) {
  PlanOptions options;
  options.stirBoil = true;
  // Boil plans write their switches in lower case, unlike mash plans.
  const Lines plan = boilPlan(boilBrew(), options);
  ASSERT_EQ(plan.size(), 100u);
  EXPECT_EQ(restOf(plan, 1), (Rest{"99", "0", "9999", "0", "true", "true", "true", "30 g Hallertauer", "Vorderwürze", kIndependent}));
  // The rest lasts until the addition is due and then calls for it. This first addition waits for
  // the temperature to be exceeded, which the first-wort rest before it does not.
  EXPECT_EQ(restOf(plan, 2), (Rest{"99", "20", "9999", "0", "true", "true", "true", "20 g Perle", "Hopfengabe", kAbove}));
  EXPECT_EQ(restOf(plan, 3), (Rest{"99", "60", "9999", "0", "true", "true", "true", "10 g Saaz", "Hopfengabe", kIndependent}));
  EXPECT_EQ(restOf(plan, 4), (Rest{"99", "5", "9999", "0", "true", "true", "true", "5 g Cascade", "Hopfengabe", kIndependent}));
  // The minutes after the last addition get a rest of their own, so the end of the boil is called
  // too.
  EXPECT_EQ(restOf(plan, 5), (Rest{"99", "5", "9999", "0", "true", "true", "true", "Restkochzeit abgeschlossen", "Restkochzeit", kIndependent}));
  EXPECT_EQ(restOf(plan, 6), (Rest{"78", "15", "9999", "0", "true", "true", "true", "Nachisomerisierungszeit abgeschlossen", "Isomerisierung", kIndependent}));
  for (int n = 7; n <= 10; ++n) {
    // Unused rests differ from those of the mash plan: 0 instead of 60 minutes, and independent of
    // temperature.
    EXPECT_EQ(restOf(plan, n), (Rest{"20", "0", "9999", "0", "false", "false", "false", "", "ungenutzte Rast", kIndependent})) << n;
  }
}

// The rests listed are the whole plan: the one after them must be switched off.
struct BoilCase {
  const char* what;
  std::vector<KbhHop> additions;
  std::vector<std::pair<std::string, std::string>> restsUsed;  // duration, message
};

// Two hops at Zeit 10 share one rest of 90 - 10 = 80 minutes and one message. With Zeit 30 and 0
// the rests last 60 and 30 minutes and nothing is left over. Without hops the boil is a single
// rest of 90 minutes.
TEST(BoilPlan, AdditionCases) {
  const BoilCase cases[] = {
      {"equal Zeit share one rest", {{"20", "Perle", 10}, {"10", "Saaz", 10}},
       {{"80", "20 g Perle - 10 g Saaz"}, {"10", "Restkochzeit abgeschlossen"}}},
      {"Zeit 0 ends the boil", {{"20", "Perle", 30}, {"10", "Saaz", 0}}, {{"60", "20 g Perle"}, {"30", "10 g Saaz"}}},
      {"no hop at all", {}, {{"90", "Restkochzeit abgeschlossen"}}},
  };
  for (const BoilCase& c : cases) {
    SCOPED_TRACE(c.what);
    KbhBrew b;
    b.boilMin = {90, PartState::Read};
    b.additions = {c.additions, PartState::Read};
    const Lines plan = boilPlan(b, {});
    std::size_t n = 0;
    for (const auto& [duration, message] : c.restsUsed) {
      // n is raised before use, so after the loop it holds the number of used rests and n + 1 is
      // the first unused one.
      const Rest r = restOf(plan, static_cast<int>(++n));
      EXPECT_EQ(r.duration, duration);
      EXPECT_EQ(r.message, message);
      EXPECT_EQ(r.enabled, "true");
      // Without first-wort hops the first rest is the one that waits for the boil temperature.
      EXPECT_EQ(r.mode, n == 1 ? kAbove : kIndependent);
    }
    EXPECT_EQ(restOf(plan, static_cast<int>(n + 1)).enabled, "false");
  }
}

TEST(BoilPlan, IsomerisationOnlyWithRoomBeforeIt) {
  KbhBrew b = boilBrew();
  // A first-wort rest would take a place and blur what is tested, so the nine additions stand
  // alone.
  b.firstWortHops.value.clear();
  b.additions.value.clear();
  for (int zeit = 80; zeit >= 0; zeit -= 10) b.additions.value.push_back({"1", "H", static_cast<double>(zeit)});
  // Nine additions, no remainder (Zeit 0): no room for the isomerisation.
  const Lines plan = boilPlan(b, {});
  EXPECT_EQ(restOf(plan, 9).name, "Hopfengabe");
  // Nine rests before it are already too many for the isomerisation, and the tenth stays off.
  EXPECT_EQ(restOf(plan, 10).enabled, "false");
}

// The combined recipe takes the used mash rests and fills up with the boil
// rests; compared line by line with the two plans it is built from.
TEST(CombinedRecipe, MashRestsThenBoilRestsLineByLine) {
  // The boil has six rests. Three mash rests and mash-in leave exactly six places; five leave only
  // four, so the end of the boil is cut off.
  for (int kbhRests : {3, 5}) {
    SCOPED_TRACE(kbhRests);
    KbhBrew b = boilBrew();
    const KbhBrew mashBrew = brewWithRests(kbhRests);
    b.mashInC = mashBrew.mashInC;
    b.rests = mashBrew.rests;
    const Lines mash = mashPlan(b, {});
    const Lines boil = boilPlan(b, {});
    const Lines combined = mergePlans(mash, boil);
    ASSERT_EQ(combined.size(), 100u);
    // Merging by hand and asking for the combined plan directly must give the same lines.
    EXPECT_EQ(combined, buildPlan(b, Plan::Combined, {}));
    const int m = kbhRests + 1;
    for (int n = 1; n <= 10; ++n) {
      // With m = 6 the tenth rest is the boil's fourth.
      EXPECT_EQ(restOf(combined, n), n <= m ? restOf(mash, n) : restOf(boil, n - m)) << n;
    }
  }
}

TEST(CombinedRecipe, FourAndSixRestMashPlansAsWritten) {
  KbhBrew b = boilBrew();
  const KbhBrew four = brewWithRests(3);
  b.mashInC = four.mashInC;
  b.rests = four.rests;
  const Lines fourRest = buildPlan(b, Plan::Combined, {});
  const Lines expectedHead = {"57", "0", "61", "5", "62", "10", "63", "15", "99", "0",
                              "99", "20", "99", "60", "99", "5", "99", "5", "78", "15"};
  EXPECT_EQ(Lines(fourRest.begin(), fourRest.begin() + 20), expectedHead);
  // The lines are taken over as they are, so upper and lower case show where the mash ends and the
  // boil begins.
  EXPECT_EQ(Lines(fourRest.begin() + 40, fourRest.begin() + 50),
            (Lines{"TRUE", "TRUE", "TRUE", "TRUE", "true", "true", "true", "true", "true", "true"}));

  // Only the rests change; mash-in stays at 57 °C.
  b.rests = brewWithRests(5).rests;
  const Lines sixRest = buildPlan(b, Plan::Combined, {});
  // The last two boil rests, Restkochzeit and Isomerisierung, are dropped.
  EXPECT_EQ(Lines(sixRest.begin() + 80, sixRest.begin() + 90),
            (Lines{"Einmaischen", "Rast1 lang", "Rast2 lang", "Rast3 lang", "Rast4 lang", "Rast5 lang", "Vorderwürze", "Hopfengabe",
                   "Hopfengabe", "Hopfengabe"}));
}


// The combined recipe file as bytes, each line written out as the tables of
// the two plans give it.
TEST(CombinedRecipe, TheFilesByteForByte) {
  // Holds the sections that are written out by hand. The stirring times and the stirrer follow
  // from the default options and are added in the loop.
  struct Expected {
    int kbhRests;
    Lines pairs, enabled, calls, messages, names, modes;
  };
  const std::string above = kAbove;
  const std::string free = kIndependent;
  const Expected cases[] = {
      {3,
       {"57", "0", "61", "5", "62", "10", "63", "15", "99", "0", "99", "20", "99", "60", "99", "5", "99", "5", "78", "15"},
       {"TRUE", "TRUE", "TRUE", "TRUE", "true", "true", "true", "true", "true", "true"},
       {"TRUE", "FALSE", "FALSE", "TRUE", "true", "true", "true", "true", "true", "true"},
       {"Malz einfüllen", "", "", "Maischeprozess beendet - Abmaischen", "30 g Hallertauer", "20 g Perle",
        "10 g Saaz", "5 g Cascade", "Restkochzeit abgeschlossen", "Nachisomerisierungszeit abgeschlossen"},
       {"Einmaischen", "Rast1 lang", "Rast2 lang", "Rast3 lang", "Vorderwürze", "Hopfengabe", "Hopfengabe", "Hopfengabe",
        "Restkochzeit", "Isomerisierung"},
       {above, above, above, above, free, above, free, free, free, free}},
      {5,
       {"57", "0", "61", "5", "62", "10", "63", "15", "64", "20", "65", "25", "99", "0", "99", "20", "99", "60", "99", "5"},
       {"TRUE", "TRUE", "TRUE", "TRUE", "TRUE", "TRUE", "true", "true", "true", "true"},
       {"TRUE", "FALSE", "FALSE", "FALSE", "FALSE", "TRUE", "true", "true", "true", "true"},
       {"Malz einfüllen", "", "", "", "", "Maischeprozess beendet - Abmaischen", "30 g Hallertauer", "20 g Perle",
        "10 g Saaz", "5 g Cascade"},
       {"Einmaischen", "Rast1 lang", "Rast2 lang", "Rast3 lang", "Rast4 lang", "Rast5 lang", "Vorderwürze", "Hopfengabe", "Hopfengabe",
        "Hopfengabe"},
       {above, above, above, above, above, above, free, above, free, free}},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.kbhRests);
    KbhBrew b = boilBrew();
    const KbhBrew mash = brewWithRests(e.kbhRests);
    b.mashInC = mash.mashInC;
    b.rests = mash.rests;
    Lines expected = e.pairs;
    const Lines stirOn(10, "9999"), stirOff(10, "0");
    Lines stirrerLines(10, "FALSE");
    // The first kbhRests + 1 lines belong to the mash. For three rests, indexes 4 to 9 come from
    // the boil and take its lower case.
    for (std::size_t i = static_cast<std::size_t>(e.kbhRests) + 1; i < 10; ++i) stirrerLines[i] = "false";
    const Lines& stirrer = stirrerLines;
    // The order is that of the file. Eight sections of ten lines follow the 20 lines of pairs, 100
    // in all.
    for (const Lines* section : {&stirOn, &stirOff, &e.enabled, &e.calls, &stirrer, &e.messages, &e.names, &e.modes}) {
      expected.insert(expected.end(), section->begin(), section->end());
    }
    // Compares the encoded bytes, so the line ends and the single-byte umlauts of Windows-1252
    // count as well.
    EXPECT_EQ(encodeRecipeText(buildPlan(b, Plan::Combined, {})), text::toWindows1252(text::joinCrLf(expected)));
  }
}

}  // namespace
}  // namespace treberon::kbh
