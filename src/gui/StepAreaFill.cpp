/*
 * Fills the area between a step line and zero with rectangles. setPoints() condenses the samples
 * into runs and notes whether they lie in ascending order. draw() relies on that note: it finds
 * the first shown run by binary search, or looks at each run when the order is broken. The axis
 * ranges come from the same runs, and a replot after setPoints() is left to the caller.
 */
#include "gui/StepAreaFill.h"

#include <algorithm>
#include <cmath>

namespace treberon::gui {

StepAreaFill::StepAreaFill(QCPAxis* keyAxis, QCPAxis* valueAxis, int seriesIndex)
    : QCPAbstractPlottable(keyAxis, valueAxis), seriesIndex_(seriesIndex) {
  setPen(Qt::NoPen);
}

void StepAreaFill::setPoints(const std::vector<ChartPoint>& points) {
  runs_.clear();
  inOrder_ = true;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const ChartPoint& a = points[i - 1];
    const ChartPoint& b = points[i];
    // Vertical steps enclose nothing; a clock set back draws nothing either.
    if (b.x <= a.x || a.y == 0) continue;
    // A slope between two samples is filled at its lower value.
    if (!runs_.empty() && a.x < runs_.back().from) inOrder_ = false;
    // The value nearer to zero wins: 40 and 60 give 40, -30 and -10 give -10.
    const double value = std::fabs(a.y) < std::fabs(b.y) ? a.y : b.y;
    // A run that goes on where the last one ended, at its value, lengthens it.
    if (!runs_.empty() && runs_.back().to == a.x && runs_.back().value == value) {
      runs_.back().to = b.x;
      continue;
    }
    runs_.push_back({a.x, b.x, value});
  }
  runs_.shrink_to_fit();
}

void StepAreaFill::draw(QCPPainter* painter) {
  QCPAxis* key = mKeyAxis.data();
  QCPAxis* value = mValueAxis.data();
  // The axis pointers are guarded ones and turn null when an axis is deleted.
  if (key == nullptr || value == nullptr || runs_.empty()) return;
  const QCPRange shown = key->range();
  const double zero = value->coordToPixel(0);
  // The first run that ends inside the shown range.
  auto run = inOrder_ ? std::lower_bound(runs_.begin(), runs_.end(), shown.lower,
                                         [](const Run& r, double x) { return r.to < x; })
                      : runs_.begin();
  // The rectangle not painted yet, which the next runs may still lengthen.
  QRectF pending;
  double pendingValue = 0;
  const auto flush = [&] {
    if (!pending.isNull()) painter->fillRect(pending, mBrush);
    pending = QRectF();
  };
  for (; run != runs_.end(); ++run) {
    if (run->from > shown.upper || run->to < shown.lower) {
      // In ascending order nothing after this run can be in range. Out of order, a later one still
      // can.
      if (inOrder_) break;
      continue;
    }
    const double left = key->coordToPixel(run->from);
    const double right = std::max(key->coordToPixel(run->to), left + 1);
    const double top = value->coordToPixel(run->value);
    // Sorted by pixel, so that a value below zero gives a proper rectangle too.
    const QRectF rect(QPointF(left, std::min(top, zero)), QPointF(right, std::max(top, zero)));
    // With the pending rectangle ending at pixel 100, an equal run starting at 100.6 joins it,
    // while one starting at 102 begins a new one.
    if (!pending.isNull() && run->value == pendingValue && left <= pending.right() + 1) {
      pending.setRight(std::max(pending.right(), right));
    } else {
      flush();
      pending = rect;
      pendingValue = run->value;
    }
  }
  // The last rectangle is still waiting when the loop ends.
  flush();
}

void StepAreaFill::drawLegendIcon(QCPPainter* painter, const QRectF& rect) const {
  painter->fillRect(rect.adjusted(0, rect.height() * 0.25, 0, -rect.height() * 0.25), mBrush);
}

// A negative distance tells QCustomPlot that the area cannot be hit by a click.
double StepAreaFill::selectTest(const QPointF&, bool, QVariant*) const { return -1; }

QCPRange StepAreaFill::getKeyRange(bool& foundRange, QCP::SignDomain) const {
  foundRange = !runs_.empty();
  return foundRange ? QCPRange(runs_.front().from, runs_.back().to) : QCPRange();
}

QCPRange StepAreaFill::getValueRange(bool& foundRange, QCP::SignDomain, const QCPRange&) const {
  foundRange = !runs_.empty();
  if (!foundRange) return {};
  // Starting from zero keeps the base line in the range: runs at 40 and 70 give 0 to 70.
  QCPRange range(0, 0);
  for (const Run& r : runs_) range.expand(r.value);
  return range;
}

}  // namespace treberon::gui
