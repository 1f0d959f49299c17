#pragma once
// A page as the printout produces it: texts and chart placements at
// positions in printer device units.
#include <string>
#include <vector>

#include "core/Controls.h"

namespace treberon {

struct PageFont {
  std::string family = "Arial";
  int pointSize = 10;
  bool bold = false;
  bool underline = false;
  bool operator==(const PageFont&) const = default;
};

struct PageText {
  int left = 0;  // top-left corner of the text
  int top = 0;
  std::string text;
  PageFont font;
};

// A chart drawn as it is shown, stretched into the rectangle.
struct PageChart {
  const Chart* chart = nullptr;
  Rect rect;
};

struct PrintedPage {
  std::vector<PageText> texts;
  std::vector<PageChart> charts;
};

// What the printout needs to know of the chosen printer, in device units.
struct PrinterMetrics {
  int dpiX = 0;                // horizontal resolution, dots per inch
  int dpiY = 0;
  int physicalWidth = 0;       // the whole sheet
  int physicalHeight = 0;
  int physicalOffsetTop = 0;   // the unprintable strip at the top
};

}  // namespace treberon
