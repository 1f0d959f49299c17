// BeerXML as brewers' tools write it, each case a small file built here:
// what the listing shows, what the brewer is told, and whether a recipe is
// built at all. No file is ever changed by reading it.
#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/TempDir.h"
#include "kbh/BeerXmlSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"
#include "platform/QtBeerXmlParser.h"

namespace treberon::kbh {
namespace {

using Lines = std::vector<std::string>;

// The temp and time arguments are whole elements, not bare values, so that a case can leave one
// out by passing an empty string. Further elements go into extra.
std::string step(const std::string& name, const std::string& temp, const std::string& time,
                 const std::string& extra = "") {
  return "<MASH_STEP><NAME>" + name + "</NAME>" + temp + time + extra + "</MASH_STEP>";
}
std::string temp(const std::string& t) { return "<STEP_TEMP>" + t + "</STEP_TEMP>"; }
std::string time(const std::string& t) { return "<STEP_TIME>" + t + "</STEP_TIME>"; }
// The amount is in kilograms and the listing shows grams: 0.01 comes out as 10 g. The minutes are
// those before the end of the boil for a boil hop, and the steeping time for an aroma hop.
std::string hop(const std::string& name, const std::string& use, const std::string& kg, const std::string& minutes) {
  return "<HOP><NAME>" + name + "</NAME><USE>" + use + "</USE><AMOUNT>" + kg + "</AMOUNT><TIME>" + minutes +
         "</TIME></HOP>";
}

// One recipe "Test": its steps, boil time element and hops (and more).
std::string recipe(const std::string& steps, const std::string& boil = "<BOIL_TIME>60</BOIL_TIME>",
                   const std::string& hops = "", const std::string& more = "") {
  // The argument more lands between HOPS and MASH, at recipe level, so it has to be a complete
  // section such as MISCS.
  return "<RECIPE><NAME>Test</NAME>" + boil + "<HOPS>" + hops + "</HOPS>" + more + "<MASH><MASH_STEPS>" + steps +
         "</MASH_STEPS></MASH></RECIPE>";
}
std::string file(const std::string& recipes) { return "<?xml version=\"1.0\"?><RECIPES>" + recipes + "</RECIPES>"; }

const std::string kOneStep = step("Rast", temp("65"), time("60"));

// Writes the byte-order mark and then each character with its low byte first and a zero high byte,
// so "<" becomes 3C 00. That is right for ASCII alone; an umlaut in the input would come out
// wrong.
std::string utf16le(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// RECIPES, RECIPE and NAME add three levels to the depth given: nested(8) is 11 levels deep and
// nested(20) is 23, on either side of the cap of 16.
std::string nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<A>";
    close += "</A>";
  }
  return "<RECIPES><RECIPE><NAME>" + open + "x" + close + "</NAME></RECIPE></RECIPES>";
}

// The notices are compared as a whole, so an empty list asserts that nothing was reported. The
// shown lines are only searched for, so a row names just those that matter to it. Lines that begin
// with "- " are remarks within the listing and need not be notices.
struct XmlCase {
  const char* what;
  std::string bytes;
  Lines notices;   // exactly these, in order
  Lines shown;     // lines the listing holds (in any place)
  bool converts;   // a combined recipe is built
};

// A new row must hold exactly one recipe, and it must be named "Test", because the loop below
// asserts both for every row, including those that cannot be converted.
std::vector<XmlCase> cases() {
  // Some expected values are worked out. Boil additions are shown by minutes since the boil began:
  // with 60 minutes of boil, a TIME of 10 gives 50 and a TIME of 15 gives 45. An INFUSE_TEMP of
  // 203 F is (203 - 32) * 5 / 9 = 95 °C. A STEP_TEMP takes no such conversion: 152 is read as °C
  // and refused, while 67.777778 is rounded to 68. A time of 45.5 rounds up to 46, and 0.008769751
  // kg becomes 8.77 g.
  return {
      {"UTF-16 with its byte-order mark",
       utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + file(recipe(kOneStep))), {},
       {"Rast - 65°C - 60 min."}, true},
      {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><RECIPES>" + recipe(step("W\xFCrze", temp("65"), time("60"))) + "</RECIPES>",
       {}, {"Würze - 65°C - 60 min."}, true},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><RECIPES>" + recipe(step("W\xFCrze \x84gut\x93", temp("65"), time("60"))) + "</RECIPES>",
       {}, {"Würze „gut“ - 65°C - 60 min."}, true},
      {"a lone RECIPE as the root", recipe(kOneStep), {}, {"Rast - 65°C - 60 min."}, true},
      {"several top-level sections (Brewtarget)",
       "<?xml version=\"1.0\"?><HOPS>" + hop("Perle", "Boil", "0.01", "60") + "</HOPS><RECIPES>" + recipe(kOneStep) +
           "</RECIPES><MISCS></MISCS>",
       {}, {"Rast - 65°C - 60 min."}, true},
      {"a missing first STEP_TIME", file(recipe(step("Rast", temp("65"), "") + step("Zwei", temp("72"), time("10")))),
       {"Rezept 1 „Test“, Maischschritt 1 „Rast“: das Feld STEP_TIME fehlt oder ist leer."},
       {"- Rezept 1 „Test“, Maischschritt 1 „Rast“: das Feld STEP_TIME fehlt oder ist leer."}, false},
      {"an empty STEP_TEMP", file(recipe(step("Rast", temp(""), time("60")))),
       {"Rezept 1 „Test“, Maischschritt 1 „Rast“: das Feld STEP_TEMP fehlt oder ist leer."}, {}, false},
      {"a decimal comma", file(recipe(step("Rast", temp("65,5"), time("60")))), {},
       {"- Rezept 1 „Test“, Rast 1 „Rast“: Temperatur „65,5“ ist keine Zahl."}, false},
      {"°F numbers in STEP_TEMP", file(recipe(step("Rast", temp("152"), time("60")))), {},
       {"- Rezept 1 „Test“, Rast 1 „Rast“: Temperatur 152 °C liegt nicht zwischen 0 und 110 °C."}, false},
      {"converted from °F", file(recipe(step("Rast", temp("67.777778"), time("45.5")))), {},
       {"Rast - 68°C - 46 min.", "- Rast 1 „Rast“: Temperatur 67.777778 °C auf 68 °C gerundet.",
        "- Rast 1 „Rast“: Dauer 45.5 min auf 46 min gerundet."},
       true},
      {"no BOIL_TIME", file(recipe(kOneStep, "", hop("Perle", "Boil", "0.01", "60") + hop("Saaz", "Boil", "0.01", "10"))),
       {}, {"Gesamtkochdauer - 60 min.", "0 min. - 10 g - Perle", "50 min. - 10 g - Saaz",
            "- Keine Kochdauer angegeben: die längste Gabe („Perle“, 60 min) gibt die Kochdauer."},
       true},
      {"a BOIL_TIME of 0 and no hop", file(recipe(kOneStep, "<BOIL_TIME>0</BOIL_TIME>")), {},
       {"- Rezept 1 „Test“: keine Kochdauer angegeben und keine Hopfengabe mit Kochzeit."}, false},
      {"infusions: the strike water, then hot water added",
       file(recipe(step("Einmaischen", temp("65"), time("45"),
                        "<TYPE>Infusion</TYPE><INFUSE_AMOUNT>20</INFUSE_AMOUNT><INFUSE_TEMP>75.0 C</INFUSE_TEMP>") +
                   step("Verzuckerung", temp("72"), time("20"),
                        "<TYPE>Infusion</TYPE><INFUSE_AMOUNT>5.5</INFUSE_AMOUNT><INFUSE_TEMP>203 F</INFUSE_TEMP>"))),
       {},
       {"Einmaischen - 75°C - 0 min.", "Einmaischen - 65°C - 45 min.", "Zubrühen: 5.5 l Wasser mit 95 °C",
        "- Einmaischen: das Wasser wird auf 75 °C geheizt (INFUSE_TEMP), die Maische hat dann 65 °C."},
       true},
      {"a decoction",
       file(recipe(kOneStep + step("Dekoktion", temp("72"), time("15"),
                                   "<TYPE>Decoction</TYPE><DECOCTION_AMT>10 l</DECOCTION_AMT>"))),
       {}, {"Dekoktion: 10 l der Maische ziehen, aufkochen, zurückgeben", "Dekoktion - 72°C - 15 min."}, true},
      {"hops of every use",
       file(recipe(kOneStep, "<BOIL_TIME>60</BOIL_TIME>",
                   hop("Magnum", "First Wort", "0.02", "60") + hop("Cascade", "Aroma", "0.03", "20") +
                       hop("Citra", "Whirlpool", "0.01", "0") + hop("Mosaic", "Dry Hop", "0.05", "4320") +
                       hop("Perle", "Boil", "0.008769751", "60"))),
       {},
       {"Vorderwürzhopfen :", "20 g - Magnum", "0 min. - 8.77 g - Perle", "Beim Ausschlagen :",
        "30 g - Cascade (20 min ziehen lassen)", "10 g - Citra",
        "- Hopfen „Mosaic“ (Dry Hop) gehört nicht zum Brautag und fehlt im Rezept."},
       true},
      {"other boil additions",
       file(recipe(kOneStep, "<BOIL_TIME>60</BOIL_TIME>", "",
                   "<MISCS><MISC><NAME>Irish Moss</NAME><USE>Boil</USE><AMOUNT>0.005</AMOUNT>"
                   "<AMOUNT_IS_WEIGHT>TRUE</AMOUNT_IS_WEIGHT><TIME>15</TIME></MISC>"
                   "<MISC><NAME>Orangenschale</NAME><USE>Primary</USE><AMOUNT>0.01</AMOUNT><TIME>0</TIME></MISC></MISCS>")),
       {}, {"45 min. - 5 g - Irish Moss", "- Zutat „Orangenschale“ (Primary) gehört nicht zum Kochen und fehlt im Rezept."},
       true},
      {"twelve steps", file(recipe([] {
         std::string steps;
         // Gives S1 at 51 °C up to S12 at 62 °C, all valid, so that length is the one thing out of
         // the ordinary. The plan leaves out the last three, yet the recipe is still built and the
         // loss is told in the listing.
         for (int i = 1; i <= 12; ++i) steps += step("S" + std::to_string(i), temp(std::to_string(50 + i)), time("5"));
         return steps;
       }())),
       {}, {"- Im Maischplan (höchstens zehn Rasten) fehlt: Rast 10 „S10“, Rast 11 „S11“, Rast 12 „S12“."}, true},
  };
}

// Each row runs the whole way from bytes on disk through the parser and the source to the listing,
// and then asks whether a combined recipe would be refused.
TEST(BeerXmlCases, EachFileGivesItsListingAndMessages) {
  for (const XmlCase& c : cases()) {
    SCOPED_TRACE(c.what);
    // A folder of its own for each row keeps the count of files at the end meaningful.
    fakes::TempDir dir;
    dir.write("rezept.xml", c.bytes);
    QtBeerXmlParser parser;
    const BrewSelection s = BeerXmlSource(dir / "rezept.xml", parser).select(BrewFilter::All, 0);
    EXPECT_EQ(s.notices, c.notices);
    // A recipe with a missing or bad field is still counted and shown; what stops it is the
    // refusal checked below. This has to be an assertion that ends the test, since s.brew is used
    // from here on.
    ASSERT_EQ(s.total, 1u);
    EXPECT_EQ(s.brew.name, "Test");
    const Lines listing = listingLines(s.brew);
    for (const std::string& line : c.shown) {
      EXPECT_NE(std::find(listing.begin(), listing.end(), line), listing.end()) << line;
    }
    // The refusal holds a reason when the recipe cannot be built, so its absence is what converts
    // stands for.
    EXPECT_EQ(!refusal(s.brew, Plan::Combined).has_value(), c.converts);
    EXPECT_EQ(dir.read("rezept.xml"), c.bytes);
    // Exactly one entry in the folder means that reading left no other file beside the recipe.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

// Elements nested deeper than any recipe: refused with the program's
// message, without recursion (so without running out of stack).
TEST(BeerXmlCases, DeepNestingIsRefused) {
  // The depth of 20 lies a little above the cap, while the other two would need a very deep call
  // stack if elements were read by recursion.
  for (int depth : {20, 50000, 100000}) {
    SCOPED_TRACE(depth);
    QtBeerXmlParser parser;
    // The parser takes the bytes directly here, so neither a file nor its size limit plays a part.
    const BeerXmlRecipes read = parser.parse(nested(depth));
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(*read.error, "Die BeerXML-Datei ist tiefer verschachtelt (mehr als 16 Ebenen), als ein Rezept es "
                           "braucht, und wird nicht gelesen.");
    EXPECT_TRUE(read.recipes.empty());
  }
  // Within the cap the text inside a field is read whole.
  QtBeerXmlParser parser;
  const BeerXmlRecipes read = parser.parse(nested(8));
  // The error is dereferenced only when the assertion fails, which is just when there is one.
  ASSERT_FALSE(read.error.has_value()) << *read.error;
  ASSERT_EQ(read.recipes.size(), 1u);
  // The text sits inside eight unknown elements within NAME and still counts as the text of NAME.
  EXPECT_EQ(read.recipes[0].name, "x");
}

}  // namespace
}  // namespace treberon::kbh
