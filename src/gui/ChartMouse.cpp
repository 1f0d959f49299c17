/*
 * Turns mouse events on a group of charts into zooming, moving and value tips. An event filter on
 * each plot finds the plot concerned, and zoom and moveBy work out a new time span from the first
 * chart and set it on all of them, which keeps them in line. The order of joining matters: the
 * first chart gives the range and the full values, later ones only on or off.
 */
#include "gui/ChartMouse.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Controls.h"
#include "gui/ChartPlot.h"
#include "gui/FormView.h"

namespace treberon::gui {
namespace {

// The value of a graph at a moment: its last point at or before it.
std::optional<double> valueAt(const QCPGraph& graph, double x) {
  const auto data = graph.data();
  if (data->isEmpty()) return std::nullopt;
  // Finds the first point after x, so one step back is the last at or before it. With points at 10
  // and 20, x = 15 gives the one at 10; of two points at one moment the later counts.
  auto it = data->findEnd(x, false);
  if (it == data->constBegin()) return std::nullopt;
  --it;
  // NaN marks a gap in the line, so there is no value to show.
  if (std::isnan(it->value)) return std::nullopt;
  return it->value;
}

QString number(double value) { return QString::number(value, 'f', 1); }

}  // namespace

ChartMouse::ChartMouse(std::vector<Member> charts, QObject* parent) : QObject(parent) {
  for (const Member& m : charts) add(m);
}

void ChartMouse::add(Member chart) {
  charts_.push_back(chart);
  chart.plot->installEventFilter(this);
  // Without tracking, Qt reports moves only while a button is down, and no values would show on
  // mere pointing.
  chart.plot->setMouseTracking(true);
}

QCustomPlot* ChartMouse::plotOf(QObject* watched) const {
  for (const Member& m : charts_) {
    if (m.plot == watched) return m.plot;
  }
  return nullptr;
}

void ChartMouse::setSpan(double lower, double upper) {
  for (const Member& m : charts_) {
    m.plot->xAxis->setRange(lower, upper);
    // Queued, so several changes within one pass of the event loop cost one drawing.
    m.plot->replot(QCustomPlot::rpQueuedReplot);
  }
}

void ChartMouse::zoom(double steps, double aboutX) {
  if (charts_.empty()) return;
  const QCPRange now = charts_.front().plot->xAxis->range();
  // One step in gives 0.8, one step out 1 / 0.8 = 1.25; parts of a step work too.
  const double factor = std::pow(kZoomStep, steps);
  const double span = std::max(kLeastSpan, now.size() * factor);
  // The moment under the pointer stays where it is.
  const double share = now.size() > 0 ? (aboutX - now.lower) / now.size() : 0.5;
  // Range 0 to 1000, pointer at 250, one step in: share 0.25, span 800, new range 50 to 850. 250
  // is still a quarter of the way along.
  const double lower = aboutX - share * span;
  setSpan(lower, lower + span);
}

void ChartMouse::moveBy(double seconds) {
  if (charts_.empty()) return;
  const QCPRange now = charts_.front().plot->xAxis->range();
  setSpan(now.lower + seconds, now.upper + seconds);
}

void ChartMouse::showAsSet() {
  for (const Member& m : charts_) showChartAxes(*m.plot, *m.model);
}

QString ChartMouse::valuesAt(const QCustomPlot& plot, QPoint pos) const {
  // Outside the plot area the text is empty, which makes the filter hide the tip.
  if (!plot.axisRect()->rect().contains(pos)) return {};
  const double x = plot.xAxis->pixelToCoord(pos.x());
  // The moments are civil clock seconds, shown in no time zone.
  QString text = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(x)), Qt::UTC)
                     .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
  // Needs at least one chart; the filter calls this only after plotOf has found one.
  const Member& main = charts_.front();
  for (int i = 0; i < main.plot->graphCount(); ++i) {
    if (const auto v = valueAt(*main.plot->graph(i), x)) {
      const std::string& unit = main.model->leftAxis().unit;
      text += QStringLiteral("\n") + main.plot->graph(i)->name().trimmed() + QStringLiteral(": ") + number(*v) +
              QString::fromStdString(unit);
    }
  }
  for (std::size_t c = 1; c < charts_.size(); ++c) {
    const QCustomPlot& strip = *charts_[c].plot;
    for (int i = 0; i < strip.graphCount(); ++i) {
      const auto v = valueAt(*strip.graph(i), x);
      if (!v) continue;
      text += QStringLiteral("\n") + strip.graph(i)->name().trimmed() +
              (*v > 0.5 ? QStringLiteral(": ein") : QStringLiteral(": aus"));
    }
  }
  return text;
}

bool ChartMouse::eventFilter(QObject* watched, QEvent* event) {
  QCustomPlot* plot = plotOf(watched);
  if (plot == nullptr) return QObject::eventFilter(watched, event);
  // QEvent::Type has hundreds of values: the few this filter takes are asked for.
  const QEvent::Type type = event->type();
  if (type == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Qt counts 120 for one notch of a common wheel; finer devices send less, so 30 becomes a
    // quarter step.
    const double steps = wheel->angleDelta().y() / 120.0;
    if (steps != 0) {
      zoom(steps, plot->xAxis->pixelToCoord(wheel->position().x()));
      return true;
    }
  } else if (type == QEvent::MouseButtonPress) {
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton) dragFrom_ = press->position().toPoint();
  } else if (type == QEvent::MouseMove) {
    auto* move = static_cast<QMouseEvent*>(event);
    const QPoint at = move->position().toPoint();
    if (dragFrom_ && (move->buttons() & Qt::LeftButton)) {
      // Dragging right gives a negative difference, so the span moves to earlier times and the
      // drawing follows the pointer.
      moveBy(plot->xAxis->pixelToCoord(dragFrom_->x()) - plot->xAxis->pixelToCoord(at.x()));
      // The axis has just moved, so the next move must be measured from here; keeping the old
      // start would add the same way again.
      dragFrom_ = at;
      return true;
    }
    const QString values = valuesAt(*plot, at);
    if (values.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(move->globalPosition().toPoint(), values, plot);
    }
  } else if (type == QEvent::MouseButtonRelease) {
    dragFrom_.reset();
  } else if (type == QEvent::MouseButtonDblClick) {
    showAsSet();
  }
  return QObject::eventFilter(watched, event);
}

ChartMouse* attachChartMouse(FormView& view, const std::vector<std::string>& charts) {
  // Starts without charts; the view as parent deletes it.
  auto* mouse = new ChartMouse({}, &view);
  for (const std::string& name : charts) {
    const auto* model = dynamic_cast<const Chart*>(view.form().find(name));
    // A name that is unknown or no chart is passed over, and the rest still join.
    if (model == nullptr) continue;
    // The charts of one page are built together, in the order asked for here.
    view.whenBuilt(name, [mouse, model](QWidget& widget) {
      if (auto* plot = qobject_cast<QCustomPlot*>(&widget)) mouse->add({plot, model});
    });
  }
  return mouse;
}

}  // namespace treberon::gui
