// The sheets "Log Auswertung" (the charts of a brew log and their buttons)
// and "Hilfe" (the help page).
#include <string>

#include "core/forms/Declare.h"
#include "core/forms/Form1Parts.h"

namespace treberon::forms {

using namespace declare;

namespace {

// Lays out the log sheet as a stack: the temperature chart on top, four thin load charts below it,
// then a row of buttons. Small helpers build the shared time axis, a temperature line and a load
// strip, so that the charts differ only in names, titles and colours. All series start without
// points, and the hidden grid is there to hold the log. The heights depend on each other, since
// the strips start where the temperature chart ends and the button row has a fixed top.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x008000;
constexpr int kWidth = 769;
constexpr int kTempChartHeight = 316;
constexpr int kStripHeight = 56;

// Used by all five charts of the sheet, so the time format is set in one place. The range 0 to 1
// is just a start value for empty charts.
ChartAxis timeAxis(AxisLabels labels) { return {0, 1, labels, "hh:mm:ss"}; }

ChartSeries line(const char* name, const char* title, std::uint32_t color) {
  return {name, title, SeriesKind::Line, color, {}};
}

// A strip of one load under the temperature chart; the padded titles give
// every legend the same width.
D strip(const char* chart, int index, const char* series, const char* title, std::uint32_t color) {
  // Strip 0 starts at 316 and strip 3 at 316 + 56 * 3 = 484, ending at 540. The left axis runs
  // from -0.05 to 1.05, so a curve at 0 or 1 does not stick to the edge of the plot.
  return D(ControlKind::Chart, chart, "TabSheet2", {0, kTempChartHeight + kStripHeight * index, kWidth, kStripHeight})
      .series({series, title, SeriesKind::Area, color, {}})
      .bottomAxis(timeAxis(AxisLabels::None))
      .leftAxis({-0.05, 1.05, AxisLabels::None, ""});
}

}  // namespace

void declareForm1LogPages(std::vector<ControlDecl>& c) {
  const char* sheet = "TabSheet2";  // "Log Auswertung"
  // Holds the loaded log; never shown.
  c.push_back(stringGrid("StringGrid1", sheet, {0, 0, 200, 100}).hidden());

  c.push_back(chart("Chart1", sheet, {0, 0, kWidth, kTempChartHeight})
                  .series(line("Series1", "Ist Temp", kRed))
                  .series(line("Series2", "Soll Temp", kGreen))
                  .bottomAxis(timeAxis(AxisLabels::Vertical))
                  .leftAxis({0, 1, AxisLabels::Horizontal, "", " °C"}));
  // In the plot's corner, clear of the temperature labels beside it.
  c.push_back(bitBtn("SpeedButton1", "Chart1", {52, 6, 26, 26}).picture("Graphics/Uhr.bmp")
                  .hint("Einschaltzeiten anzeigen"));
  c.push_back(label("Label61", "Chart1", {668, 58, 96, 16}, "Status Rast:").hidden());
  // Ten bars, as many as the rest table has rows. The first stands at 76 and the tenth at 76 + 18
  // * 9 = 238, ending at 252 inside the 316 px of the chart.
  for (int n = 1; n <= 10; ++n) {
    c.push_back(gauge("ProgressBar" + std::to_string(n), "Chart1", {668, 76 + 18 * (n - 1), 94, 14})
                    .range(0, 100, 0).hidden());
  }
  // Series numbers run on from the two in Chart1, so Chart2 carries Series3 and Chart5 carries
  // Series6.
  c.push_back(strip("Chart2", 0, "Series3", "Heizung     ", kGreen));
  c.push_back(strip("Chart3", 1, "Series4", "Rührwerk  ", kGreen));
  c.push_back(strip("Chart4", 2, "Series5", "Pumpe       ", kGreen));
  c.push_back(strip("Chart5", 3, "Series6", "Alarm      ", kRed));

  // 8 px below the last strip. It does not follow from the heights above, so a fifth strip or a
  // taller chart needs a new value here.
  constexpr int y = 548;
  c.push_back(bitBtn("BitBtn12", sheet, {4, y, 112, 30}, "  Log laden  ").picture("Graphics/Glyph-laden.bmp")
                  .hint("Log-Datei laden"));
  c.push_back(bitBtn("BitBtn13", sheet, {120, y, 104, 30}, "Log drucken").hint("Log-Datei drucken"));
  // This button and the next concern a running brew and start disabled.
  c.push_back(button("Button18", sheet, {236, y, 96, 30}, "Aktualisieren").disabled()
                  .hint("Grafik während des Brauprozesses einmalig aktuallisieren."));
  c.push_back(button("Button23", sheet, {336, y, 104, 30}, "AutoUpdate Ein").disabled()
                  .hint("Grafik während des Brauprozesses zyklisch aktuallisieren."));
  // Starts disabled while "Zoom in" starts enabled, so the first step can only be to zoom in.
  c.push_back(button("Button19", sheet, {452, y, 84, 30}, "Zoom out").disabled()
                  .hint("Grafik auf einen Bereich von eine Stunde zoomen."));
  c.push_back(button("Button24", sheet, {540, y, 84, 30}, "Zoom in")
                  .hint("Grafik auf einen Bereich von 30 Minuten zoomen."));
  // The left arrow is BitBtn15 and the right one BitBtn14; the numbers run against the positions.
  c.push_back(bitBtn("BitBtn15", sheet, {636, y, 40, 30}).picture("Graphics/Glyph-zurueck.bmp")
                  .hint("In der gezoomten Grafik nach links scrollen."));
  c.push_back(bitBtn("BitBtn14", sheet, {680, y, 40, 30}).picture("Graphics/Glyph-vor.bmp")
                  .hint("In der gezoomten Grafik nach rechts scrollen."));

  // "Hilfe".
  c.push_back(browser("WebBrowser1", "TabSheet3", {0, 0, kWidth, 589}));
}

}  // namespace treberon::forms
