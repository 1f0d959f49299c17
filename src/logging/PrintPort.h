#pragma once
// The print dialog and the printer: the engine lays the page out, the
// desktop prints it (to a printer or a PDF file).
#include <optional>
#include <string>

#include "logging/PrintedPage.h"

namespace treberon {

class PrintPort {
 public:
  virtual ~PrintPort() = default;
  // Shows the print dialog "Drucken" modally (timers keep running); nothing
  // when the brewer cancels. Otherwise the chosen printer, set to portrait.
  // The document's name is what a PDF of it is saved under by default.
  virtual std::optional<PrinterMetrics> choosePrinter(const std::string& documentName) = 0;
  // Height of a line of this text in this font on the chosen printer.
  virtual int textHeight(const PageFont& font, const std::string& text) = 0;
  // Prints the page as one job; the job is always ended.
  virtual void print(const PrintedPage& page) = 0;
};

}  // namespace treberon
