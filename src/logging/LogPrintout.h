#pragma once
// "Log drucken": the documentation page of the shown range, through the
// print dialog.
#include "core/DialogOpenings.h"
#include "core/Form.h"
#include "logging/LogViewer.h"
#include "logging/PrintPort.h"

namespace treberon {

class LogPrintout {
 public:
  // `openings` is told as the print dialog opens (its placement).
  LogPrintout(Form& form1, const LogViewer& viewer, PrintPort& printer, DialogOpenings& openings);

  void BitBtn13Click();

 private:
  const LogViewer& viewer_;
  PrintPort& printer_;
  DialogOpenings& openings_;
};

}  // namespace treberon
