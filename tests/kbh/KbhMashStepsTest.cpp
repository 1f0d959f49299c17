// Mash steps that the kettle cannot do alone, rests switched off, and the
// ten rests of a recipe: what each becomes in the listing and the plans.
#include <gtest/gtest.h>

#include "kbh/BrewCheck.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::kbh {
namespace {

using Lines = std::vector<std::string>;

// One used rest of a plan: target, duration, call, message, name, mode.
struct PlanRest {
  std::string target, duration, call, message, name, mode;
  // Lets whole vectors of rests be compared in one expectation.
  bool operator==(const PlanRest&) const = default;
};

// Reads the used rests back from the 100 lines of a plan. The first 20 lines are pairs of target
// and duration; after them each property has a block of ten lines, one per rest. Reading stops at
// the first rest that is switched off, so a used rest behind a gap would not be returned.
std::vector<PlanRest> usedRests(const Lines& plan) {
  std::vector<PlanRest> rests;
  for (std::size_t n = 0; n < 10; ++n) {
    const auto at = [&](std::size_t section) { return plan.at(section * 10 + n); };
    // Mash plans write TRUE and boil plans write true; both are accepted so that one reader serves
    // both.
    if (at(4) != "TRUE" && at(4) != "true") break;
    rests.push_back({plan.at(2 * n), plan.at(2 * n + 1), at(5), at(7), at(8), at(9)});
  }
  return rests;
}

// The mode of a rest that waits for its temperature to be exceeded.
constexpr const char* kAbove = "Bei Rasttemperaturüberschreitung";
// The mode of a rest that runs regardless of temperature, as the calls for infusion and decoction
// do.
constexpr const char* kIndependent = "Temperaturunabhängig";

// The file name is fixed, so a test should build one database per directory. The result is
// returned by value and the source is gone afterwards.
BrewSelection readBrew(const fakes::TempDir& dir, const std::string& sql) {
  return KbhDatabaseSource(kbhtest::buildDatabase(dir, "sud.sqlite", sql), kbh::linkedSqlite()).select(BrewFilter::All, 0);
}

// KBH 2.6: the mash-in row gives the strike water, type 2 adds water, type
// 4 boils a part of the mash.
TEST(MashSteps, InfusionAndDecoctionBecomeBrewerCallsAndTheKettleHeatsTheStrikeWater) {
  fakes::TempDir dir;
  // The two columns for the shares of water and mash are added to the schema first, because the
  // rows below fill them.
  const std::string sql =
      kbhtest::schemaV2Maischplan() +
      "ALTER TABLE Maischplan ADD COLUMN AnteilWasser REAL; ALTER TABLE Maischplan ADD COLUMN AnteilMaische REAL;"
      "INSERT INTO Sud (ID, Sudname, Kochdauer, Nachisomerisierungszeit) VALUES (1, 'Dunkel', 60, 0);"
      "INSERT INTO Maischplan (SudID, Typ, Name, TempWasser, TempRast, DauerRast) VALUES (1, 0, 'Einmaischen', 72.5, 67, 1);"
      "INSERT INTO Maischplan (SudID, Typ, Name, TempRast, DauerRast) VALUES (1, 1, 'Maltoserast', 63, 30);"
      "INSERT INTO Maischplan (SudID, Typ, Name, TempWasser, AnteilWasser, TempRast, DauerRast)"
      " VALUES (1, 2, 'Zubrühen', 95, 20, 68, 20);"
      "INSERT INTO Maischplan (SudID, Typ, Name, AnteilMaische, TempRast, DauerRast)"
      " VALUES (1, 4, 'Dekoktion', 33, 72, 15);";
  const BrewSelection s = readBrew(dir, sql);
  ASSERT_EQ(s.total, 1u);
  EXPECT_TRUE(s.notices.empty()) << s.notices.front();
  // The strike water's 72.5 °C becomes 73 °C, so it is not rounded half to even like the boil time
  // of 70.5 min in the listing cases. The row's 67 °C appears only in the hint, and its one minute
  // is listed as 0.
  EXPECT_EQ(listingLines(s.brew),
            (Lines{"Einmaischen - 73°C - 0 min.", "Maltoserast - 63°C - 30 min.", "Zubrühen: 20 % Wasser mit 95 °C",
                   "Zubrühen - 68°C - 20 min.", "Dekoktion: 33 % der Maische ziehen, aufkochen, zurückgeben",
                   "Dekoktion - 72°C - 15 min.", "", "", std::string(58, '='), "", "Gesamtkochdauer - 60 min.", "",
                   "Hopfengabe nach :", "", "", "Hinweise :",
                   "- Einmaischen: das Wasser wird auf 73 °C geheizt, die Maische hat dann 67 °C."}));
  // Four rows become six rests. Infusion and decoction each take two: a call of 0 minutes at the
  // target of the rest before, 63 or 68 °C, and then the rest itself at its new temperature.
  EXPECT_EQ(usedRests(mashPlan(s.brew, {})),
            (std::vector<PlanRest>{
                {"73", "0", "TRUE", "Malz einfüllen", "Einmaischen", kAbove},
                {"63", "30", "FALSE", "", "Maltoserast", kAbove},
                {"63", "0", "TRUE", "Zubrühen: 20 % Wasser mit 95 °C", "Zubrühen", kIndependent},
                {"68", "20", "FALSE", "", "Zubrühen", kAbove},
                {"68", "0", "TRUE", "Dekoktion: 33 % der Maische ziehen, aufkochen, zurückgeben", "Dekoktion", kIndependent},
                {"72", "15", "TRUE", "Maischeprozess beendet - Abmaischen", "Dekoktion", kAbove},
            }));
}

TEST(MashSteps, ARestSwitchedOffInKbh1IsNotBrewed) {
  fakes::TempDir dir;
  kbhtest::TestBrew brew;
  // The fourth value is the switch; the second rest leaves it out and is brewed.
  brew.rests = {{"'Eiweißrast'", "55", "10", false}, {"'Maltoserast'", "63", "40"}};
  const BrewSelection s = readBrew(dir, kbhtest::databaseSql(kbhtest::Schema::V1, {brew}));
  ASSERT_EQ(s.total, 1u);
  // Has to hold before the first rest is accessed below.
  ASSERT_EQ(s.brew.rests.value.size(), 1u);
  EXPECT_EQ(s.brew.rests.value[0].name, "Maltoserast");
  EXPECT_EQ(s.brew.notes, Lines{"Die Rast „Eiweißrast“ ist in KBH abgeschaltet und wird nicht gebraut."});
  // Mash-in and the one rest that is left.
  EXPECT_EQ(usedRests(mashPlan(s.brew, {})).size(), 2u);
}

// Twelve steps and a boil: what does not fit is named, for the mash plan
// and for the combined recipe, which never loses its boil in silence.
TEST(MashSteps, WhatDoesNotFitTheTenRestsIsNamed) {
  // Built by hand without a database, so each part that the plans need is marked as read.
  KbhBrew brew;
  brew.mashInC = {57, PartState::Read};
  brew.rests.state = PartState::Read;
  for (int i = 1; i <= 12; ++i) brew.rests.value.push_back({"R" + std::to_string(i), "60", "5"});
  brew.boilMin = {60, PartState::Read};
  brew.additions = {{{"10", "Perle", 60}}, PartState::Read};
  // Read but empty: the brew has no first-wort hops, which is different from not having read them.
  brew.firstWortHops.state = PartState::Read;
  brew.postIsomerisationMin = {10, PartState::Read};
  const struct {
    Plan plan;
    Lines notes;
  } cases[] = {
      {Plan::Mash, {"Im Maischplan (höchstens zehn Rasten) fehlt: Rast 10 „R10“, Rast 11 „R11“, Rast 12 „R12“."}},
      {Plan::Boil, {}},
      {Plan::Combined,
       {"Im Gesamtrezept (höchstens zehn Rasten) fehlt: Rast 10 „R10“, Rast 11 „R11“, Rast 12 „R12“.",
        "Im Gesamtrezept (höchstens zehn Rasten) fehlt: Hopfengabe nach 0 min, Restkochzeit, Isomerisierung."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.plan));
    // Mash-in and nine rests fill all ten places, so R10 to R12 drop out. The combined recipe then
    // has no place for its boil: the hop at 60 - 60 = 0 min, the remaining time and the
    // isomerisation are all named.
    EXPECT_EQ(planNotes(brew, c.plan), c.notes);
  }
  // A boil of nine additions leaves no room for the isomerisation.
  KbhBrew boil = brew;
  boil.additions.value.clear();
  // Zeit 80 down to 0 in steps of 10 gives nine additions, and the last one ends the boil without
  // a remainder.
  for (int zeit = 80; zeit >= 0; zeit -= 10) boil.additions.value.push_back({"1", "H", static_cast<double>(zeit)});
  // Keeps the hop of Zeit 80 inside the boil, which the 60 minutes copied from above would not.
  boil.boilMin.value = 90;
  EXPECT_EQ(planNotes(boil, Plan::Boil), Lines{"Im Kochplan (höchstens zehn Rasten) fehlt: Isomerisierung."});
}

TEST(MashSteps, KnockOutHopsAreCalledAfterTheBoil) {
  KbhBrew brew;
  brew.boilMin = {60, PartState::Read};
  brew.firstWortHops.state = PartState::Read;
  brew.additions = {{{"10", "Magnum", 60}}, PartState::Read};
  // The first hop has a unit and a remark, the second leaves both out and is still called in
  // grams. The two share one call, with the remark in brackets.
  brew.knockOut = {{"30", "Cascade", 0, "g", "20 min ziehen lassen"}, {"5", "Citra", 0}};
  brew.postIsomerisationMin = {10, PartState::Read};
  // The knock-out call takes 0 minutes at 78 °C and sits between the end of the boil and the
  // isomerisation. The hop of Zeit 60 is due at once, so its rest lasts 0 minutes.
  EXPECT_EQ(usedRests(boilPlan(brew, {})),
            (std::vector<PlanRest>{
                {"99", "0", "true", "10 g Magnum", "Hopfengabe", kAbove},
                {"99", "60", "true", "Restkochzeit abgeschlossen", "Restkochzeit", kIndependent},
                {"78", "0", "true", "Ausschlagen: 30 g Cascade (20 min ziehen lassen) - 5 g Citra", "Ausschlagen",
                 kIndependent},
                {"78", "10", "true", "Nachisomerisierungszeit abgeschlossen", "Isomerisierung", kIndependent},
            }));
}

TEST(MashSteps, NamesAndCallsFitTheirFields) {
  const struct {
    const char* text;
    // The limit counts characters, not bytes, and includes the ellipsis: "Öl…" is three
    // characters.
    std::size_t chars;
    const char* fitted;
  } cases[] = {
      {"Mash In", 18, "Mash In"},
      {"Maltoserast (1. Verzuckerung)", 18, "Maltoserast"},
      {"Verzuckerungsrast (2. Verzuckerung)", 18, "Verzuckerungsrast"},
      {"Sehr lange Eiweißrast bei niedriger Temperatur", 18, "Sehr lange…"},
      {"Eiweißrastverlängerungszeit", 18, "Eiweißrastverläng…"},
      {"Ölrast", 3, "Öl…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // An addition in brackets goes first, without an ellipsis. A longer text is cut after a whole
    // word, and a single long word is cut inside: 17 letters and the ellipsis make 18.
    EXPECT_EQ(fitText(c.text, c.chars), c.fitted);
  }
}

}  // namespace
}  // namespace treberon::kbh
