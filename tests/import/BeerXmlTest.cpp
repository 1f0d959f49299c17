// BeerXML files through Qt's reader into brews: recipes, steps and hops of
// every use, and files that are broken, huge or declare entities.
#include <gtest/gtest.h>

#include <fstream>

#include "fakes/TempDir.h"
#include "kbh/BeerXmlSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"
#include "kbh/KbhTexts.h"
#include "platform/QtBeerXmlParser.h"

namespace treberon::kbh {
namespace {

using Lines = std::vector<std::string>;

class BeerXml : public ::testing::Test {
 protected:
  // Overwrites the same file on every call, so a test may call it repeatedly with other bytes, and
  // each call reads the file afresh.
  BrewSelection select(const std::string& bytes, BrewFilter filter, std::size_t index) {
    dir.write("rezepte.xml", bytes);
    return BeerXmlSource(dir / "rezepte.xml", parser).select(filter, index);
  }
  fakes::TempDir dir;
  QtBeerXmlParser parser;
};

// The example's path is set by the build. If the file cannot be opened this gives an empty string,
// and the tests then fail on their counts or names.
std::string exampleBytes() {
  std::ifstream in(TREBERON_BEERXML_EXAMPLE, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BeerXml, TwoRecipesWithStepsAndHopsOfEveryUse) {
  const BrewSelection first = select(exampleBytes(), BrewFilter::All, 0);
  // The message calls front() only when the expectation fails, and then the list is not empty.
  EXPECT_TRUE(first.notices.empty()) << first.notices.front();
  ASSERT_EQ(first.total, 2u);
  EXPECT_EQ(first.brew.id, "1");
  EXPECT_EQ(first.brew.name, "Helles Lagerbier");
  // The whole listing is compared, blank lines included, so the layout is fixed along with the
  // contents. A hop time counts from the start of the boil: Perle at 20 of 90 minutes cooks for
  // the remaining 70.
  EXPECT_EQ(listingLines(first.brew),
            (Lines{"Einmaischen - 57°C - 0 min.", "Einmaischen - 57°C - 10 min.", "Maltoserast - 63°C - 40 min.",
                   "Verzuckerungsrast - 72°C - 20 min.", "Abmaischen - 78°C - 5 min.", "", "", std::string(58, '='),
                   "", "Gesamtkochdauer - 90 min.", "", "Vorderwürzhopfen :", "30 g - Hallertauer Mittelfrüh", "",
                   "Hopfengabe nach :", "20 min. - 20 g - Perle", "",
                   // an aroma hop steeps after the boil
                   "Beim Ausschlagen :", "15 g - Tettnanger (10 min ziehen lassen)", "", "", "Hinweise :",
                   // the dry hop is no part of the brew day
                   "- Hopfen „Spalter Select“ (Dry Hop) gehört nicht zum Brautag und fehlt im Rezept."}));
  // An index past the end is brought back to the last recipe, here 1 of the indices 0 and 1. The
  // example's recipes count as not brewed, so this filter finds them too.
  const BrewSelection last = select(exampleBytes(), BrewFilter::Unbrewed, 99999);
  EXPECT_EQ(last.index, 1u);
  EXPECT_EQ(last.brew.id, "2");
  EXPECT_EQ(last.brew.name, "Weizen");
  const Lines boil = boilPlan(last.brew, {});
  // The plan is a flat list in which the position gives a line its meaning, so the checks go by
  // index. A line inserted further up would shift all that follow.
  EXPECT_EQ(Lines(boil.begin(), boil.begin() + 4), (Lines{"99", "0", "99", "60"}));
  EXPECT_EQ(boil[70], "18 g Tettnanger");
  EXPECT_EQ(boil[71], "Restkochzeit abgeschlossen");
}

TEST_F(BeerXml, NoRecipeIsBrewedOrUsedUp) {
  for (BrewFilter filter : {BrewFilter::Brewed, BrewFilter::UsedUp}) {
    const BrewSelection s = select(exampleBytes(), filter, 99999);
    // The file was read and listed; the filter simply leaves nothing. That must stay distinct from
    // a file that could not be read, and the large index must do no harm on an empty list.
    EXPECT_TRUE(s.listed);
    EXPECT_EQ(s.total, 0u);
  }
}

// The notice is compared as a beginning, because what follows can be wording from the XML reader
// that the test does not fix.
struct BadXml {
  const char* what;
  std::string bytes;
  std::string notice;   // the message begins so
  std::size_t recipes;  // read before the fault
};

// A fault in the XML costs the recipe it occurs in, not the ones completed before it: the
// malformed row keeps "Eins" and loses "Zwei".
TEST_F(BeerXml, BrokenFilesGiveAMessageAndTheRecipesBeforeTheFault) {
  const std::string recipe =
      "<RECIPE><NAME>Eins</NAME><BOIL_TIME>60</BOIL_TIME><MASH><MASH_STEPS><MASH_STEP><NAME>R</NAME>"
      "<STEP_TEMP>65</STEP_TEMP><STEP_TIME>60</STEP_TIME></MASH_STEP></MASH_STEPS></MASH></RECIPE>";
  const BadXml cases[] = {
      {"malformed", "<RECIPES>" + recipe + "<RECIPE><NAME>Zwei</NAME></HOPS></RECIPES>",
       "Die BeerXML-Datei ist fehlerhaft (Zeile 1): ", 1},
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE RECIPES [<!ENTITY geheim SYSTEM \"file:///etc/passwd\">]><RECIPES>"
       "<RECIPE><NAME>&geheim;</NAME></RECIPE></RECIPES>",
       "Die BeerXML-Datei deklariert Entitäten", 0},
      {"no BeerXML at all", "<html><body>Hallo</body></html>",
       "Die XML-Datei enthält kein BeerXML-Rezept (kein Element RECIPE; Wurzelelement „html“).", 0},
      {"BeerXML 2", "<beer_xml><recipes><recipe><name>Neu</name></recipe></recipes></beer_xml>",
       "Die Datei ist kein BeerXML 1.0 (Element „recipe“", 0},
  };
  for (const BadXml& c : cases) {
    SCOPED_TRACE(c.what);
    const BrewSelection s = select(c.bytes, BrewFilter::All, 0);
    ASSERT_FALSE(s.notices.empty());
    // If the real message is shorter than the expected beginning, substr gives what there is and
    // the comparison fails without an exception.
    EXPECT_EQ(s.notices.front().substr(0, c.notice.size()), c.notice) << s.notices.front();
    EXPECT_EQ(s.total, c.recipes);
    // The entity names the system's password file, where the entry for root begins with "root:".
    // Finding that text in the message would mean the file had been pulled in.
    EXPECT_EQ(s.notices.front().find("root:"), std::string::npos) << "the entity was resolved";
  }
}

// All three faults are gathered instead of stopping at the first. The recipe is still listed,
// without its boil time and hop, and the same texts return under "Nicht importierbar", so notices
// and listing must agree.
TEST_F(BeerXml, TextWhereANumberBelongsIsAFieldError) {
  const BrewSelection s = select(
      "<RECIPES><RECIPE><NAME>Eins</NAME><BOIL_TIME>lang</BOIL_TIME><HOPS><HOP><NAME>H</NAME><USE>Boil</USE>"
      "<AMOUNT>0.01</AMOUNT><TIME>bald</TIME></HOP></HOPS></RECIPE></RECIPES>",
      BrewFilter::All, 0);
  const Lines errors = {"Rezept 1 „Eins“, MASH: das Rezept hat keinen Maischschritt.",
                        "Rezept 1 „Eins“, BOIL_TIME: „lang“ ist keine Zahl.",
                        "Rezept 1 „Eins“, Hopfen „H“: TIME „bald“ ist keine Zahl."};
  EXPECT_EQ(s.notices, errors);
  ASSERT_EQ(s.total, 1u);
  EXPECT_EQ(listingLines(s.brew), (Lines{"", "", std::string(58, '='), "", "", "Hopfengabe nach :", "", "",
                                         "Nicht importierbar :", "- " + errors[0], "- " + errors[1], "- " + errors[2]}));
}

TEST_F(BeerXml, AHugeFileIsNotRead) {
  {
    // The inner block closes the stream, so all bytes are on disk before the file is read.
    std::ofstream out(dir / "riesig.xml", std::ios::binary);
    out << "<RECIPES>";
    const std::string block(1 << 20, ' ');
    // Seventeen blocks of 1 MiB exceed 16 MB whether that is counted in powers of ten or of two.
    // Spaces between the tags keep the XML well formed, so the size is the reason for the refusal,
    // and its message has to be the only one.
    for (int i = 0; i < 17; ++i) out << block;
    out << "</RECIPES>";
  }
  const BrewSelection s = BeerXmlSource(dir / "riesig.xml", parser).select(BrewFilter::All, 0);
  ASSERT_EQ(s.notices.size(), 1u);
  EXPECT_EQ(s.notices.front(), "Die BeerXML-Datei ist zu groß (mehr als 16 MB) und wird nicht gelesen.");
  EXPECT_EQ(s.total, 0u);
}

}  // namespace
}  // namespace treberon::kbh
