#pragma once
// The zoom and scroll arithmetic of the log viewer. Rows first .. end − 1
// of a table of rowCount rows are charted; the first and the last row of a
// file never are.
#include <optional>

namespace treberon {

struct ViewRange {
  int first = 1;  // ViewFirstRow
  int end = 0;    // ViewEndRow
  bool operator==(const ViewRange&) const = default;
};

// What a step does to the buttons; nothing means unchanged.
struct ViewButtons {
  std::optional<bool> zoomOut;      // Button19
  std::optional<bool> zoomIn;       // Button24
  std::optional<bool> scrollLeft;   // BitBtn15
  std::optional<bool> scrollRight;  // BitBtn14
  bool operator==(const ViewButtons&) const = default;
};

struct ViewStep {
  ViewRange range;
  ViewButtons buttons;
  bool redraw = false;  // false: the step did nothing
};

inline constexpr int kMinZoomRows = 20;

// The whole log: rows 1 .. rowCount − 2.
ViewRange wholeLog(int rowCount);

ViewStep zoomOut(ViewRange range, int rowCount);
ViewStep zoomIn(ViewRange range, int rowCount);
ViewStep scrollRight(ViewRange range, int rowCount);
ViewStep scrollLeft(ViewRange range, int rowCount);

}  // namespace treberon
