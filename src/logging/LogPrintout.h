#pragma once
// "Log drucken": the documentation page of the shown range, through the
// print dialog.
#include <functional>

#include "core/Form.h"
#include "logging/LogViewer.h"
#include "logging/PrintPort.h"

namespace treberon {

class LogPrintout {
 public:
  // `dialogShown` runs as the print dialog opens (its placement).
  LogPrintout(Form& form1, const LogViewer& viewer, PrintPort& printer, std::function<void()> dialogShown);

  void BitBtn13Click();

 private:
  const LogViewer& viewer_;
  PrintPort& printer_;
  std::function<void()> dialogShown_;
};

}  // namespace treberon
