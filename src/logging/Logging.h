#pragma once
// Logging and evaluation as the program wires it: the brew log writer, the
// log viewer with its charts, the on-time summary and the printout.
//
// What the sequencer calls:
// - openBrewLog() at a fresh start (not on resuming a pause);
// - viewer().PageControl1Change() at the beginning of a stop;
// - closeBrewLog() between two brews of a queue;
// - endBrewLog() at the end of a single brew and of a whole queue.
#include <functional>

#include "config/FileDialogPort.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "logging/BrewLog.h"
#include "logging/LogPrintout.h"
#include "logging/LogViewer.h"
#include "logging/PrintPort.h"

namespace treberon {

class Logging {
 public:
  // `openings` is told whenever a file or print dialog opens.
  Logging(Form& form1, const SharedState& state, Scheduler& scheduler, NoticeWindow& notice, FileDialogPort& files,
          PrintPort& printer, DialogOpenings& openings);

  // Creates the log of a fresh start (when "Brau-Log-Datei schreiben" is
  // checked) from RecipeName and the wall clock; false when none is open.
  bool openBrewLog() { return brewLog_.Open(); }
  // The log of an interrupted brew taken up (a fresh one where it is gone).
  bool continueBrewLog(const std::string& fileName) { return brewLog_.Continue(fileName); }
  void closeBrewLog() { brewLog_.Close(); }
  // LogTimer and LogUpdateTimer off, "AutoUpdate Ein", the file closed.
  void endBrewLog();

  // The on-time summary in the notice window.
  void SpeedButton1Click();

  BrewLog& brewLog() { return brewLog_; }
  LogViewer& viewer() { return viewer_; }
  LogPrintout& printout() { return printout_; }

 private:
  const SharedState& state_;
  NoticeWindow& notice_;
  BrewLog brewLog_;
  LogViewer viewer_;
  LogPrintout printout_;
};

}  // namespace treberon
