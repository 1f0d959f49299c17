#pragma once
// A chart of the control model drawn by QCustomPlot: its series with their
// legend titles and colours, the axis ranges the program set (nothing
// scales by itself), and the legend in a fixed column at the right, so that
// charts stacked at the same width have time axes that line up.
class QCustomPlot;
class QCPPainter;
class QRect;
class QWidget;

namespace treberon {
class Chart;
}

namespace treberon::gui {

QCustomPlot* createChartPlot(const Chart& chart, QWidget* parent);
// The graphs get the series' points, less those inside a level stretch
// (equal values before and after: the line is the same without them).
void showChartSeries(QCustomPlot& plot, const Chart& chart);
void showChartAxes(QCustomPlot& plot, const Chart& chart);
// Labels, legend and margins at the window scale (1.0 as declared).
void setChartScale(QCustomPlot& plot, const Chart& chart, double scale);

// Draws the chart as it is shown on screen, stretched into `target`.
void renderChart(QCPPainter& painter, const Chart& chart, const QRect& target);

}  // namespace treberon::gui
