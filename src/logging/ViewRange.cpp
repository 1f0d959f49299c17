/*
 * Moves the charted window over the log table by arithmetic on row numbers. Each step returns the
 * new range with the button changes and a redraw flag and keeps no state, so the caller must store
 * the result. The end is exclusive and goes no further than rowCount - 1.
 */
#include "logging/ViewRange.h"

#include "core/Numbers.h"

namespace treberon {
namespace {

int half(int span) { return static_cast<int>(numbers::roundHalfEven(static_cast<Real>(span) / 2)); }
int quarter(int span) { return static_cast<int>(numbers::roundHalfEven(static_cast<Real>(span) / 4)); }

}  // namespace

ViewRange wholeLog(int rowCount) { return {1, rowCount - 1}; }

ViewStep zoomOut(ViewRange r, int rowCount) {
  const int last = rowCount - 1;
  if (r.first <= 1 && r.end >= last) return {r, {}, false};
  const int c = half(r.end - r.first);
  r.first -= c;
  r.end += c;
  // With 101 rows, 5 to 45 widens to -15 and 65, then shifts to 1 and 80.
  if (r.first < 1) {
    r.end -= r.first;  // the end moves right by as many rows as the start lies at or below 0
    r.first = 1;
  }
  if (r.end > last) {
    r.first -= r.end - last;
    r.end = last;
    if (r.first < 1) r.first = 1;
  }
  ViewButtons b;
  if (r.end - r.first > kMinZoomRows) b.zoomIn = true;
  if (r.first == 1 && r.end == last) b.zoomOut = false;
  b.scrollRight = r.end < last;
  b.scrollLeft = r.first > 1;
  return {r, b, true};
}

ViewStep zoomIn(ViewRange r, int /*rowCount*/) {
  const int span = r.end - r.first;
  if (span <= kMinZoomRows) return {r, {}, false};
  const int c = quarter(span);
  r.first += c;
  r.end -= c;
  // Both ends moved inward by at least 5 rows, so there is room to scroll either way.
  ViewButtons b{.zoomOut = true, .zoomIn = {}, .scrollLeft = true, .scrollRight = true};
  if (r.end - r.first < kMinZoomRows) b.zoomIn = false;
  return {r, b, true};
}

ViewStep scrollRight(ViewRange r, int rowCount) {
  const int last = rowCount - 1;
  const int span = r.end - r.first;
  const int c = half(span);
  r.first += c;
  r.end += c;
  // Stops at the end with the span kept: with 101 rows, 61 to 91 becomes 70 to 100.
  if (r.end > last) {
    r.first = last - span;
    r.end = last;
  }
  ViewButtons b;
  if (r.end == last) b.scrollRight = false;
  b.scrollLeft = r.first > 1;
  return {r, b, true};
}

ViewStep scrollLeft(ViewRange r, int rowCount) {
  const int last = rowCount - 1;
  const int span = r.end - r.first;
  const int c = half(span);
  r.first -= c;
  r.end -= c;
  // The span is kept here too: 11 to 41 becomes 1 to 31.
  if (r.first <= 1) {
    r.end = span + 1;
    r.first = 1;
  }
  ViewButtons b;
  if (r.first <= 1) b.scrollLeft = false;
  b.scrollRight = r.end < last;
  return {r, b, true};
}

}  // namespace treberon
