/*
 * Prints the shown log range when its button is clicked. The viewer supplies span, recipe and
 * charts; the page is laid out first, then the report is added beneath its lowest text, and the
 * whole goes to the printer.
 */
#include "logging/LogPrintout.h"

#include "logging/BrewReport.h"

namespace treberon {

LogPrintout::LogPrintout(Form& form1, const LogViewer& viewer, PrintPort& printer, DialogOpenings& openings)
    : viewer_(viewer), printer_(printer), openings_(openings) {
  form1.get<BitBtn>("BitBtn13").onClick = [this] { BitBtn13Click(); };
}

void LogPrintout::BitBtn13Click() {
  openings_.dialogShown();
  const ShownSpan span = viewer_.shownSpan();
  const std::string recipe = viewer_.recipeName();
  const auto printer = printer_.choosePrinter(reportDocumentName(recipe, span.firstDate));
  // Without a chosen printer there are no metrics to lay out with, so nothing is printed.
  if (!printer) return;
  const auto textHeight = [this](const PageFont& font, const std::string& text) {
    return printer_.textHeight(font, text);
  };
  const auto charts = viewer_.chartsInOrder();
  PrintedPage page = layoutDocumentationPage(*printer, textHeight, span, charts);
  BrewReport report{.recipeName = recipe,
                    .rests = restsAsBrewed(charts[0]->series("Series1").points, charts[0]->series("Series2").points),
                    .onTimes = {},
                    .viewDurationSeconds = viewer_.charts().viewDurationSeconds};
  // Each load under its legend title (the fourth one's follows its role).
  for (std::size_t load = 0; load < kLoggedLoads; ++load) {
    // Chart 0 holds the temperatures, so load 0 is found in chart 1. Each load chart must have a
    // series, as front() needs one.
    std::string title = charts[load + 1]->series().front().title;
    while (!title.empty() && title.back() == ' ') title.pop_back();
    report.onTimes.emplace_back(title, viewer_.charts().onTimeSeconds[load]);
  }
  addBrewReport(page, *printer, textHeight, report);
  printer_.print(page);
}

}  // namespace treberon
