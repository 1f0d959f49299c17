/*
 * Prints the range the viewer currently shows: asks for a printer, lays the page out with that
 * printer's metrics and hands the result to it.
 */
#include "logging/LogPrintout.h"

namespace treberon {

LogPrintout::LogPrintout(Form& form1, const LogViewer& viewer, PrintPort& printer, std::function<void()> dialogShown)
    : viewer_(viewer), printer_(printer), dialogShown_(std::move(dialogShown)) {
  form1.get<BitBtn>("BitBtn13").onClick = [this] { BitBtn13Click(); };
}

void LogPrintout::BitBtn13Click() {
  if (dialogShown_) dialogShown_();
  const auto printer = printer_.choosePrinter();
  // Without a chosen printer nothing is laid out or printed.
  if (!printer) return;
  const auto textHeight = [this](const PageFont& font, const std::string& text) {
    return printer_.textHeight(font, text);
  };
  printer_.print(layoutDocumentationPage(*printer, textHeight, viewer_.shownSpan(), viewer_.chartsInOrder()));
}

}  // namespace treberon
