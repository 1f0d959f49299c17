#include "gui/ChartPlot.h"

#include <qcustomplot.h>

#include <algorithm>
#include <utility>

#include "core/Controls.h"
#include "gui/StepAreaFill.h"

namespace treberon::gui {
namespace {

// Fixed margins of the plot area, the same for every chart.
// Room for "100 °C" beside the axis.
constexpr int kMarginLeft = 48;
constexpr int kMarginRight = 6;
constexpr int kMarginTop = 4;
constexpr int kLegendWidth = 118;
// Pixel sizes, so that a chart drawn onto a printer looks as on screen.
constexpr int kTickFontPx = 11;
constexpr int kLegendFontPx = 12;
const QMargins kLegendItemMargins(0, 0, 0, 3);

QColor colour(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QFont pixelFont(const QFont& base, int px) {
  QFont f = base;
  f.setPixelSize(px);
  return f;
}

int bottomMargin(AxisLabels labels) {
  switch (labels) {
    case AxisLabels::None: return 4;
    case AxisLabels::Horizontal: return 22;
    case AxisLabels::Vertical: return 58;
  }
  return 4;
}

// Numbers with their unit.
class UnitTicker : public QCPAxisTicker {
 public:
  explicit UnitTicker(QString unit) : unit_(std::move(unit)) {}

 protected:
  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
    return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision) + unit_;
  }

 private:
  QString unit_;
};

void setUpAxis(QCPAxis& axis, const ChartAxis& model, const QFont& font) {
  axis.setTickLabelFont(font);
  axis.setTickLabels(model.labels != AxisLabels::None);
  // Read from bottom to top.
  axis.setTickLabelRotation(model.labels == AxisLabels::Vertical ? -90 : 0);
  if (!model.timeFormat.empty()) {
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat(QString::fromStdString(model.timeFormat));
    // The moments are civil clock seconds; shown as they are, in no time zone.
    ticker->setDateTimeSpec(Qt::UTC);
    axis.setTicker(ticker);
  } else if (!model.unit.empty()) {
    axis.setTicker(QSharedPointer<UnitTicker>::create(QString::fromStdString(model.unit)));
  }
}

void putLegendAtTheRight(QCustomPlot& plot) {
  auto* side = new QCPLayoutGrid;
  plot.plotLayout()->addElement(0, 1, side);
  plot.plotLayout()->setColumnStretchFactor(1, 0.001);
  plot.axisRect()->insetLayout()->take(plot.legend);
  side->addElement(0, 0, plot.legend);
  side->addElement(1, 0, new QCPLayoutElement(&plot));
  side->setRowStretchFactor(0, 0.001);
  side->setMinimumSize(kLegendWidth, 0);
  side->setMaximumSize(kLegendWidth, QWIDGETSIZE_MAX);
  side->setMargins(QMargins(0, kMarginTop, 4, 0));
}

void setUpChartPlot(QCustomPlot& plot, const Chart& chart) {
  const QFont tickFont = pixelFont(plot.font(), kTickFontPx);
  setUpAxis(*plot.xAxis, chart.bottomAxis(), tickFont);
  setUpAxis(*plot.yAxis, chart.leftAxis(), tickFont);
  plot.axisRect()->setAutoMargins(QCP::msNone);
  plot.axisRect()->setMargins(QMargins(kMarginLeft, kMarginTop, kMarginRight, bottomMargin(chart.bottomAxis().labels)));
  const auto& series = chart.series();
  for (int i = 0; i < static_cast<int>(series.size()); ++i) {
    const ChartSeries& s = series[static_cast<std::size_t>(i)];
    if (s.kind == SeriesKind::Area) {
      // The fill lies under the line and stands for it in the legend.
      auto* fill = new StepAreaFill(plot.xAxis, plot.yAxis, i);
      fill->setName(QString::fromStdString(s.title));
      fill->setBrush(colour(s.color));
    }
    QCPGraph* graph = plot.addGraph();
    graph->setName(QString::fromStdString(s.title));
    // Width 1: Qt strokes wider lines of thousands of points slowly.
    graph->setPen(QPen(colour(s.color), 1));
    switch (s.kind) {
      case SeriesKind::Line: break;
      case SeriesKind::Area: graph->removeFromLegend(); break;
    }
  }
  plot.legend->setVisible(chart.legend());
  plot.legend->setFont(pixelFont(plot.font(), kLegendFontPx));
  plot.legend->setRowSpacing(0);
  plot.legend->setIconSize(16, 9);
  // An item clips its drawing to its own box, which ends at the font's
  // descent; room below keeps the "g" of "Heizung" and "Kühlung" whole.
  for (int i = 0; i < plot.legend->itemCount(); ++i) plot.legend->item(i)->setMargins(kLegendItemMargins);
  putLegendAtTheRight(plot);
}

int scaledPx(int px, double scale) { return std::max(1, static_cast<int>(px * scale + 0.5)); }

}  // namespace

void setChartScale(QCustomPlot& plot, const Chart& chart, double scale) {
  const QFont tickFont = pixelFont(plot.font(), scaledPx(kTickFontPx, scale));
  plot.xAxis->setTickLabelFont(tickFont);
  plot.yAxis->setTickLabelFont(tickFont);
  plot.legend->setFont(pixelFont(plot.font(), scaledPx(kLegendFontPx, scale)));
  for (int i = 0; i < plot.legend->itemCount(); ++i) plot.legend->item(i)->setFont(plot.legend->font());
  plot.axisRect()->setMargins(QMargins(scaledPx(kMarginLeft, scale), scaledPx(kMarginTop, scale),
                                       scaledPx(kMarginRight, scale),
                                       scaledPx(bottomMargin(chart.bottomAxis().labels), scale)));
  if (auto* side = qobject_cast<QCPLayoutGrid*>(plot.plotLayout()->element(0, 1))) {
    side->setMinimumSize(scaledPx(kLegendWidth, scale), 0);
    side->setMaximumSize(scaledPx(kLegendWidth, scale), QWIDGETSIZE_MAX);
  }
  plot.replot(QCustomPlot::rpQueuedReplot);
}

QCustomPlot* createChartPlot(const Chart& chart, QWidget* parent) {
  auto* plot = new QCustomPlot(parent);
  setUpChartPlot(*plot, chart);
  return plot;
}

namespace {

QVector<QCPGraphData> drawnPoints(const std::vector<ChartPoint>& points, bool& sorted) {
  // Steps put two points at one moment; their order is kept when the moments never go back.
  sorted = std::is_sorted(points.begin(), points.end(), [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
  QVector<QCPGraphData> data;
  data.reserve(static_cast<qsizetype>(points.size()));
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ChartPoint& p = points[i];
    // A point inside a level stretch draws nothing its neighbours do not:
    // left out, a strip of a week's log hands over a few thousand points
    // where its rows would give a hundred thousand (sorted points only).
    if (sorted && i > 0 && i + 1 < n && points[i - 1].y == p.y && points[i + 1].y == p.y) continue;
    data.append(QCPGraphData(p.x, p.y));
  }
  // The graph keeps this buffer: only what it holds, not room for every point.
  data.squeeze();
  return data;
}

}  // namespace

void showChartSeries(QCustomPlot& plot, const Chart& chart) {
  const auto& series = chart.series();
  for (int i = 0; i < plot.graphCount() && i < static_cast<int>(series.size()); ++i) {
    bool sorted = true;
    const QVector<QCPGraphData> data = drawnPoints(series[static_cast<std::size_t>(i)].points, sorted);
    plot.graph(i)->data()->set(data, sorted);
    plot.graph(i)->setName(QString::fromStdString(series[static_cast<std::size_t>(i)].title));
  }
  for (int i = 0; i < plot.plottableCount(); ++i) {
    if (auto* fill = dynamic_cast<StepAreaFill*>(plot.plottable(i))) {
      const ChartSeries& s = series.at(static_cast<std::size_t>(fill->seriesIndex()));
      fill->setPoints(s.points);
      fill->setName(QString::fromStdString(s.title));
    }
  }
  plot.replot(QCustomPlot::rpQueuedReplot);
}

void showChartAxes(QCustomPlot& plot, const Chart& chart) {
  plot.xAxis->setRange(chart.bottomAxis().min, chart.bottomAxis().max);
  plot.yAxis->setRange(chart.leftAxis().min, chart.leftAxis().max);
  plot.replot(QCustomPlot::rpQueuedReplot);
}

void renderChart(QCPPainter& painter, const Chart& chart, const QRect& target) {
  const Rect& shown = chart.geometry();
  if (shown.width <= 0 || shown.height <= 0) return;
  QCustomPlot plot;
  plot.resize(shown.width, shown.height);
  setUpChartPlot(plot, chart);
  showChartSeries(plot, chart);
  showChartAxes(plot, chart);
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(static_cast<double>(target.width()) / shown.width, static_cast<double>(target.height()) / shown.height);
  plot.toPainter(&painter, shown.width, shown.height);
  painter.restore();
}

}  // namespace treberon::gui
