#pragma once
// The log viewer's charts by mouse: the wheel zooms the time axis about
// the pointer, dragging moves it, and the pointer shows the values under
// it. The charts move together, so that their time axes stay in line; a
// double click shows again what the program set. A view of the drawn
// points only: the model's ranges stay as the program set them.
#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QCustomPlot;

namespace treberon {
class Chart;
}

namespace treberon::gui {

class ChartMouse : public QObject {
  Q_OBJECT
 public:
  struct Member {
    QCustomPlot* plot;
    const Chart* model;
  };
  // The first member's chart is the one whose values the pointer shows
  // in full; the others name their series when on.
  explicit ChartMouse(std::vector<Member> charts, QObject* parent = nullptr);
  // One more chart, after those it has.
  void add(Member chart);

  // One wheel step in, as a share of the span that is kept.
  static constexpr double kZoomStep = 0.8;
  // The narrowest span zoomed to, in seconds.
  static constexpr double kLeastSpan = 60;

  // What the pointer over `plot` at `pos` shows: the moment and the values there.
  QString valuesAt(const QCustomPlot& plot, QPoint pos) const;
  void zoom(double steps, double aboutX);
  void moveBy(double seconds);
  void showAsSet();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setSpan(double lower, double upper);
  QCustomPlot* plotOf(QObject* watched) const;

  std::vector<Member> charts_;
  std::optional<QPoint> dragFrom_;
};

class FormView;
// The mouse for the named charts of a window, living as long as the window.
// A chart on a page not built yet joins when its page is built.
ChartMouse* attachChartMouse(FormView& view, const std::vector<std::string>& charts);

}  // namespace treberon::gui
