// The sheets "Log Auswertung" and "Hilfe" as the brewer sees them: the five
// QCustomPlot charts in step with the model, and the help page.
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>
#include <qcustomplot.h>

#include <filesystem>
#include <fstream>

#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"
#include "gui/StepAreaFill.h"

using namespace treberon;

namespace {

// 60 lines from 05.03.2016 14:00:00, 5 s apart; the heater on in rows 10 to 19.
std::string testLog() {
  std::string log;
  // The last row is 295 s after the first, 14:04:55, so the hour can stay fixed in the format.
  for (int i = 0; i < 60; ++i) {
    const int s = 5 * i;
    char line[80];
    // Row 13, for example, is 65 s in: time 14:01:05, heater 1, temperature 55 + 13 / 10 = 56 with
    // ".5" behind it, set value 63. The integer division raises the temperature by one degree
    // every ten rows.
    std::snprintf(line, sizeof line, "05.03.2016;14:%02d:%02d;%d;1;0;0;%d.5;63;\r\n", s / 60, s % 60,
                  i >= 10 && i < 20 ? 1 : 0, 55 + i / 10);
    log += line;
  }
  return log;
}

double momentAt(int seconds) {
  // Chart keys are in seconds, so the milliseconds are divided first; row n of the log lies at
  // momentAt(5 * n).
  return static_cast<double>(LocalDateTime{.year = 2016, .month = 3, .day = 5, .hour = 14}.toCivilMs() / 1000 + seconds);
}

// Empty when the graph draws the series: it starts and ends where the
// series does, and each point of the series lies on it (one of its points,
// or inside a level stretch between two). Else the first point it misses.
QString drawnOtherwise(QCPGraph& graph, const ChartSeries& series) {
  const auto& data = *graph.data();
  // An empty series must leave the graph empty too; the front and back reads below rely on this
  // early return.
  if (series.points.empty()) return data.isEmpty() ? QString() : QStringLiteral("points where the series has none");
  if (data.isEmpty()) return QStringLiteral("no points");
  if (data.constBegin()->key != series.points.front().x || (data.constEnd() - 1)->key != series.points.back().x) {
    return QStringLiteral("another span");
  }
  for (const ChartPoint& p : series.points) {
    // With false, findBegin gives the first point whose key is not below p.x, or the end.
    auto at = data.findBegin(p.x, false);
    bool onIt = false;
    // A step has two points at the same moment, one for each level, so all points with this key
    // are looked at.
    for (; at != data.constEnd() && at->key == p.x; ++at) onIt = onIt || at->value == p.y;
    if (!onIt && at != data.constBegin() && at != data.constEnd()) {
      // The point was left out as part of a level stretch: both neighbours must have its value.
      // With 63 drawn only at 5 s and 290 s, the point at 100 s lies between two 63s and passes.
      onIt = (at - 1)->value == p.y && at->value == p.y;
    }
    if (!onIt) return QStringLiteral("misses (%1, %2)").arg(p.x).arg(p.y);
  }
  return {};
}

}  // namespace

// Runs the real log and help sheets over a made-up log of 60 rows and compares the plots with the
// model's chart series. Expected times come from momentAt, and drawnOtherwise accepts graphs that
// leave out points inside level stretches. Tests that measure pixels or margins first turn to the
// chart page and replot, because the layout is only settled then.
class LogChartsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    std::filesystem::create_directories(fx->dir / "log");
    std::filesystem::create_directories(fx->dir / "Help");
    // The log and the help page are written before the window is shown, so that the program finds
    // them when it starts.
    fx->dir.write("log/Test-Log.log", testLog());
    fx->dir.write("Help/Help.html", "<html><body><h1>Hilfe</h1><p>Log Auswertung und Drucken</p></body></html>");
    QVERIFY(testing::showMainWindow(*fx, view));
  }
  void cleanup() {
    view.reset();
    fx.reset();
  }

  void theTemperatureChartShowsBothLinesOnTheRangesTheProgramSet() {
    auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart1"));
    QVERIFY(plot != nullptr);
    QCOMPARE(plot->graphCount(), 2);
    QCOMPARE(plot->graph(0)->name(), QStringLiteral("Ist Temp"));
    QCOMPARE(plot->graph(0)->pen().color(), QColor(255, 0, 0));
    QCOMPARE(plot->graph(1)->name(), QStringLiteral("Soll Temp"));
    QCOMPARE(plot->graph(1)->pen().color(), QColor(0, 128, 0));
    const Chart& chart = fx->form1().get<Chart>("Chart1");
    // Of rows 0 to 59 the first and the last are not drawn, which leaves 58.
    QCOMPARE(chart.series()[0].points.size(), 58u);  // rows 1 to 58
    QCOMPARE(drawnOtherwise(*plot->graph(0), chart.series()[0]), QString());
    QCOMPARE(drawnOtherwise(*plot->graph(1), chart.series()[1]), QString());
    // The set temperature is 63 in each row, so few points are enough to draw it.
    QVERIFY2(plot->graph(1)->dataCount() < 58, "the level stretches of the set temperature are drawn by their ends");
    QCOMPARE(plot->xAxis->range().lower, momentAt(5));
    // Row 58 × 5 s = 290 s.
    QCOMPARE(plot->xAxis->range().upper, momentAt(290));
    // The range leaves 2 degrees on either side: the lowest drawn value is 55.5 and the highest
    // the set value 63.
    QCOMPARE(plot->yAxis->range().lower, 53.5);
    QCOMPARE(plot->yAxis->range().upper, 65.0);
    QVERIFY(plot->xAxis->tickLabels());
    QCOMPARE(plot->xAxis->tickLabelRotation(), -90.0);
    QCOMPARE(plot->legend->itemCount(), 2);
    QVERIFY(plot->legend->visible());
  }

  void theTemperaturesCarryTheirUnitAndTheOnTimeButtonCoversNoLabel() {
    // The page has to be shown for its layout to have real sizes.
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(1);
    auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart1"));
    // The replot brings axis rectangle and margins up to date before they are measured.
    plot->replot();
    QVector<double> ticks;
    QVector<QString> labels;
    // Asks the axis ticker for the labels it would draw, so the unit is checked on the text
    // itself; the null pointer skips the sub-ticks.
    plot->yAxis->ticker()->generate(plot->yAxis->range(), QLocale::c(), QLatin1Char('g'), 6, ticks, nullptr, &labels);
    QVERIFY(!labels.isEmpty());
    for (const QString& label : labels) QVERIFY2(label.endsWith(QStringLiteral(" °C")), qPrintable(label));
    // The labels stand left of the plot area, in its margin; the button lies inside the area.
    const QRect button = view->widgetFor("SpeedButton1")->geometry();
    QVERIFY2(plot->axisRect()->rect().contains(button), "the on-time button lies in the plot area");
    const QFontMetrics metrics(plot->yAxis->tickLabelFont());
    for (const QString& label : labels) {
      // The text width plus its padding must fit into the margin, which is as wide as the axis
      // rectangle's left edge.
      QVERIFY2(metrics.horizontalAdvance(label) + plot->yAxis->tickLabelPadding() <= plot->axisRect()->left(),
               qPrintable(label + QStringLiteral(" fits beside the axis")));
    }
  }

  void theChartsFollowTheWindowScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addRow("1.0") << 1.0;
    QTest::addRow("1.5") << 1.5;
    QTest::addRow("1.0 again") << 1.0;
  }
  void theChartsFollowTheWindowScale() {
    QFETCH(double, scale);
    // The detour over 1.2 makes the wanted scale a real change in the rows with 1.0 too, so
    // returning to it is tested as well.
    fx->form1().setScale(1.2);
    fx->form1().setScale(scale);
    for (const char* name : {"Chart1", "Chart3", "ChartBrew"}) {
      auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor(name));
      QVERIFY(plot != nullptr);
      // At 1.5 the label font is 11 × 1.5 = 16.5, rounded to 17 pixels; the legend font is 18 and
      // the left margin 72.
      QCOMPARE(plot->yAxis->tickLabelFont().pixelSize(), qRound(11 * scale));
      QCOMPARE(plot->legend->item(0)->font().pixelSize(), qRound(12 * scale));
      QCOMPARE(plot->axisRect()->margins().left(), qRound(48 * scale));
    }
  }

  void theStripsAreFilledStepsWithoutLabelsAndTheirTimeAxesLineUp() {
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(1);
    auto* temperatures = qobject_cast<QCustomPlot*>(view->widgetFor("Chart1"));
    // The trailing blanks belong to the names and are compared with them; Chart2 takes the first
    // title.
    const char* titles[] = {"Heizung     ", "Rührwerk  ", "Kühlung     ", "Alarm      "};
    for (int n = 2; n <= 5; ++n) {
      auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart" + std::to_string(n)));
      QVERIFY(plot != nullptr);
      QCOMPARE(plot->legend->itemCount(), 1);
      // The plottable added first is drawn first within a layer, so index 0 puts the fill beneath
      // the line.
      auto* fill = dynamic_cast<gui::StepAreaFill*>(plot->plottable(0));
      QVERIFY2(fill != nullptr, "the fill lies under the line");
      // The only legend entry belongs to the fill, not to the line above it.
      QCOMPARE(qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(0))->plottable(), fill);
      QCOMPARE(fill->name(), QString::fromUtf8(titles[n - 2]));
      QVERIFY(!plot->xAxis->tickLabels());
      QVERIFY(!plot->yAxis->tickLabels());
      // The states are 0 and 1; the extra 0.05 keeps lines at either level off the edge of the
      // plot area.
      QCOMPARE(plot->yAxis->range().lower, -0.05);
      QCOMPARE(plot->yAxis->range().upper, 1.05);
      QCOMPARE(plot->xAxis->range(), temperatures->xAxis->range());
      const Chart& chart = fx->form1().get<Chart>("Chart" + std::to_string(n));
      // Rows 1 to 58, from the first shown row's moment to the last one's.
      const auto& points = chart.series()[0].points;
      QVERIFY(!points.empty());
      QCOMPARE(points.front().x, momentAt(5));
      QCOMPARE(points.back().x, momentAt(58 * 5));
      QCOMPARE(drawnOtherwise(*plot->graph(0), chart.series()[0]), QString());
    }
    QCOMPARE(qobject_cast<QCustomPlot*>(view->widgetFor("Chart5"))->graph(0)->pen().color(), QColor(255, 0, 0));
    // The fourth load's legend follows its role.
    fx->form1().get<ComboBox>("ComboBox28").select(1);
    auto* fourth = qobject_cast<QCustomPlot*>(view->widgetFor("Chart4"));
    QCOMPARE(fourth->plottable(0)->name(), QStringLiteral("Pumpe       "));
    // Same width, same margins: the plot areas share their left and right edges.
    QTRY_VERIFY(temperatures->axisRect()->rect().width() > 0);
    for (int n = 2; n <= 5; ++n) {
      auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart" + std::to_string(n)));
      // An immediate replot settles the layout now; a queued one would leave old edges to compare.
      plot->replot(QCustomPlot::rpImmediateRefresh);
      temperatures->replot(QCustomPlot::rpImmediateRefresh);
      QCOMPARE(plot->axisRect()->rect().left(), temperatures->axisRect()->rect().left());
      QCOMPARE(plot->axisRect()->rect().right(), temperatures->axisRect()->rect().right());
    }
  }

  void theHeaterStripIsGreenWhereTheHeaterWasOn() {
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(1);
    auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart2"));
    plot->replot(QCustomPlot::rpImmediateRefresh);
    const QImage image = plot->toPixmap().toImage();
    const auto greenAt = [&](double moment) {
      // Turns the moment into a pixel column; this works on the image because toPixmap renders at
      // the widget's size by default.
      const int x = static_cast<int>(plot->xAxis->coordToPixel(moment));
      int green = 0;
      for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        // Counts pixels where green clearly dominates, so white background and grey grid lines are
        // left out.
        if (c.green() > 100 && c.red() < 60 && c.blue() < 60) ++green;
      }
      return green;
    };
    // 70 s is row 14, within the heated rows; 200 s is row 40, well after them.
    QVERIFY2(greenAt(momentAt(70)) > plot->axisRect()->rect().height() / 2, "on from row 10 to 19");
    QVERIFY2(greenAt(momentAt(200)) < 4, "off afterwards: only the line at 0");
  }

  // The legend draws the descenders whole: the "g" of "Heizung" and
  // "Kühlung" reaches as far below the baseline as the font's descent.
  void legendTextsKeepTheirDescenders() {
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(1);
    for (const char* name : {"Chart2", "Chart4"}) {
      auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor(name));
      plot->replot(QCustomPlot::rpImmediateRefresh);
      const QImage image = plot->toPixmap().toImage();
      QCPAbstractLegendItem* item = plot->legend->item(0);
      const QFontMetrics fm(item->font());
      // The text starts to the right of the icon and its padding; without the shift the icon's own
      // dark pixels would count as ink.
      const QRect text = item->rect().adjusted(plot->legend->iconSize().width() + plot->legend->iconTextPadding(), 0, 0, 0);
      // Stays -1 if no dark pixel is found, which then fails the check below.
      int lowestInk = -1;
      // Searches down to the outer rectangle, since a descender may reach below the item's inner
      // one. Rows are scanned from the top, so the last hit is the lowest.
      for (int y = text.top(); y <= item->outerRect().bottom(); ++y) {
        for (int x = text.left(); x < text.right(); ++x) {
          if (qGray(image.pixel(x, y)) < 128) lowestInk = y;
        }
      }
      const int baseline = text.top() + fm.ascent();
      // One pixel less than the full descent is accepted.
      QVERIFY2(lowestInk >= baseline + fm.descent() - 1,
               qPrintable(QStringLiteral("%1: ink ends %2 px below the baseline").arg(QLatin1String(name)).arg(lowestInk - baseline)));
    }
  }

  void zoomingRedrawsTheWidgets() {
    // One click narrows the view to rows 15 to 44, which is 30 of the 60 rows with 15 cut off at
    // either end.
    fx->form1().get<Button>("Button24").click();
    auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart3"));
    QCOMPARE(plot->xAxis->range().lower, momentAt(15 * 5));
    const Chart& chart = fx->form1().get<Chart>("Chart3");
    const auto& points = chart.series()[0].points;  // rows 15 to 44
    QVERIFY(!points.empty());
    QCOMPARE(points.front().x, momentAt(15 * 5));
    QCOMPARE(points.back().x, momentAt(44 * 5));
    QCOMPARE(drawnOtherwise(*plot->graph(0), chart.series()[0]), QString());
    // The button is enabled once the charts are zoomed.
    QVERIFY(view->widgetFor("BitBtn14")->isEnabled());
  }

  void theHiddenTableIsNotFilledAndTheHelpPageIsShown() {
    auto* grid = qobject_cast<QTableWidget*>(view->widgetFor("StringGrid1"));
    QVERIFY(grid != nullptr);
    QVERIFY(!grid->isVisible());
    // The table stays without rows while it is hidden, although the log behind it is loaded.
    QCOMPARE(grid->rowCount(), 0);
    auto* help = qobject_cast<QTextBrowser*>(view->widgetFor("WebBrowser1"));
    QVERIFY(help != nullptr);
    QVERIFY(help->toPlainText().contains(QStringLiteral("Log Auswertung und Drucken")));

    fx->dir.write("Help/Help.html", "<html><body>Neu geschrieben</body></html>");
    // Selecting the sheet through the model makes the program refresh the page, so the new text on
    // disk must appear.
    fx->form1().get<PageControl>("PageControl1").selectPage("TabSheet3");
    QVERIFY2(help->toPlainText().contains(QStringLiteral("Neu geschrieben")), "read afresh on every refresh");

    std::filesystem::remove(fx->dir / "Help/Help.html");
    // The handler is called directly, as the sheet is already active; a missing file gives a
    // message in place of the page.
    fx->program->logging().viewer().PageControl1Change();
    QVERIFY(help->toPlainText().contains(QStringLiteral("ist nicht vorhanden")));
    fx->dir.write("Help/Help.html", "<html><body>Wieder da</body></html>");
    // The missing file leaves no lasting state: once it is back, the next refresh shows it.
    fx->program->logging().viewer().PageControl1Change();
    QVERIFY(help->toPlainText().contains(QStringLiteral("Wieder da")));
  }

 private:
  // Declared before the view, so it outlives the window that renders its form.
  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;
};

QTEST_MAIN(LogChartsViewTest)
#include "LogChartsViewTest.moc"
