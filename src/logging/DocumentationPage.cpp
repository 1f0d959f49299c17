/*
 * Computes where title, charts and footer go on a printed page, in printer dots, without drawing
 * anything. The charts are stacked downwards at one common width, each starting below the one
 * before it, and the footer follows the last. The five chart pointers are used unchecked and must
 * not be null.
 */
#include "logging/DocumentationPage.h"

#include "core/Numbers.h"

namespace treberon {

PrintedPage layoutDocumentationPage(const PrinterMetrics& p, const TextHeight& textHeight, const ShownSpan& span,
                                    const std::array<const Chart*, 5>& charts) {
  const int x = p.dpiX;
  const int y = p.dpiY;
  // The sheet less half an inch at the sides and top, moved by the top offset.
  const int shift = p.physicalOffsetTop;
  const int left = x / 2 + shift;
  const int top = x / 2 + shift;
  const int right = p.physicalWidth - x / 2 + shift;

  PrintedPage page;
  const PageFont title{.family = "Arial", .pointSize = 18, .bold = true, .underline = true};
  page.texts.push_back({left + x / 4, top, "Dokumentation des Brauvorgangs vom " + span.firstDate, title});

  // The sample "Üy" has both an umlaut and a descender, so the measured height covers tall and
  // deep letters.
  int position = top + textHeight(title, "Üy") + x / 4;
  const int width = right - 60 - left;
  int bottom = position;
  for (const Chart* chart : charts) {
    const Rect& shown = chart->geometry();
    // Keeps the proportions shown on screen: a 400 by 200 chart at width 4000 becomes 2000 high.
    // The cast to Real matters, as 200 / 400 in integers would be 0, and a chart without width
    // gets height 0 instead of a division by zero.
    const int height = shown.width > 0 ? static_cast<int>(numbers::roundHalfEven(static_cast<Real>(shown.height) /
                                                                                   shown.width * width))
                                       : 0;
    page.charts.push_back({chart, {left, position, width, height}});
    // Holds the lower edge without the gap to the next chart, so the footer is placed from the
    // last chart itself.
    bottom = position + height;
    position = bottom + x / 10;
  }

  const PageFont footer{.family = "Arial", .pointSize = 10, .bold = false, .underline = false};
  page.texts.push_back({left + x / 4, bottom + y / 5,
                        "Aufzeichnung vom " + span.firstDate + ", " + span.firstTime + " bis " + span.lastDate + ", " +
                            span.lastTime,
                        footer});
  return page;
}

}  // namespace treberon
