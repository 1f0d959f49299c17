// Zoom and scroll of the shown range, case by case.
#include <gtest/gtest.h>

#include "logging/ViewRange.h"

namespace treberon {
namespace {

enum class Step { ZoomIn, ZoomOut, ScrollRight, ScrollLeft };

struct Case {
  const char* what;
  Step step;
  ViewRange from;
  int rows;
  ViewRange to;
  ViewButtons buttons;
  bool redraw = true;
};

// The return after the switch is reached only by a value outside the enum.
ViewStep run(Step step, ViewRange from, int rows) {
  switch (step) {
    case Step::ZoomIn: return zoomIn(from, rows);
    case Step::ZoomOut: return zoomOut(from, rows);
    case Step::ScrollRight: return scrollRight(from, rows);
    case Step::ScrollLeft: return scrollLeft(from, rows);
  }
  return {};
}

// An empty optional stands for a button the step says nothing about, which differs from switching
// it off.
constexpr std::optional<bool> on = true;
constexpr std::optional<bool> off = false;
constexpr std::optional<bool> same = std::nullopt;

ViewButtons buttons(std::optional<bool> zoomOut, std::optional<bool> zoomIn, std::optional<bool> left,
                    std::optional<bool> right) {
  return {zoomOut, zoomIn, left, right};
}

// Zooming in takes a quarter of the span off each end, zooming out adds half of it, and scrolling
// moves by half and keeps the span. A range pushed over one border is shifted back, not just cut.
// From 70 to 98, half is 14, giving 56 to 112; the end may be 99 at most, so both move down 13 to
// 43 and 99.
TEST(ViewRange, ZoomAndScrollAsTheFiguresSay) {
  const Case cases[] = {
      {"zoom in 98: c = 24 (24.5 to even)", Step::ZoomIn, {1, 99}, 100, {25, 75}, buttons(on, same, on, on)},
      {"zoom in 50: c = 12 (12.5 to even)", Step::ZoomIn, {25, 75}, 100, {37, 63}, buttons(on, same, on, on)},
      {"zoom in 26: c = 6, span 14 < 20", Step::ZoomIn, {37, 63}, 100, {43, 57}, buttons(on, off, on, on)},
      {"zoom in 20 does nothing", Step::ZoomIn, {40, 60}, 100, {40, 60}, {}, false},
      {"zoom out 14: c = 7", Step::ZoomOut, {43, 57}, 100, {36, 64}, buttons(same, on, on, on)},
      {"zoom out past the start", Step::ZoomOut, {5, 35}, 100, {1, 60}, buttons(same, on, off, on)},
      {"zoom out past the end", Step::ZoomOut, {70, 98}, 100, {43, 99}, buttons(same, on, on, off)},
      {"zoom out to the whole log", Step::ZoomOut, {2, 90}, 100, {1, 99}, buttons(off, on, off, off)},
      {"zoom out small, to the whole", Step::ZoomOut, {3, 10}, 12, {1, 11}, buttons(off, same, off, off)},
      {"zoom out of the whole does nothing", Step::ZoomOut, {1, 99}, 100, {1, 99}, {}, false},
      {"scroll right past the end", Step::ScrollRight, {25, 75}, 100, {49, 99}, buttons(same, same, on, off)},
      {"scroll right", Step::ScrollRight, {10, 30}, 100, {20, 40}, buttons(same, same, on, same)},
      {"scroll left", Step::ScrollLeft, {49, 99}, 100, {24, 74}, buttons(same, same, same, on)},
      {"scroll left past the start", Step::ScrollLeft, {10, 40}, 100, {1, 31}, buttons(same, same, off, on)},
      {"an empty log does not move", Step::ScrollRight, {1, 0}, 1, {1, 0}, buttons(same, same, off, off)},
  };
  for (const Case& c : cases) {
    const ViewStep step = run(c.step, c.from, c.rows);
    EXPECT_EQ(step.range, c.to) << c.what << ": " << step.range.first << ".." << step.range.end;
    EXPECT_EQ(step.buttons, c.buttons) << c.what;
    EXPECT_EQ(step.redraw, c.redraw) << c.what;
  }
}

// With a single row the end lies before the first row, which is how an empty range looks.
TEST(ViewRange, TheWholeLogLeavesOutTheFirstAndTheLastLine) {
  EXPECT_EQ(wholeLog(100), (ViewRange{1, 99}));
  EXPECT_EQ(wholeLog(1), (ViewRange{1, 0}));
}

// The spans run 17279, 8639, 4319 and so on down to 33 and 17, ten steps in all. The loop needs
// the redraw flag to turn false once zooming in has no effect, or it would not end.
TEST(ViewRange, ZoomingInAndOutAgainComesBackToTheWholeLog) {
  ViewRange r = wholeLog(17281);
  int steps = 0;
  while (zoomIn(r, 17281).redraw) {
    r = zoomIn(r, 17281).range;
    ++steps;
  }
  EXPECT_GT(steps, 5);
  EXPECT_LE(r.end - r.first, 20);
  // Rounding can make zooming out widen by less than zooming in narrowed, so two more steps are
  // allowed. Surplus steps do no harm, since zooming out of the whole log changes nothing.
  for (int i = 0; i < steps + 2; ++i) r = zoomOut(r, 17281).range;
  EXPECT_EQ(r, wholeLog(17281));
}

}  // namespace
}  // namespace treberon
