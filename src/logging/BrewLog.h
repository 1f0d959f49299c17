#pragma once
// The brew log writer: while a brew runs, LogTimer appends one line of the
// process state to log/log_<recipe>_<ddmmyyyyhhnnss>.log.
//
// The sequencer calls:
// - Open() at a fresh start (not when a pause is resumed);
// - Close() between two brews of a queue (LogTimer runs on);
// - End() at the end of a brew or of a whole queue.
#include <cstdint>
#include <string>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "logging/LogFile.h"

namespace treberon {

class BrewLog {
 public:
  static constexpr std::uint32_t kDefaultIntervalMs = 5000;

  BrewLog(Form& form1, const SharedState& state, Scheduler& scheduler, NoticeWindow& notice);

  // With "Brau-Log-Datei schreiben" checked: creates the log named after
  // RecipeName and the present moment (emptying a file of that name) and
  // enables LogTimer. When the file cannot be created the brewer is told and
  // the brew goes on without a log. Returns whether a log is open.
  bool Open();
  // An interrupted brew taken up: with the box checked, goes on writing its
  // log `fileName` in the log folder, so the viewer shows the brew whole. A
  // name that is no log file of that folder, or a log that is gone, gives a
  // fresh log (Open).
  bool Continue(const std::string& fileName);
  // Closes the file of the finished brew, if one is open.
  void Close();
  // Disables LogTimer and closes the file.
  void End();

  void LogTimerTimer();
  // Takes the logging interval from ComboBox33.
  void ComboBox33Change();
  static std::uint32_t intervalMs(const std::string& comboText);

  bool isOpen() const { return file_.isOpen(); }
  // The full path of the log the current brew writes; empty when none.
  const std::string& BrewLogPath() const { return BrewLogPath_; }
  Timer& LogTimer() { return logTimer_; }

 private:
  const SharedState& state_;
  Scheduler& scheduler_;
  NoticeWindow& notice_;
  CheckBox& enabled_;
  ComboBox& interval_;
  Timer logTimer_;
  LogFile file_;
  std::string BrewLogPath_;
};

}  // namespace treberon
