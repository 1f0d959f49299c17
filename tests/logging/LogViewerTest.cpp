// The sheet "Log Auswertung": refresh, the example log, the running brew's
// copy, "Log laden", zoom and scroll on the charts, auto-update and the
// help page.
#include <filesystem>

#include "LogFixture.h"
#include "fakes/HeapInUse.h"

namespace treberon::testing {
namespace {

class LogViewerTest : public LogTest {
 protected:
  // Calls the handler of the page change directly, without changing the page.
  void refresh() { viewer().PageControl1Change(); }
  // The range is half open: first is the first charted row, and the second number is one past the
  // last.
  ViewRange range() { return viewer().viewRange(); }
  // Counts the points of the actual temperature, so on a log with a broken row it is smaller than
  // the number of rows in the range.
  std::size_t shownRows() { return chart(1).series("Series1").points.size(); }
};

// Counts the reloads of the help page.
struct DocumentWatch : FormObserver {
  // Counts notifications rather than changed values, so that setting the same page again is seen
  // as a reload.
  void controlChanged(Control& c, Property p) override {
    if (p == Property::Document && c.name() == "WebBrowser1") ++loads;
  }
  void formChanged(Form&, FormProperty) override {}
  int loads = 0;
};

// What the viewer keeps of a day's log shown whole: the compact table, the
// numbers of each row and the charts' points, once; loading the next log
// gives all of it back.
TEST_F(LogViewerTest, ADaysLogShownWholeIsHeldOnceAndGivenBackForTheNext) {
  constexpr int kRows = 17280;
  const std::string day = logLines(kRows, [](int i) {
    // The loads switch in short patterns so that the strips have steps to hold; loads that never
    // change would cost almost nothing.
    return SampleRow{.heater = i % 12 < 5, .stirrer = i % 18 < 12, .actual = "6" + std::to_string(i % 10) + ".25"};
  });
  loadLog("small.log", logLines(20));
  // Taken with a small log already shown, so that the form's and the viewer's fixed cost is not
  // counted.
  const std::int64_t before = fakes::heapInUse();
  loadLog("day.log", day);
  ASSERT_EQ(viewer().rowCount(), kRows);
  ASSERT_GT(shownRows(), static_cast<std::size_t>(kRows - 10)) << "shown whole";
  const std::int64_t perRow = (fakes::heapInUse() - before) / kRows;
  RecordProperty("bytes_per_row", static_cast<int>(perRow));
  // 44 in the table, 56 of numbers, 32 of points of the two lines; the
  // strips hold the corners of their steps, a few bytes a row.
  EXPECT_LE(perRow, 160);
  // 44 + 56 + 32 make 132 bytes, so the limit of 160 leaves 28 for the strips. Loading the first
  // log again must then bring the heap back near the starting figure.
  loadLog("small.log", logLines(20));
  EXPECT_LT(fakes::heapInUse() - before, 16 * 1024) << "the day's rows are given back";
}

TEST_F(LogViewerTest, WithoutABrewTheExampleLogIsShownWholeAndTheHelpPageIsLoaded) {
  fx.dir.write("log/Test-Log.log", logLines(100));
  DocumentWatch watch;
  f().addObserver(&watch);
  refresh();
  EXPECT_EQ(viewer().rowCount(), 100);
  // Rows 1 to 98 of 0 to 99.
  EXPECT_EQ(range(), (ViewRange{1, 99}));
  EXPECT_EQ(shownRows(), 98u) << "the first and the last line are never charted";
  EXPECT_EQ(chart(1).bottomAxis().min, momentAt(5));
  EXPECT_EQ(chart(1).bottomAxis().max, momentAt(98 * 5));
  // The sample rows hold 60 and 63 degrees by default; two degrees on each side give 58 and 65.
  EXPECT_EQ(chart(1).leftAxis().min, 58);
  EXPECT_EQ(chart(1).leftAxis().max, 65);
  for (int n = 2; n <= 5; ++n) {
    EXPECT_EQ(chart(n).bottomAxis().min, momentAt(5)) << n;
    EXPECT_EQ(chart(n).leftAxis().min, -0.05) << n;
    EXPECT_EQ(chart(n).leftAxis().max, 1.05) << n;
  }
  EXPECT_TRUE(enabled("Button24"));
  // With the whole log in view there is nothing to zoom out to and nowhere to scroll.
  EXPECT_FALSE(enabled("Button19"));
  EXPECT_FALSE(enabled("BitBtn15"));
  EXPECT_FALSE(enabled("BitBtn14"));
  EXPECT_FALSE(f().find("Label61")->visible());
  EXPECT_FALSE(f().find("ProgressBar1")->visible());
  EXPECT_EQ(f().get<Browser>("WebBrowser1").document(), (fx.dir / "Help/Help.html").string());
  EXPECT_EQ(watch.loads, 1);
  refresh();
  EXPECT_EQ(watch.loads, 2) << "reloaded on every refresh";
  // The watch is a local and ends before the fixture's form does, so it has to be taken off the
  // form first.
  f().removeObserver(&watch);
}

TEST_F(LogViewerTest, AtStartupTheExampleLogIsShown) {
  // A program of its own, so that the example log is on disk before FormCreate looks for it.
  fakes::ProgramFixture fresh;
  fresh.dir.write("log/Test-Log.log", logLines(15));
  fresh.program->FormCreate();
  EXPECT_EQ(fresh.program->logging().viewer().rowCount(), 15);
  EXPECT_FALSE(fresh.form1().find("Button24")->enabled()) << "15 rows are too few to zoom";
}

TEST_F(LogViewerTest, ATableOfTenRowsOrMoreIsKeptAndRedrawnWhole) {
  fx.dir.write("log/Test-Log.log", logLines(100));
  loadLog("mine.log", logLines(10));
  // Switched on by hand, so that finding it disabled proves the refresh did it.
  f().get<Button>("Button24").setEnabled(true);
  refresh();
  EXPECT_EQ(viewer().rowCount(), 10) << "the loaded log stays";
  EXPECT_FALSE(enabled("Button24")) << "10 rows are too few to zoom";
  // Nine rows is the largest table that is still replaced by the example log.
  loadLog("short.log", logLines(9));
  refresh();
  EXPECT_EQ(viewer().rowCount(), 100) << "fewer than 10 rows: the example log again";
}

TEST_F(LogViewerTest, TheRunningBrewIsShownFromItsCopyWithTheRestProgress) {
  fx.dir.write("log/Test-Log.log", logLines(100));
  // Shows the example log first, so that anything left of it after the brew starts would be
  // noticed.
  refresh();
  ASSERT_TRUE(logging().openBrewLog());
  s().processState = ProcessState::Running;
  // The brew log is open but still empty, and an empty file gives a table of one empty row.
  refresh();
  EXPECT_EQ(viewer().rowCount(), 1) << "no line yet";
  EXPECT_TRUE(chart(1).series("Series1").points.empty()) << "nothing of the example log stays";
  EXPECT_TRUE(chart(2).series("Series3").points.empty());
  // At one line every 5 seconds, 60 seconds give 12 lines.
  seconds(60);
  // Gauge2 and Gauge3 are set differently, so that each progress bar is shown to follow the gauge
  // of its own number.
  f().get<Gauge>("Gauge2").setVisible(true);
  f().get<Gauge>("Gauge2").setPosition(40);
  f().get<Gauge>("Gauge3").setVisible(false);
  refresh();
  const auto copy = logFolder() / "temp.log";
  // No time passes between the refresh and this comparison, so the copy and the brew log must hold
  // the same lines.
  EXPECT_EQ(fileLines(copy), fileLines(logging().brewLog().BrewLogPath()));
  EXPECT_EQ(viewer().rowCount(), 12);
  EXPECT_EQ(range(), (ViewRange{1, 11}));
  EXPECT_TRUE(f().find("Label61")->visible());
  EXPECT_TRUE(f().find("ProgressBar2")->visible());
  EXPECT_EQ(f().get<Gauge>("ProgressBar2").position(), 40);
  EXPECT_FALSE(f().find("ProgressBar3")->visible()) << "as its rest's gauge";

  seconds(60);
  refresh();
  EXPECT_EQ(viewer().rowCount(), 24) << "a fresh copy each time";

  s().processState = ProcessState::Paused;
  refresh();
  EXPECT_FALSE(f().find("Label61")->visible());
  // With 24 rows the table is above the limit of ten and is not replaced by the example log.
  EXPECT_EQ(viewer().rowCount(), 24) << "the brew's log stays in the charts";
}

TEST_F(LogViewerTest, AutoUpdateRefreshesEveryThirtySecondsUntilSwitchedOff) {
  ASSERT_TRUE(logging().openBrewLog());
  s().processState = ProcessState::Running;
  auto& button = f().get<Button>("Button23");
  // The click is meant to reach the handler, so the button is enabled first.
  button.setEnabled(true);
  button.click();
  // The caption names what the next click does: it reads Aus while the update runs.
  EXPECT_EQ(button.caption(), "AutoUpdate Aus");
  seconds(30);
  EXPECT_EQ(viewer().rowCount(), 6);
  seconds(30);
  EXPECT_EQ(viewer().rowCount(), 12);
  button.click();
  EXPECT_EQ(button.caption(), "AutoUpdate Ein");
  seconds(60);
  // The brew log goes on growing to 24 lines, but with the update off the table keeps the state of
  // the last refresh.
  EXPECT_EQ(viewer().rowCount(), 12);
  f().get<Button>("Button18").click();
  EXPECT_EQ(viewer().rowCount(), 24) << "Aktualisieren: once";
}

TEST_F(LogViewerTest, LogLadenOffersTheLogFolderAndShowsTheChosenLogWhole) {
  fx.dir.write("log/Test-Log.log", logLines(100));
  refresh();
  // Zooming in and spoiling the caption beforehand shows that loading resets both.
  f().get<Button>("Button24").click();
  f().get<Button>("Button19").setCaption("x");
  loadLog("brew.log", logLines(40));
  ASSERT_EQ(fx.files.shown().size(), 1u);
  const FileDialogRequest& request = fx.files.shown()[0];
  EXPECT_EQ(request.kind, FileDialogKind::Open);
  EXPECT_EQ(request.folder, logFolder().string());
  EXPECT_EQ(request.fileName, "");
  EXPECT_EQ(request.filter, "Log-Datei|*.log|Alle Dateien|*.*");
  EXPECT_TRUE(fx.program->TimerDlgMove().enabled()) << "the dialog is placed";
  EXPECT_EQ(viewer().rowCount(), 40);
  EXPECT_EQ(range(), (ViewRange{1, 39}));
  EXPECT_EQ(f().get<Button>("Button19").caption(), "Zoom out");
  EXPECT_FALSE(enabled("BitBtn15"));
  EXPECT_FALSE(enabled("BitBtn14"));

  // Zooms in again, so that the full range after the cancelled dialog is a visible change.
  f().get<Button>("Button24").click();
  fx.files.cancel();
  f().get<BitBtn>("BitBtn12").click();
  EXPECT_EQ(viewer().rowCount(), 40) << "cancelled: the same log";
  EXPECT_EQ(range(), (ViewRange{1, 39})) << "shown whole again";
}

TEST_F(LogViewerTest, AnEmptyOrOneRowLogHasAxesOfItsOwn) {
  // start is the expected left end of the time axes. temperatures tells whether a row is charted
  // and so sets the temperature axis; without one it runs from 0 to 100.
  struct Case { const char* name; std::string bytes; double start; bool temperatures; };
  // One line is the first and the last at once, so nothing is charted and the axis starts at its
  // moment. Three lines leave row 1 as a single point.
  const Case cases[] = {{"one.log", logLines(1), momentAt(0), false},
                        {"three.log", logLines(3), momentAt(5), true},
                        {"empty.log", "", 0, false}};
  for (const Case& c : cases) {
    // Shown before each case, so that axes left over from a longer log would fail the checks.
    loadLog("long.log", logLines(100, [](int i) { return SampleRow{.actual = std::to_string(40 + i)}; }));
    ASSERT_EQ(chart(1).bottomAxis().max, momentAt(98 * 5));
    loadLog(c.name, c.bytes);
    for (int n = 1; n <= 5; ++n) {
      EXPECT_EQ(chart(n).bottomAxis().min, c.start) << c.name << " chart " << n;
      // With no time span to show, or one of zero length, the axes are given 60 seconds.
      EXPECT_EQ(chart(n).bottomAxis().max, c.start + 60) << c.name << " chart " << n;
    }
    EXPECT_EQ(chart(1).leftAxis().min, c.temperatures ? 58 : 0) << c.name;
    EXPECT_EQ(chart(1).leftAxis().max, c.temperatures ? 65 : 100) << c.name;
    EXPECT_EQ(chart(1).series("Series1").points.size(), c.temperatures ? 1u : 0u) << c.name;
  }
}

TEST_F(LogViewerTest, ZoomAndScrollRedrawTheChosenRows) {
  loadLog("brew.log", logLines(100, [](int i) { return SampleRow{.heater = i % 2}; }));
  f().get<Button>("Button24").click();
  // 50 of the 98 charted rows remain, 25 to 74.
  EXPECT_EQ(range(), (ViewRange{25, 75}));
  EXPECT_EQ(shownRows(), 50u);
  EXPECT_EQ(chart(1).bottomAxis().min, momentAt(25 * 5));
  EXPECT_EQ(chart(3).bottomAxis().max, momentAt(74 * 5));
  // Row 25 is on too but is the first one shown and adds no interval. That leaves the 24 odd rows
  // from 27 to 73.
  EXPECT_EQ(viewer().charts().onTimeSeconds[0], 24 * 5) << "the odd rows 27 to 73";
  EXPECT_TRUE(enabled("Button19"));
  EXPECT_TRUE(enabled("BitBtn15"));
  EXPECT_TRUE(enabled("BitBtn14"));

  f().get<BitBtn>("BitBtn14").click();
  // The view stops at 99, so it moves by 24 rows only and keeps its 50 rows; the step back below
  // is a full 25.
  EXPECT_EQ(range(), (ViewRange{49, 99}));
  EXPECT_FALSE(enabled("BitBtn14"));
  f().get<BitBtn>("BitBtn15").click();
  EXPECT_EQ(range(), (ViewRange{24, 74}));
  EXPECT_TRUE(enabled("BitBtn14"));
  // Two clicks are enough to get from 50 rows back to the whole log.
  f().get<Button>("Button19").click();
  f().get<Button>("Button19").click();
  EXPECT_EQ(range(), (ViewRange{1, 99}));
  EXPECT_FALSE(enabled("Button19"));
  EXPECT_EQ(shownRows(), 98u);
}

TEST_F(LogViewerTest, ABrokenLogChartsWhatItCan) {
  std::string bytes = logLines(30);
  // The search goes to the line of 14:01:00, which is row 12, and then past its CR LF, so the two
  // bad lines become rows 13 and 14.
  bytes.insert(bytes.find("\r\n", bytes.find("14:01:00")) + 2, "\xFF\xFE garbage without semicolons\r\n;;;\r\n");
  bytes += "05.03.2016;14:02:";  // cut off by a crash
  loadLog("broken.log", bytes);
  // 30 sample lines, the two inserted ones and the cut one.
  EXPECT_EQ(viewer().rowCount(), 33);
  EXPECT_EQ(shownRows(), 12u) << "rows 1 to 12, up to the first broken line";
  // The cut line is the last row and is never charted. The one before it is sample 29, at 29 * 5 =
  // 145 s.
  EXPECT_EQ(chart(1).bottomAxis().max, momentAt(145)) << "the last shown row is fine";
  for (const char* button : {"Button24", "BitBtn14", "BitBtn15", "Button19"}) {
    // Enabled by hand so that each click reaches its handler, whatever the view allows at that
    // point.
    f().get<Control>(button).setEnabled(true);
    f().get<Control>(button).click();
  }
  EXPECT_GE(range().first, 1);
  // The length has to be given: the text starts with a zero byte, and without the 13 the string
  // would be empty.
  loadLog("binary.log", std::string("\0\x01\x02;\x80\x81;\r\n\r\n\r\n", 13));
  EXPECT_TRUE(chart(1).series("Series1").points.empty());
}

TEST_F(LogViewerTest, WhileTheKbhSheetIsShownTheRefreshAlsoRefreshesItsBrowser) {
  int kbhRefreshes = 0;
  viewer().setKbhBrowserRefresh([&] { ++kbhRefreshes; });
  refresh();
  EXPECT_EQ(kbhRefreshes, 0);
  // Choosing the page runs the refresh by itself, which makes the first count.
  f().get<PageControl>("PageControl1").selectPage("TabSheet5");
  EXPECT_EQ(kbhRefreshes, 1);
  // remove() only returns false if the file is not there, so this holds with or without an example
  // log.
  std::filesystem::remove(fx.dir / "log/Test-Log.log");
  refresh();
  EXPECT_EQ(kbhRefreshes, 2) << "also when the refresh found no log";
}

}  // namespace
}  // namespace treberon::testing
