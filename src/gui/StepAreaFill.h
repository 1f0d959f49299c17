#pragma once
// The filled area under a step line (the load strips), drawn as one
// rectangle per run of equal value. A polygon fill of a day's pulsing
// heater takes Qt some 35 ms per strip; these rectangles a fraction of one.
// Runs closer than a pixel merge, and a run narrower than a pixel still
// shows as one pixel.
#include <qcustomplot.h>

#include <vector>

#include "core/ChartData.h"

namespace treberon::gui {

class StepAreaFill : public QCPAbstractPlottable {
 public:
  StepAreaFill(QCPAxis* keyAxis, QCPAxis* valueAxis, int seriesIndex);

  int seriesIndex() const { return seriesIndex_; }
  void setPoints(const std::vector<ChartPoint>& points);

  double selectTest(const QPointF& pos, bool onlySelectable, QVariant* details = nullptr) const override;
  QCPRange getKeyRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
  QCPRange getValueRange(bool& foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                         const QCPRange& inKeyRange = QCPRange()) const override;

 protected:
  void draw(QCPPainter* painter) override;
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override;

 private:
  // A horizontal run [from, to) at a value other than 0.
  struct Run {
    double from;
    double to;
    double value;
  };
  std::vector<Run> runs_;
  bool inOrder_ = true;  // false after a clock was set back
  int seriesIndex_;
};

}  // namespace treberon::gui
