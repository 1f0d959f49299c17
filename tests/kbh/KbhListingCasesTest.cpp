// The listing's edge cases, each the same for every schema.
#include <gtest/gtest.h>

#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::kbh {
namespace {

using kbhtest::Schema;
using kbhtest::TestBrew;
using kbhtest::TestHop;
using kbhtest::TestRest;
using Lines = std::vector<std::string>;

// One brew and the full listing it must give. The comparison is exact, so the number, order and
// emptiness of the lines count as much as their text.
struct ListingCase {
  const char* what;
  TestBrew brew;
  Lines listing;
};

// The block expected between the mash lines and the boil lines: two empty lines, the rule of 58
// equals signs, one empty line.
const Lines kSeparator = {"", "", std::string(58, '='), ""};

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Sets only what a case varies. The rest keeps the defaults of TestBrew, above all mash-in 57 and
// boil 90, which is why most listings here start with 57°C and give 90 minutes of boil. The
// strings end up in SQL as they stand, so a text must bring its own quotes.
TestBrew brew(std::vector<TestRest> rests, std::vector<TestHop> hops, std::string postIso = "0") {
  TestBrew b;
  b.rests = std::move(rests);
  b.hops = std::move(hops);
  b.postIso = std::move(postIso);
  return b;
}

// Rests at 51 to 62°C of 5 minutes each. twelveRestLines() repeats the same arithmetic for the
// expected text, so the two must be changed together.
std::vector<TestRest> twelveRests() {
  std::vector<TestRest> rests;
  for (int i = 1; i <= 12; ++i) rests.push_back({kbhtest::quoted("Rast" + std::to_string(i)), std::to_string(50 + i), "5"});
  return rests;
}

Lines twelveRestLines() {
  Lines lines = {"Einmaischen - 57°C - 0 min."};
  for (int i = 1; i <= 12; ++i) lines.push_back("Rast" + std::to_string(i) + " - " + std::to_string(50 + i) + "°C - 5 min.");
  return lines;
}

// Hop times are listed as minutes from the start of the boil, boil time minus Zeit: with 90
// minutes, Zeit 80 gives 10 and Zeit 0 gives 90. The lines run by that time, and hops of equal
// Zeit keep the order in which they were inserted, as Perle before Saaz.
std::vector<ListingCase> cases() {
  const Lines boil90 = {"Gesamtkochdauer - 90 min."};
  return {
      {"rest names up to the first blank",
       brew({{"'Eiweißrast kurz'", "55", "15"}, {"'Maltoserast'", "63", "30"}}, {{true, "90", "30", "'Hallertauer'"},
             {false, "80", "20", "'Perle'"}, {false, "10", "15", "'Tettnanger'"}}, "10"),
       join({{"Einmaischen - 57°C - 0 min.", "Eiweißrast - 55°C - 15 min.", "Maltoserast - 63°C - 30 min."},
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
       join({{"Einmaischen - 57°C - 0 min.", "Würze? - 63°C - 60 min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", "30 min. - 12.5 g - Hüll Melon ?", ""}})},
      {"NULLs read as empty texts and 0",
       [] {
         // The bare word NULL goes into the script unquoted and so becomes an SQL NULL. A missing
         // mash-in counts as 0°C and a missing Zeit as 0, hence 90 min., while the fields of a
         // rest and the amount of a hop come out as empty text.
         TestBrew b = brew({{"NULL", "NULL", "NULL"}}, {{false, "NULL", "NULL", "NULL"}});
         b.mashIn = "NULL";
         b.postIso = "NULL";
         return b;
       }(),
       join({{"Einmaischen - 0°C - 0 min.", " - °C -  min."}, kSeparator, boil90,
             {"", "Hopfengabe nach :", "90 min. -  g - ", ""}})},
      {"twelve rests are all listed", brew(twelveRests(), {}),
       join({twelveRestLines(), kSeparator, boil90, {"", "Hopfengabe nach :", ""}})},
      {"a boil time with a fraction, rounded half to even",
       [] {
         // The columns are declared INTEGER, but SQLite keeps 70.5 and 60.5 as they are because
         // they have no exact integer form. The fraction therefore reaches the reader: it shows in
         // the total, and the hop falls at 10.
         TestBrew b = brew({}, {{false, "60.5", "10", "'Perle'"}});
         b.boil = "70.5";
         return b;
       }(),
       join({{"Einmaischen - 57°C - 0 min."}, kSeparator, {"Gesamtkochdauer - 70.5 min."},
             {"", "Hopfengabe nach :", "10 min. - 10 g - Perle", ""}})},
  };
}

class ListingCases : public ::testing::TestWithParam<Schema> {};

TEST_P(ListingCases, EveryCaseListsTheSameInEverySchema) {
  for (const ListingCase& c : cases()) {
    SCOPED_TRACE(c.what);
    // Made anew for each case: the script begins with CREATE TABLE, which would fail on a
    // fall.sqlite left by the case before.
    fakes::TempDir dir;
    const auto path = kbhtest::buildDatabase(dir, "fall.sqlite", kbhtest::databaseSql(GetParam(), {c.brew}));
    // The index lies far beyond the single brew in the file; the selection must still deliver that
    // brew.
    const BrewSelection s = KbhDatabaseSource(path).select(BrewFilter::All, 99999);
    // The streamed part runs only when the check fails, that is when there is a notice, so front()
    // is not called on an empty list.
    EXPECT_TRUE(s.notices.empty()) << s.notices.front();
    ASSERT_EQ(s.total, 1u);
    EXPECT_EQ(listingLines(s.brew), c.listing);
  }
}

INSTANTIATE_TEST_SUITE_P(Schemas, ListingCases, ::testing::Values(Schema::V1, Schema::V2Rasten, Schema::V2Maischplan));

// KBH 2.x codes the time of a hop: 1 first wort, 0/2/3/4 in the boil at
// their Zeit, 5 at knock-out; no addition may be lost.
TEST(HopCodes, EveryKbh2CodeKeepsItsHop) {
  fakes::TempDir dir;
  // A boil of 60 minutes and no mash row at all, which is why only the end of the listing is
  // compared below.
  std::string sql = kbhtest::schemaV2Maischplan() +
                    "INSERT INTO Sud (ID, Sudname, Kochdauer, Nachisomerisierungszeit) VALUES (1, 'S', 60, 0);";
  // The values are SudID, Name, Zeit, erg_Menge and Vorderwuerze. The amounts 1 to 6 are all
  // different, so a line of the listing can be traced to its row.
  const char* rows[] = {"(1, 'Alt', 50, 1, 0)",   "(1, 'Start', 60, 2, 2)", "(1, 'Mitte', 30, 3, 3)",
                        "(1, 'Ende', 5, 4, 4)",   "(1, 'Aus', 15, 5, 5)",   "(1, 'VWH', 60, 6, 1)"};
  for (const char* row : rows) sql += std::string("INSERT INTO Hopfengaben (SudID, Name, Zeit, erg_Menge, Vorderwuerze) VALUES ") + row + ";";
  const auto path = kbhtest::buildDatabase(dir, "codes.sqlite", sql);
  const BrewSelection s = KbhDatabaseSource(path).select(BrewFilter::All, 0);
  ASSERT_EQ(s.total, 1u);
  const Lines listing = listingLines(s.brew);
  // Guards the next line: end() - 11 on a shorter listing would point before its beginning.
  ASSERT_GE(listing.size(), 11u);
  const Lines hopLines(listing.end() - 11, listing.end());
  // Most times are 60 minus Zeit: Start 0, Alt 10, Mitte 30, Ende 55. Aus has code 5, so its Zeit
  // of 15 is passed over and it stands at 60 instead of 45. VWH has code 1 and moves to the
  // first-wort block, without a time.
  EXPECT_EQ(hopLines, (Lines{"", "Vorderwürzhopfen :", "6 g - VWH", "", "Hopfengabe nach :", "0 min. - 2 g - Start",
                             "10 min. - 1 g - Alt", "30 min. - 3 g - Mitte", "55 min. - 4 g - Ende",
                             "60 min. - 5 g - Aus", ""}));
}

}  // namespace
}  // namespace treberon::kbh
