// The listing's edge cases, each the same for every schema.
#include <gtest/gtest.h>

#include <algorithm>

#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::kbh {
namespace {

using kbhtest::Schema;
using kbhtest::TestBrew;
using kbhtest::TestHop;
using kbhtest::TestRest;
using Lines = std::vector<std::string>;

// One row of the table. The brew is turned into SQL and read back, and the listing has to match
// line for line. The listing also decides whether the combined recipe must be refused, so the
// heading "Nicht importierbar :" in it is more than text.
struct ListingCase {
  const char* what;
  TestBrew brew;
  Lines listing;
};

// Stands between the rest lines and the boil time. Its blank lines belong to the listing, so they
// count in the comparison.
const Lines kSeparator = {"", "", std::string(58, '='), ""};

// Strings the blocks together in the order given and puts nothing between them. Blank lines
// therefore have to be part of a block, and an empty block leaves no trace.
Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Values are written as SQL literals: a text carries its own single quotes, while NULL stands
// bare. Fields not set here keep the defaults of TestBrew, which the listings below show as
// mash-in at 57 °C and a boil of 90 minutes.
TestBrew brew(std::vector<TestRest> rests, std::vector<TestHop> hops, std::string postIso = "0") {
  TestBrew b;
  b.rests = std::move(rests);
  b.hops = std::move(hops);
  b.postIso = std::move(postIso);
  return b;
}

// Twelve rests are two more than a recipe has room for. Rest i gets 50 + i °C and 5 minutes, so
// Rast1 is at 51 °C and Rast12 at 62 °C.
std::vector<TestRest> twelveRests() {
  std::vector<TestRest> rests;
  for (int i = 1; i <= 12; ++i) rests.push_back({kbhtest::quoted("Rast" + std::to_string(i)), std::to_string(50 + i), "5"});
  return rests;
}

// The expected counterpart of twelveRests(), with the mash-in line in front, thirteen lines in
// all. Both use the same formula for name and temperature and have to be changed together.
Lines twelveRestLines() {
  Lines lines = {"Einmaischen - 57°C - 0 min."};
  for (int i = 1; i <= 12; ++i) lines.push_back("Rast" + std::to_string(i) + " - " + std::to_string(50 + i) + "°C - 5 min.");
  return lines;
}

// A hop is given as first-wort flag, Zeit, grams and name. Zeit counts back from the end of the
// boil, whereas the listing counts from its start: Zeit 80 in a 90 minute boil is listed at 10
// min. Hops of equal Zeit keep their order, and Zeit 0 comes last, at 90 min. Without
// post-isomerisation an empty line takes the place of its line.
std::vector<ListingCase> cases() {
  const Lines boil90 = {"Gesamtkochdauer - 90 min."};
  return {
      {"rest names stay whole",
       brew({{"'Eiweißrast kurz'", "55", "15"}, {"'Maltoserast'", "63", "30"}}, {{true, "90", "30", "'Hallertauer'"},
             {false, "80", "20", "'Perle'"}, {false, "10", "15", "'Tettnanger'"}}, "10"),
       join({{"Einmaischen - 57°C - 0 min.", "Eiweißrast kurz - 55°C - 15 min.", "Maltoserast - 63°C - 30 min."},
             kSeparator, boil90,
             {"", "Vorderwürzhopfen :", "30 g - Hallertauer", "", "Hopfengabe nach :", "10 min. - 20 g - Perle",
              "80 min. - 15 g - Tettnanger", "", "Nachisomerisierungszeit - 10 min."}})},
      {"equal Zeit and Zeit 0",
       brew({}, {{false, "0", "5", "'Cascade'"}, {false, "10", "20", "'Perle'"}, {false, "10", "10", "'Saaz'"}}),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", "80 min. - 20 g - Perle", "80 min. - 10 g - Saaz", "90 min. - 5 g - Cascade",
              ""}})},
      {"no hops and no post-isomerisation end with an empty line", brew({{"'Rast'", "63", "60"}}, {}),
       join({{"Einmaischen - 57°C - 0 min.", "Rast - 63°C - 60 min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", ""}})},
      {"umlauts stay, a letter outside the code page becomes ?",
       brew({{"'Würzeł Rast'", "63", "60"}}, {{false, "60", "12.5", "'Hüll Melon ł'"}}),
       join({{"Einmaischen - 57°C - 0 min.", "Würze? Rast - 63°C - 60 min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", "30 min. - 12.5 g - Hüll Melon ?", ""}})},
      {"NULLs read as empty texts and 0; a rest without numbers is refused",
       [] {
         // The NULLs do not all end alike. The hop's Zeit counts as 0 and puts it at 90 min, while
         // its amount and name stay empty. The rest keeps empty texts for temperature and
         // duration, and each of the two gives its own reason for refusal.
         TestBrew b = brew({{"NULL", "NULL", "NULL"}}, {{false, "NULL", "NULL", "NULL"}});
         // Mash-in is read as 0 °C and, unlike the rest, gives no reason for refusal.
         b.mashIn = "NULL";
         b.postIso = "NULL";
         return b;
       }(),
       join({{"Einmaischen - 0°C - 0 min.", " - °C -  min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", "90 min. -  g - ", "", "", "Nicht importierbar :",
              "- Sud 1 „Sud“, Rast 1 „“: Temperatur „“ ist keine Zahl.",
              "- Sud 1 „Sud“, Rast 1 „“: Dauer „“ ist keine Zahl."}})},
      {"twelve rests are all listed", brew(twelveRests(), {}),
       join({twelveRestLines(), kSeparator, boil90,
             {"", "Hopfengabe nach :", "", "", "Hinweise :",
              "- Im Maischplan (höchstens zehn Rasten) fehlt: Rast 10 „Rast10“, Rast 11 „Rast11“, Rast 12 „Rast12“.",
              "- Im Gesamtrezept (höchstens zehn Rasten) fehlt: Rast 10 „Rast10“, Rast 11 „Rast11“, Rast 12 „Rast12“.",
              "- Im Gesamtrezept (höchstens zehn Rasten) fehlt: Restkochzeit."}})},
      {"a boil time with a fraction, rounded half to even and said so",
       [] {
         // Both halves go down because 70 and 60 are even, and the hop is listed at 70 - 60 = 10
         // min. In the next case 45.5 goes up to 46, which rounding down would miss.
         TestBrew b = brew({}, {{false, "60.5", "10", "'Perle'"}});
         b.boil = "70.5";
         return b;
       }(),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, {"Gesamtkochdauer - 70 min."},
             {"", "Hopfengabe nach :", "10 min. - 10 g - Perle", "", "", "Hinweise :",
              "- Gabe „Perle“: Dauer 60.5 min auf 60 min gerundet.", "- Kochdauer: Dauer 70.5 min auf 70 min gerundet."}})},
      {"temperatures and times with fractions, as tools in °F write them",
       brew({{"'Maltoserast'", "65.5555555555556", "45.5"}, {"'Verzuckerung'", "67.777778", "20"}}, {}),
       join({{"Einmaischen - 57°C - 0 min.", "Maltoserast - 66°C - 46 min.", "Verzuckerung - 68°C - 20 min."},
             kSeparator, boil90,
             {"", "Hopfengabe nach :", "", "", "Hinweise :",
              "- Rast 1 „Maltoserast“: Temperatur 65.5555555555556 °C auf 66 °C gerundet.",
              "- Rast 1 „Maltoserast“: Dauer 45.5 min auf 46 min gerundet.",
              "- Rast 2 „Verzuckerung“: Temperatur 67.777778 °C auf 68 °C gerundet."}})},
      {"values outside the ranges of the rest table are refused, naming the rest",
       [] {
         // One value above the range, one below it and one huge. The listing still shows the
         // values as read, -10 min included, and only the reasons below it refuse them.
         TestBrew b = brew({{"'Heiß'", "152", "60"}, {"'Kurz'", "63", "-10"}, {"'Riesig'", "1e308", "5"}}, {});
         // Too long for the range as well; the listing writes the number as 1e+05.
         b.boil = "100000";
         return b;
       }(),
       join({{"Einmaischen - 57°C - 0 min.", "Heiß - 152°C - 60 min.", "Kurz - 63°C - -10 min.",
              "Riesig - 1e+308°C - 5 min."},
             kSeparator, {"Gesamtkochdauer - 1e+05 min."},
             {"", "Hopfengabe nach :", "", "", "Nicht importierbar :",
              "- Sud 1 „Sud“, Rast 1 „Heiß“: Temperatur 152 °C liegt nicht zwischen 0 und 110 °C.",
              "- Sud 1 „Sud“, Rast 2 „Kurz“: Dauer -10 min liegt nicht zwischen 0 und 9999 min.",
              "- Sud 1 „Sud“, Rast 3 „Riesig“: Temperatur 1e+308 °C liegt nicht zwischen 0 und 110 °C.",
              "- Sud 1 „Sud“, Kochdauer: Dauer 1e+05 min liegt nicht zwischen 0 und 9999 min."}})},
      {"no boil time: the longest hop gives it",
       [] {
         // With the boil time at 0 the longest hop sets it to 60 min, so Perle goes in at 0 min
         // and Saaz at 60 - 15 = 45 min. This is a hint and not a refusal.
         TestBrew b = brew({}, {{false, "60", "10", "'Perle'"}, {false, "15", "5", "'Saaz'"}});
         b.boil = "0";
         return b;
       }(),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, {"Gesamtkochdauer - 60 min."},
             {"", "Hopfengabe nach :", "0 min. - 10 g - Perle", "45 min. - 5 g - Saaz", "", "", "Hinweise :",
              "- Keine Kochdauer angegeben: die längste Gabe („Perle“, 60 min) gibt die Kochdauer."}})},
      {"a hop longer than the boil lengthens it",
       brew({}, {{false, "120", "10", "'Perle'"}}),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, {"Gesamtkochdauer - 120 min."},
             {"", "Hopfengabe nach :", "0 min. - 10 g - Perle", "", "", "Hinweise :",
              "- Die Gabe „Perle“ kocht 120 min, länger als die Kochdauer von 90 min: die Kochdauer wird 120 min."}})},
      {"no boil time and no hop: no boil plan",
       [] {
         // With neither a boil time nor a hop there is nothing to derive one from, so the brew is
         // refused instead of getting a boil of 0 min.
         TestBrew b = brew({}, {});
         b.boil = "0";
         return b;
       }(),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, {"Gesamtkochdauer - 0 min."},
             {"", "Hopfengabe nach :", "", "", "Nicht importierbar :",
              "- Sud 1 „Sud“: keine Kochdauer angegeben und keine Hopfengabe mit Kochzeit."}})},
      {"hop amounts to the hundredth gram", brew({}, {{false, "60", "8.769751329402755", "'Magnum'"}}),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", "30 min. - 8.77 g - Magnum", ""}})},
  };
}

// Carries no state of its own; the parameter is the schema in which the brews are written.
class ListingCases : public ::testing::TestWithParam<Schema> {};

TEST_P(ListingCases, EveryCaseListsTheSameInEverySchema) {
  for (const ListingCase& c : cases()) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, because the database file has the same name every time.
    fakes::TempDir dir;
    const auto path = kbhtest::buildDatabase(dir, "fall.sqlite", kbhtest::databaseSql(GetParam(), {c.brew}));
    // The position asked for lies far beyond the single brew, yet the listing compared below has
    // to be that brew's.
    const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 99999);
    // The message is evaluated only when the check fails, that is, when there is a first notice to
    // show.
    EXPECT_TRUE(s.notices.empty()) << s.notices.front();
    // Ends the whole test for this schema, since without exactly one brew the comparisons below
    // mean nothing.
    ASSERT_EQ(s.total, 1u);
    EXPECT_EQ(listingLines(s.brew), c.listing);
    // A brew with a reason against it gives no recipe of any plan that it concerns.
    const bool refused = std::find(c.listing.begin(), c.listing.end(), "Nicht importierbar :") != c.listing.end();
    // Checked in both directions: a listing with mere hints, such as the one with twelve rests,
    // must not be refused.
    EXPECT_EQ(refusal(s.brew, Plan::Combined).has_value(), refused);
  }
}

// The whole table runs once per schema, so a new case has to be expressible in all four.
INSTANTIATE_TEST_SUITE_P(Schemas, ListingCases, ::testing::Values(Schema::V1, Schema::V2Early, Schema::V2Rasten, Schema::V2Maischplan));

// KBH 2.x codes the time of a hop: 1 first wort, 0/2/3/4 in the boil at
// their Zeit, 5 at knock-out (after the boil); no addition may be lost.
TEST(HopCodes, EveryKbh2CodeKeepsItsHop) {
  fakes::TempDir dir;
  std::string sql = kbhtest::schemaV2Maischplan() +
                    "INSERT INTO Sud (ID, Sudname, Kochdauer, Nachisomerisierungszeit) VALUES (1, 'S', 60, 0);"
                    "INSERT INTO Maischplan (SudID, Typ, Name, TempRast, DauerRast) VALUES (1, 0, 'Einmaischen', 57, 0);";
  // Each amount is a different number from 1 to 6, so a line in the listing can be traced to its
  // row. The rows are not in order of time: Alt comes before Start here but after it in the
  // listing.
  const char* rows[] = {"(1, 'Alt', 50, 1, 0)",   "(1, 'Start', 60, 2, 2)", "(1, 'Mitte', 30, 3, 3)",
                        "(1, 'Ende', 5, 4, 4)",   "(1, 'Aus', 15, 5, 5)",   "(1, 'VWH', 60, 6, 1)"};
  for (const char* row : rows) sql += std::string("INSERT INTO Hopfengaben (SudID, Name, Zeit, erg_Menge, Vorderwuerze) VALUES ") + row + ";";
  const auto path = kbhtest::buildDatabase(dir, "codes.sqlite", sql);
  const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 0);
  ASSERT_EQ(s.total, 1u);
  const Lines listing = listingLines(s.brew);
  // Without this guard the iterator below could point before the beginning of a shorter listing.
  ASSERT_GE(listing.size(), 13u);
  const Lines hopLines(listing.end() - 13, listing.end());
  // In a boil of 60 min the Zeiten 60, 50, 30 and 5 become 0, 10, 30 and 55 min. The knock-out hop
  // has Zeit 15, but it is listed under its own heading without a time.
  EXPECT_EQ(hopLines, (Lines{"", "Vorderwürzhopfen :", "6 g - VWH", "", "Hopfengabe nach :", "0 min. - 2 g - Start",
                             "10 min. - 1 g - Alt", "30 min. - 3 g - Mitte", "55 min. - 4 g - Ende", "",
                             "Beim Ausschlagen :", "5 g - Aus", ""}));
}

}  // namespace
}  // namespace treberon::kbh
