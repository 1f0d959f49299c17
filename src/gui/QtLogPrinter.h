#pragma once
// The printer of the brew documentation: Qt's print dialog "Drucken" and a
// QPrinter, which may just as well be a PDF file.
#include <QPrinter>

#include <functional>
#include <memory>

#include "logging/PrintPort.h"

class QWidget;

namespace treberon::gui {

class QtLogPrinter : public PrintPort {
 public:
  // Sets the printer up as the brewer chooses; false when cancelled.
  using Chooser = std::function<bool(QPrinter& printer)>;

  // Without a chooser, the print dialog is shown over `mainWindow`.
  explicit QtLogPrinter(QWidget* mainWindow = nullptr, Chooser chooser = {});
  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  std::optional<PrinterMetrics> choosePrinter(const std::string& documentName) override;
  int textHeight(const PageFont& font, const std::string& text) override;
  void print(const PrintedPage& page) override;

  // The print dialog with the title our dialog placement looks for.
  static bool showPrintDialog(QPrinter& printer, QWidget* parent);

 private:
  QWidget* mainWindow_;
  Chooser chooser_;
  // Made at the first print: a QPrinter loads the system's print support
  // (CUPS) as it is made. Kept from then on, with the brewer's choices.
  QPrinter& printer();
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace treberon::gui
