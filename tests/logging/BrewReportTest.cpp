// The brew report: the rests as brewed from the charted temperatures, the
// recipe by the log's name, the PDF's name, and the report on the page.
#include <cmath>
#include <limits>

#include "LogFixture.h"
#include "logging/BrewReport.h"

namespace treberon::testing {
namespace {

// Feeds charted points straight into restsAsBrewed. A rest is listed as target, start, duration
// and the moment it was reached, the last being empty if it was not.
TEST(BrewReportRests, EachRunOfOneTargetIsARest) {
  struct Case {
    const char* what;
    std::vector<ChartPoint> actual;
    std::vector<ChartPoint> target;
    std::vector<RestAsBrewed> rests;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A rest runs to the first point of the next target, the last one to its own last point: 63 from
  // 0 to 120, then 72 from 120 to 180. 62.6 already counts as reaching 63, but 72 at a target of
  // 63 does not, so reached means close to the target and not merely above it. A single point
  // makes a rest of duration 0.
  const std::vector<Case> cases = {
      {"nothing logged", {}, {}, {}},
      {"one rest reached",
       {{0, 50}, {60, 60}, {120, 62.6}, {180, 63.2}},
       {{0, 63}, {60, 63}, {120, 63}, {180, 63}},
       {{63, 0, 180, 120}}},
      {"two rests, the second not reached",
       {{0, 60}, {60, 63}, {120, 65}, {180, 70}},
       {{0, 63}, {60, 63}, {120, 72}, {180, 72}},
       {{63, 0, 120, 60}, {72, 120, 60, std::nullopt}}},
      {"reached only within its own time",
       {{0, 72}, {60, 60}, {120, 72}},
       {{0, 63}, {60, 72}, {120, 72}},
       {{63, 0, 60, std::nullopt}, {72, 60, 60, 120}}},
      {"a target of 0 is no rest, gaps are skipped",
       {{0, 20}, {60, 20}, {120, 20}},
       {{0, 0}, {60, nan}, {120, 20}},
       {{20, 120, 0, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rests = restsAsBrewed(c.actual, c.target);
    // Stops here on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(rests.size(), c.rests.size());
    for (std::size_t i = 0; i < rests.size(); ++i) {
      EXPECT_EQ(rests[i].targetC, c.rests[i].targetC);
      EXPECT_EQ(rests[i].startSeconds, c.rests[i].startSeconds);
      EXPECT_EQ(rests[i].durationSeconds, c.rests[i].durationSeconds);
      EXPECT_EQ(rests[i].reachedAtSeconds, c.rests[i].reachedAtSeconds);
    }
  }
}

TEST(BrewReportNames, TheRecipeByTheLogsNameAndThePdfByRecipeAndDate) {
  struct Case { const char* file; const char* recipe; };
  // The recipe is what stands between "log_" and an underscore with fourteen digits. If that
  // pattern does not fit, as with 2012, the whole name without its extension is used.
  const Case logs[] = {{"log_Weizen_20122026100000.log", "Weizen"},
                       {"log_Helles_hell_05032016140000.log", "Helles_hell"},
                       {"log_Weizen_2012.log", "log_Weizen_2012"},
                       {"Test-Log.log", "Test-Log"},
                       {"log__05032016140000.log", ""}};
  for (const Case& c : logs) EXPECT_EQ(recipeNameOfLog(c.file), c.recipe) << c.file;

  struct Name { const char* recipe; const char* date; const char* document; };
  // The date is turned round to year-month-day. A slash or colon becomes an underscore, an empty
  // recipe becomes noname, and an empty date leaves no trailing blank.
  const Name names[] = {{"Weizen", "05.03.2016", "Brauprotokoll Weizen 2016-03-05"},
                        {"Alt/Bier: 1", "20.12.2026", "Brauprotokoll Alt_Bier_ 1 2026-12-20"},
                        {"", "05.03.2016", "Brauprotokoll noname 2016-03-05"},
                        {"Weizen", "", "Brauprotokoll Weizen"}};
  for (const Name& n : names) EXPECT_EQ(reportDocumentName(n.recipe, n.date), n.document) << n.recipe;
}

class BrewReportPage : public LogTest {};

TEST_F(BrewReportPage, TheReportFollowsTheFooter) {
  // Sixty rows, 5 seconds apart, starting at 14:00:00. The temperature rises one degree every two
  // rows, and the target changes to 72 at row 30, before 72 is reached.
  loadLog("log_Weizen_05032016140000.log", logLines(60, [](int i) {
            SampleRow r;
            r.actual = std::to_string(55 + i / 2);  // 63 from row 16, 72 from row 34
            r.target = i < 30 ? "63" : "72";
            r.heater = i < 30 ? 1 : 0;
            return r;
          }));
  f().get<BitBtn>("BitBtn13").click();
  ASSERT_EQ(fx.printer.pages.size(), 1u);
  EXPECT_EQ(fx.printer.documentNames.back(), "Brauprotokoll Weizen 2016-03-05");
  const auto& texts = fx.printer.pages.back().texts;
  // The page's texts come in printing order: the first two belong to the page itself, the second
  // being the footer, and the report begins at index 2. A text added before the footer would shift
  // this.
  const PageText& footer = texts.at(1);
  std::vector<std::string> words;
  for (std::size_t i = 2; i < texts.size(); ++i) {
    // A larger top lies further down the page.
    EXPECT_GT(texts[i].top, footer.top) << texts[i].text;
    words.push_back(texts[i].text);
  }
  // Compares whole texts, so each value must be printed as a text of its own.
  const auto has = [&words](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  EXPECT_TRUE(has("Rezept: Weizen"));
  EXPECT_TRUE(has("63.0 °C"));
  EXPECT_TRUE(has("72.0 °C"));
  // Row 16 lies 16 * 5 = 80 seconds after 14:00:00.
  EXPECT_TRUE(has("14:01:20")) << "63 °C reached in row 16, 5 s a row";
  EXPECT_TRUE(has("14:02:50")) << "72 °C reached in row 34";
  EXPECT_TRUE(has("Heizung:"));
  EXPECT_TRUE(has("Gesamt:"));
}

}  // namespace
}  // namespace treberon::testing
