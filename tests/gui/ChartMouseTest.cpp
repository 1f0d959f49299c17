// The log viewer by mouse on the example log: the wheel zooms about the
// pointer, a drag moves the time, all five charts together; the pointer
// shows the values under it; a double click shows the program's ranges.
#include <QMouseEvent>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include <qcustomplot.h>

#include <filesystem>

#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/ChartMouse.h"
#include "gui/FormView.h"

using namespace treberon;

namespace {

// 60 lines from 05.03.2016 14:00:00, 5 s apart; the heater on in rows 10 to 19.
std::string testLog() {
  std::string log;
  for (int i = 0; i < 60; ++i) {
    const int s = 5 * i;
    char line[80];
    // Row 12 has s = 60 and so reads 14:01:00, heater 1 and 55 + 12 / 10 = 56, written as 56.5.
    // The temperature thus climbs one degree every ten rows, from 55.5 to 60.5.
    std::snprintf(line, sizeof line, "05.03.2016;14:%02d:%02d;%d;1;0;0;%d.5;63;\r\n", s / 60, s % 60,
                  i >= 10 && i < 20 ? 1 : 0, 55 + i / 10);
    log += line;
  }
  return log;
}

double momentAt(int seconds) {
  // The time axis counts seconds, so the civil milliseconds are divided by 1000 before the offset
  // from the log's first row is added.
  return static_cast<double>(LocalDateTime{.year = 2016, .month = 3, .day = 5, .hour = 14}.toCivilMs() / 1000 + seconds);
}

}  // namespace

// Every test gets its own program and window from init(). The events go straight to Chart1, and
// the other four charts are then compared with it.
class ChartMouseTest : public QObject {
  Q_OBJECT

  QCustomPlot* plot(int n) { return qobject_cast<QCustomPlot*>(view->widgetFor("Chart" + std::to_string(n))); }
  QPoint pointAt(double moment) {
    // The cast cuts to a whole pixel, so the point can lie slightly before the moment asked for.
    // Tests that need the exact moment convert the pixel back with pixelToCoord.
    return QPoint(static_cast<int>(plot(1)->xAxis->coordToPixel(moment)), plot(1)->axisRect()->center().y());
  }
  void wheel(QPoint at, int degrees) {
    // Qt gives wheel angles in eighths of a degree: 15 degrees become 120, one notch of a common
    // mouse wheel.
    QWheelEvent event(at, plot(1)->mapToGlobal(at), QPoint(), QPoint(0, degrees * 8), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot(1), &event);
  }
  void mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // In Qt a move names no causing button; what is held down is told only by the buttons
    // argument.
    QMouseEvent event(type, at, plot(1)->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(plot(1), &event);
  }
  void chartsLineUp() {
    for (int n = 2; n <= 5; ++n) QCOMPARE(plot(n)->xAxis->range(), plot(1)->xAxis->range());
  }

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    std::filesystem::create_directories(fx->dir / "log");
    fx->dir.write("log/Test-Log.log", testLog());
    QVERIFY(testing::showMainWindow(*fx, view));
    mouseOn = gui::attachChartMouse(*view, {"Chart1", "Chart2", "Chart3", "Chart4", "Chart5"});
    // The charts are on the second page. It has to be shown and laid out before pixels can be
    // converted to moments, so the next line waits until the plot area has a width.
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(1);
    QTRY_VERIFY(plot(1)->axisRect()->rect().width() > 0);
    plot(1)->replot();
  }
  void cleanup() {
    // The view goes first because it shows forms that belong to the program in fx.
    view.reset();
    fx.reset();
  }

  void theWheelZoomsAboutThePointer_data() {
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("atSecond");
    QTest::addRow("in, at the middle") << 15 << 150;
    QTest::addRow("in twice, near the start") << 30 << 30;
    QTest::addRow("out, near the end") << -15 << 270;
  }
  void theWheelZoomsAboutThePointer() {
    QFETCH(int, degrees);
    QFETCH(int, atSecond);
    const QCPRange before = plot(1)->xAxis->range();
    const QPoint at = pointAt(momentAt(atSecond));
    // Taken from the pixel itself, not from atSecond, so the cut in pointAt does not count as a
    // shift of the axis.
    const double under = plot(1)->xAxis->pixelToCoord(at.x());
    wheel(at, degrees);
    // The expected span is the old one times kZoomStep once per 15 degrees: 30 degrees give the
    // step squared, -15 degrees its reciprocal.
    const QCPRange after = plot(1)->xAxis->range();
    // Moments of 1.4e9 seconds: a span is exact to a few microseconds.
    QVERIFY2(std::abs(after.size() - before.size() * std::pow(gui::ChartMouse::kZoomStep, degrees / 15.0)) < 1e-3,
             qPrintable(QStringLiteral("%1 -> %2").arg(before.size()).arg(after.size())));
    QVERIFY(std::abs(plot(1)->xAxis->pixelToCoord(at.x()) - under) < 1.0);
    chartsLineUp();
    QCOMPARE(fx->form1().get<Chart>("Chart1").bottomAxis().min, before.lower);  // the model keeps its range
  }

  void zoomStopsAtAMinute() {
    // The point is worked out anew for each notch, because the axis range has changed since the
    // last one. The exact comparison below requires the span to end on the limit itself, not just
    // near it.
    for (int i = 0; i < 40; ++i) wheel(pointAt(momentAt(150)), 15);
    QCOMPARE(plot(1)->xAxis->range().size(), gui::ChartMouse::kLeastSpan);
  }

  void aDragMovesTheTimeAndADoubleClickShowsTheProgramsRanges() {
    // Zooming first gives the drag a range other than the program's own, so the double click at
    // the end has something to put back.
    wheel(pointAt(momentAt(150)), 30);
    const QCPRange zoomed = plot(1)->xAxis->range();
    const QPoint from = pointAt(momentAt(150));
    const QPoint to = from + QPoint(40, 0);
    // The time that 40 pixels stand for at this zoom. It is negative for a drag to the right, and
    // the lower end of the range must move by just that much.
    const double seconds = plot(1)->xAxis->pixelToCoord(from.x()) - plot(1)->xAxis->pixelToCoord(to.x());
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    QVERIFY(std::abs(plot(1)->xAxis->range().lower - (zoomed.lower + seconds)) < 1e-6);
    QVERIFY(seconds < 0);  // dragged to the right: earlier moments come into view
    chartsLineUp();
    mouse(QEvent::MouseMove, to + QPoint(10, 0), Qt::NoButton);  // no button: no move
    QVERIFY(std::abs(plot(1)->xAxis->range().lower - (zoomed.lower + seconds)) < 1e-6);

    mouse(QEvent::MouseButtonDblClick, to, Qt::LeftButton);
    // The model's axis still holds the program's range, since zooming and dragging change only the
    // plots.
    QCOMPARE(plot(1)->xAxis->range().lower, fx->form1().get<Chart>("Chart1").bottomAxis().min);
    QCOMPARE(plot(1)->xAxis->range().upper, fx->form1().get<Chart>("Chart1").bottomAxis().max);
    chartsLineUp();
  }

  void thePointerShowsTheValuesUnderIt_data() {
    QTest::addColumn<int>("atSecond");
    QTest::addColumn<QStringList>("lines");
    // Second 62 lies between row 12 (60 s) and row 13 (65 s). Both hold 56.5 with the heater on,
    // so the expected values do not depend on which of the two is taken, while the time shown is
    // the pointer's own.
    QTest::addRow("heater on") << 62 << QStringList{"05.03.2016 14:01:02", "Ist Temp: 56.5 °C", "Soll Temp: 63.0 °C",
                                                     "Heizung: ein"};
    QTest::addRow("heater off") << 152 << QStringList{"05.03.2016 14:02:32", "Ist Temp: 58.5 °C", "Heizung: aus"};
  }
  void thePointerShowsTheValuesUnderIt() {
    QFETCH(int, atSecond);
    QFETCH(QStringList, lines);
    auto* mouse = view->findChild<gui::ChartMouse*>();
    QVERIFY(mouse != nullptr);
    // The extra half second makes up for the cut to a whole pixel: the moment stays within the
    // wanted second as long as a pixel spans no more than half a second.
    const QString shown = mouse->valuesAt(*plot(1), pointAt(momentAt(atSecond) + 0.5));
    for (const QString& line : lines) QVERIFY2(shown.split(QLatin1Char('\n')).contains(line), qPrintable(shown));
    QVERIFY(mouse->valuesAt(*plot(1), QPoint(2, 2)).isEmpty());  // beside the plot area
  }

 private:
  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;
  gui::ChartMouse* mouseOn = nullptr;
};

QTEST_MAIN(ChartMouseTest)
#include "ChartMouseTest.moc"
