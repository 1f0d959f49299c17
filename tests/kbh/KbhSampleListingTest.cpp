// The listing of the real KBH databases, one per schema in use, read into
// the same brew record; the files are never changed by reading them.
#include <gtest/gtest.h>

#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhTestDatabase.h"

namespace treberon::kbh {
namespace {

using Lines = std::vector<std::string>;

// Has to stay above kSierraNevada: constants of one source file that are built at run time are
// initialised from top to bottom, and that listing copies these lines.
const Lines kSeparator = {"", "", std::string(58, '='), ""};

Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Both 2.x samples hold the same brew: the mash-in is the row of type 0;
// the later one also gives its strike water, 72.5 °C for a mash of 67 °C.
Lines sierraNevada(const char* mashIn, const Lines& notes) {
  return join({{std::string("Einmaischen - ") + mashIn + "°C - 0 min.", "Maltoserast (1. Verzuckerung) - 63°C - 60 min.",
                "Verzuckerungsrast (2. Verzuckerung) - 72°C - 15 min.", "Abmaischen - 78°C - 1 min."},
               kSeparator,
               {"Gesamtkochdauer - 70 min.", "", "Hopfengabe nach :", "10 min. - 8.77 g - Magnum",
                "40 min. - 8.77 g - Perle", "60 min. - 17.54 g - Cascade",
                // code 5: at knock-out, after the boil
                "", "Beim Ausschlagen :", "35.08 g - Cascade", "", "Nachisomerisierungszeit - 5 min."},
               notes});
}

// The sample file to copy, the brew name expected in it and its complete listing.
struct SampleCase {
  const char* file;
  const char* name;
  Lines listing;
};

class SampleListing : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleListing, ListsTheBrewAndLeavesTheFileAsItWas) {
  fakes::TempDir dir;
  const auto path = kbhtest::copySample(dir, GetParam().file);
  const auto before = kbhtest::snapshot(path);
  const BrewSelection s = KbhDatabaseSource(path, kbh::linkedSqlite()).select(BrewFilter::All, 99999);
  EXPECT_TRUE(s.listed);
  EXPECT_TRUE(s.notices.empty()) << s.notices.front();
  ASSERT_EQ(s.total, 1u);
  EXPECT_EQ(s.index, 0u);
  EXPECT_EQ(s.brew.id, "1");
  EXPECT_EQ(s.brew.name, GetParam().name);
  EXPECT_EQ(listingLines(s.brew), GetParam().listing);
  EXPECT_EQ(kbhtest::snapshot(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Schemas, SampleListing,
    ::testing::Values(
        SampleCase{kbhtest::kSampleV1, "Beispielsud",
                   join({{"Einmaischen - 57°C - 0 min.", "Eiweißrast (57°) - 57°C - 10 min.",
                          "Maltoserast (60°-65°) - 63°C - 35 min.", "Verzuckerung (70°-75°) - 72°C - 20 min.",
                          "Abmaischen (78°) - 78°C - 0 min."},
                         kSeparator,
                         {"Gesamtkochdauer - 90 min.", "", "Vorderwürzhopfen :", "31.65 g - Perle", "",
                          "Hopfengabe nach :", "90 min. - 20.24 g - Tettnanger", "",
                          "Nachisomerisierungszeit - 10 min."}})},
        SampleCase{kbhtest::kSampleV2008, "Beispielsud Sierra Nevada Pale Ale", sierraNevada("67", {})},
        SampleCase{kbhtest::kSampleV2009, "Beispielsud Sierra Nevada Pale Ale",
                   sierraNevada("73", {"", "Hinweise :",
                                       "- Einmaischen: das Wasser wird auf 73 °C geheizt, die Maische hat dann 67 °C."})}));

}  // namespace
}  // namespace treberon::kbh
