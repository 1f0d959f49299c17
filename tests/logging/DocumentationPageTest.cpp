// The printed brew documentation as a page of texts and chart placements.
#include "LogFixture.h"
#include "logging/DocumentationPage.h"

namespace treberon::testing {
namespace {

class DocumentationPage : public LogTest {
 protected:
  void print() { f().get<BitBtn>("BitBtn13").click(); }
  // Needs a printed page: back() on an empty list is undefined, so the tests check the page count
  // or print first.
  const PrintedPage& page() { return fx.printer.pages.back(); }
};

TEST_F(DocumentationPage, TitleChartsAndFooterAtTheirPlaces) {
  loadLog("brew.log", logLines(50));
  print();
  // ASSERT, not EXPECT, because page() below would read from an empty list.
  ASSERT_EQ(fx.printer.pages.size(), 1u);
  // 600 dpi A4 with a 100-dot top offset: the box starts at 300 + 100.
  const int left = 400;
  const int top = 400;
  // Comes to 4300 dots between the left edge at 400 and the right margin.
  const int width = 4960 - 300 + 100 - 60 - left;
  // Title and footer; the brew report follows them.
  ASSERT_GT(page().texts.size(), 2u);
  const PageText& title = page().texts[0];
  EXPECT_EQ(title.text, "Dokumentation des Brauvorgangs vom 05.03.2016");
  EXPECT_EQ(title.left, left + 150);
  EXPECT_EQ(title.top, top);
  EXPECT_EQ(title.font, (PageFont{"Arial", 18, true, true}));
  // The first text measured is this sample, with an umlaut on top and a descender below, rather
  // than the title itself.
  EXPECT_EQ(fx.printer.measured.at(0).second, "Üy");

  ASSERT_EQ(page().charts.size(), 5u);
  int y = top + 120 + 150;
  for (int n = 1; n <= 5; ++n) {
    const PageChart& placed = page().charts[static_cast<std::size_t>(n - 1)];
    const Rect& shown = chart(n).geometry();
    // Each chart keeps the proportions it has on the form, scaled to the page width and rounded
    // half to even.
    const int height = static_cast<int>(numbers::roundHalfEven(static_cast<Real>(shown.height) / shown.width * width));
    EXPECT_EQ(placed.chart, &chart(n));
    EXPECT_EQ(placed.rect, (Rect{left, y, width, height})) << "Chart" << n;
    y += height + 60;
  }
  const PageText& footer = page().texts[1];
  // Of rows 0 to 49 the view shows 1 to 48, so the times are 5 s and 48 * 5 = 240 s after
  // 14:00:00.
  EXPECT_EQ(footer.text, "Aufzeichnung vom 05.03.2016, 14:00:05 bis 05.03.2016, 14:04:00");
  EXPECT_EQ(footer.left, left + 150);
  // After the loop y already includes the gap below the fifth chart, so that 60 is taken off
  // before the footer's own distance of 120.
  EXPECT_EQ(footer.top, y - 60 + 120);
  EXPECT_EQ(footer.font, (PageFont{"Arial", 10, false, false}));
}

TEST_F(DocumentationPage, AZoomedViewPrintsOnlyItsRange) {
  loadLog("brew.log", logLines(100, {}, 3600));  // a line an hour: the dates change
  f().get<Button>("Button24").click();             // rows 25 .. 74
  print();
  EXPECT_EQ(page().texts[0].text, "Dokumentation des Brauvorgangs vom 06.03.2016");
  // Row 25 lies 25 hours after 05.03. 14:00 and row 74 lies 74 hours after it, which gives these
  // two dates.
  EXPECT_EQ(page().texts[1].text, "Aufzeichnung vom 06.03.2016, 15:00:00 bis 08.03.2016, 16:00:00");
  EXPECT_EQ(chart(1).bottomAxis().min, momentAt(25 * 3600));
}

TEST_F(DocumentationPage, ACancelledDialogPrintsNothingAndAnEmptyLogPrintsEmptyDates) {
  fx.printer.cancelNext();
  print();
  EXPECT_EQ(fx.printer.dialogs, 1);
  EXPECT_TRUE(fx.printer.pages.empty());
  EXPECT_TRUE(fx.program->TimerDlgMove().enabled()) << "the print dialog is placed too";

  // The cancel holds for one dialog only, so this second print goes through.
  print();  // the table holds one empty row
  ASSERT_EQ(fx.printer.pages.size(), 1u);
  EXPECT_EQ(page().texts[0].text, "Dokumentation des Brauvorgangs vom ");
  EXPECT_EQ(page().texts[1].text, "Aufzeichnung vom ,  bis , ");
  EXPECT_EQ(page().charts.size(), 5u);
}

TEST(DocumentationPageLayout, DistancesFollowTheResolutionOfEachAxis) {
  // The two resolutions differ so that a distance taken from the wrong axis gives a wrong number.
  const PrinterMetrics printer{.dpiX = 300, .dpiY = 200, .physicalWidth = 2480, .physicalHeight = 1754,
                               .physicalOffsetTop = 0};
  FormDecl d;
  d.name = "F";
  for (const char* name : {"C1", "C2", "C3", "C4", "C5"}) {
    ControlDecl c;
    c.kind = ControlKind::Chart;
    c.name = name;
    c.geometry = {0, 0, 100, 33};
    d.controls.push_back(c);
  }
  Form form(d);
  const std::array<const Chart*, 5> charts{&form.get<Chart>("C1"), &form.get<Chart>("C2"), &form.get<Chart>("C3"),
                                           &form.get<Chart>("C4"), &form.get<Chart>("C5")};
  const PrintedPage page = layoutDocumentationPage(
      printer, [](const PageFont& f, const std::string&) { return f.pointSize * 5; }, {"a", "b", "c", "d"}, charts);
  const int width = 2480 - 150 - 60 - 150;
  EXPECT_EQ(width, 2120);
  EXPECT_EQ(page.charts[0].rect, (Rect{150, 150 + 90 + 75, width, 700})) << "33 / 100 of 2120 is 699.6";
  EXPECT_EQ(page.charts[1].rect.top, page.charts[0].rect.top + 700 + 30);
  // The fifth chart starts at 315 + 4 * 730 = 3235, so the footer is expected at 3975; 40 is a
  // fifth of 200, where the other axis would give 60.
  EXPECT_EQ(page.texts[1].top, page.charts[4].rect.top + 700 + 40) << "Y / 5 below the last chart";
  EXPECT_EQ(page.texts[1].left, 150 + 75);
}

}  // namespace
}  // namespace treberon::testing
