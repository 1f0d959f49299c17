// Stepping through the brews of a database: the filters of every schema,
// the last brew after opening, and what a filter without a match gives.
#include <gtest/gtest.h>

#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhTestBrews.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::kbh {
namespace {

using kbhtest::Schema;

// Twelve brews: 1–3 recipes, 4–6 brewed, 7–8 bottled, 9–12 used up.
std::vector<kbhtest::TestBrew> twelveBrews() {
  std::vector<kbhtest::TestBrew> brews;
  for (int i = 1; i <= 12; ++i) {
    kbhtest::TestBrew b;
    b.id = std::to_string(i);
    // The test brews hold SQL text, so a name must already be a quoted literal when it goes into
    // the script.
    b.name = kbhtest::quoted("Sud " + std::to_string(i));
    // The filters overlap on these groups: brewed covers status 1 to 3, so 3 + 2 + 4 = 9 brews,
    // and not used up covers 0 to 2, so 3 + 3 + 2 = 8. Changing a boundary here changes the totals
    // expected below.
    b.status = i <= 3 ? 0 : i <= 6 ? 1 : i <= 8 ? 2 : 3;
    brews.push_back(b);
  }
  return brews;
}

// The index asked for and the one shown differ when the first lies past the end: 99999 among 12
// brews must give 11.
struct FilterCase {
  BrewFilter filter;
  std::size_t index;
  std::size_t total;
  std::size_t shownIndex;
  const char* name;
};

class Browsing : public ::testing::TestWithParam<Schema> {
 protected:
  // Builds a new source for each call, so no result can depend on an earlier selection.
  BrewSelection select(BrewFilter filter, std::size_t index) {
    return KbhDatabaseSource(path, kbh::linkedSqlite()).select(filter, index);
  }
  // Must stay declared before path, whose initialiser builds the database in this folder; members
  // are initialised in the order of declaration.
  fakes::TempDir dir;
  std::filesystem::path path = kbhtest::buildDatabase(dir, "zwoelf.sqlite", kbhtest::databaseSql(GetParam(), twelveBrews()));
};

TEST_P(Browsing, EveryFilterShowsItsBrewsAndOpensAtTheLast) {
  // Indexes count within the filtered brews, not in the whole table: index 1 of the used-up ones,
  // 9 to 12, is "Sud 10".
  const FilterCase cases[] = {
      {BrewFilter::All, 99999, 12, 11, "Sud 12"},     {BrewFilter::All, 0, 12, 0, "Sud 1"},
      {BrewFilter::Unbrewed, 99999, 3, 2, "Sud 3"},   {BrewFilter::Brewed, 99999, 9, 8, "Sud 12"},
      {BrewFilter::Brewed, 0, 9, 0, "Sud 4"},         {BrewFilter::NotUsedUp, 99999, 8, 7, "Sud 8"},
      {BrewFilter::UsedUp, 99999, 4, 3, "Sud 12"},    {BrewFilter::UsedUp, 1, 4, 1, "Sud 10"},
  };
  for (const FilterCase& c : cases) {
    const BrewSelection s = select(c.filter, c.index);
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(s.listed);
    EXPECT_TRUE(s.notices.empty());
    EXPECT_EQ(s.total, c.total);
    EXPECT_EQ(s.index, c.shownIndex);
    EXPECT_EQ(s.brew.name, c.name);
  }
}

TEST_P(Browsing, AFilterWithoutMatchListsNoBrew) {
  // Gives all twelve brews a state other than unbrewed, in the column that the schema at hand uses
  // for it.
  kbhtest::runSql(path, "UPDATE Sud SET " +
                            std::string(GetParam() == Schema::V1 ? "BierWurdeGebraut = 1" : "Status = 2") + ";");
  const BrewSelection s = select(BrewFilter::Unbrewed, 99999);
  // No match still counts as listed, which sets it apart from a missing file or a database without
  // the brew table.
  EXPECT_TRUE(s.listed);
  EXPECT_EQ(s.total, 0u);
  EXPECT_TRUE(s.notices.empty());
}

// The listing of every brew at once (the command line's) reads each brew as
// the selection of that one brew does.
TEST_P(Browsing, AllBrewsAtOnceReadAsEachBrewAlone) {
  std::vector<kbhtest::TestBrew> brews = twelveBrews();
  for (std::size_t i = 0; i < brews.size(); ++i) {
    // Gives one to four rests in turn: i = 0 gets one, i = 3 gets four, i = 4 one again.
    // Neighbouring brews thus differ, and a rest assigned to the wrong brew shows up in the
    // listing.
    for (std::size_t r = 0; r <= i % 4; ++r) {
      brews[i].rests.push_back({kbhtest::quoted("Rast " + std::to_string(r)), std::to_string(60 + r), std::to_string(5 * r)});
    }
    // Together with the next line this covers each mix of hops: i = 0 and 6 get both kinds, i = 1,
    // 5, 7 and 11 get none.
    if (i % 2 == 0) brews[i].hops.push_back({false, std::to_string(10 * i), "5.5", kbhtest::quoted("Perle")});
    if (i % 3 == 0) brews[i].hops.push_back({true, "0", "12.25", kbhtest::quoted("Saaz")});
  }
  const auto full = kbhtest::buildDatabase(dir, "voll.sqlite", kbhtest::databaseSql(GetParam(), brews));
  for (BrewFilter filter : {BrewFilter::All, BrewFilter::Brewed, BrewFilter::UsedUp}) {
    SCOPED_TRACE(static_cast<int>(filter));
    const BrewList all = KbhDatabaseSource(full, kbh::linkedSqlite()).all(filter);
    EXPECT_TRUE(all.listed);
    EXPECT_TRUE(all.notices.empty());
    const BrewSelection first = KbhDatabaseSource(full, kbh::linkedSqlite()).select(filter, 0);
    // Guards the loop below, which uses the same index for both ways of reading.
    ASSERT_EQ(all.brews.size(), first.total);
    for (std::size_t i = 0; i < all.brews.size(); ++i) {
      const BrewSelection one = KbhDatabaseSource(full, kbh::linkedSqlite()).select(filter, i);
      EXPECT_EQ(all.brews[i].id, one.brew.id);
      EXPECT_EQ(listingLines(all.brews[i]), listingLines(one.brew)) << one.brew.id;
      // The notices run parallel to the brews, one entry for each, and must equal those of the
      // single selection.
      EXPECT_EQ(all.brewNotices[i], one.notices);
    }
  }
}

// Each TEST_P above runs once for each schema named here; a new schema is not tested until it is
// added.
INSTANTIATE_TEST_SUITE_P(Schemas, Browsing, ::testing::Values(Schema::V1, Schema::V2Early, Schema::V2Rasten, Schema::V2Maischplan));

TEST(BrowsingFiles, AMissingFileListsNothingAndIsNotCreated) {
  fakes::TempDir dir;
  const BrewSelection s = KbhDatabaseSource(dir / "no.sqlite", kbh::linkedSqlite()).select(BrewFilter::All, 99999);
  EXPECT_FALSE(s.listed);
  EXPECT_TRUE(s.notices.empty());
  // SQLite's plain open call creates a missing file, so the absence has to be checked and not just
  // the empty result.
  EXPECT_FALSE(std::filesystem::exists(dir / "no.sqlite"));
}

TEST(BrowsingFiles, ADatabaseWithoutBrewTableListsNothingQuietly) {
  fakes::TempDir dir;
  const auto path = kbhtest::buildDatabase(dir, "leer.sqlite", "CREATE TABLE Andere (x INTEGER);");
  const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 99999);
  EXPECT_FALSE(s.listed);
  EXPECT_TRUE(s.notices.empty());
}

}  // namespace
}  // namespace treberon::kbh
