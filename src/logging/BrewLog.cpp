/*
 * Samples the shared brew state on a timer and appends each sample to a log file as one line. Open
 * and Continue prepare the file and start the timer, Continue falling back on Open when the old
 * log cannot be taken up. Between brews the timer may tick with no file open; such ticks write
 * nothing.
 */
#include "logging/BrewLog.h"

#include "core/ProgramPaths.h"
#include "logging/LogLine.h"

namespace treberon {

BrewLog::BrewLog(Form& form1, const SharedState& state, Scheduler& scheduler, NoticeWindow& notice)
    : state_(state),
      scheduler_(scheduler),
      notice_(notice),
      enabled_(form1.get<CheckBox>("CheckBox32")),
      interval_(form1.get<ComboBox>("ComboBox33")),
      logTimer_(scheduler, "LogTimer", kDefaultIntervalMs, [this] { LogTimerTimer(); }) {
  // The handler runs on a change only, so until then the timer keeps kDefaultIntervalMs. It holds
  // `this`, so the object must outlive its use by the form.
  interval_.onChange = [this] { ComboBox33Change(); };
}

bool BrewLog::Open() {
  if (!enabled_.checked()) return false;
  const auto folder = resolveIgnoringCase(state_.ProgramDir, "log");
  const std::string path = (folder / brewLogFileName(state_.RecipeName, scheduler_.wallClock())).string();
  if (!file_.create(path)) {
    BrewLogPath_.clear();
    notice_.placed("Die Log-Datei\r" + path + "\rkann nicht angelegt werden.\r\r"
                   "Der Brauvorgang läuft ohne Log-Datei.",
                   NoticeKind::Warning, NoticeButtons::Ok, kNoticeDx, kNoticeDy);
    return false;
  }
  BrewLogPath_ = path;
  logTimer_.setEnabled(true);
  return true;
}

bool BrewLog::Continue(const std::string& fileName) {
  if (!enabled_.checked()) return false;
  // The name comes from the journal, a file anyone may edit: only a plain
  // log file name, never a path that leads elsewhere.
  const std::filesystem::path name(fileName);
  // "../log_A.log" differs from its own filename part and is refused. The backslash needs its own
  // test, since POSIX paths take it for an ordinary character.
  const bool plainLogName = !fileName.empty() && name.filename() == name && name.extension() == ".log" &&
                            fileName.find('\\') == std::string::npos;
  if (!plainLogName) return Open();
  const auto path = resolveIgnoringCase(state_.ProgramDir, "log/" + fileName);
  std::error_code ec;
  // The file must be seen to exist first: openAtEnd creates a missing one, and the brew would go
  // on in an empty log under the old name.
  if (!std::filesystem::is_regular_file(path, ec) || !file_.openAtEnd(path)) return Open();
  BrewLogPath_ = path.string();
  logTimer_.setEnabled(true);
  return true;
}

void BrewLog::Close() { file_.close(); }

void BrewLog::End() {
  logTimer_.setEnabled(false);
  file_.close();
}

void BrewLog::LogTimerTimer() {
  if (!file_.isOpen()) return;
  const LogSample sample{.at = scheduler_.wallClock(),
                         .heaterOn = state_.HeaterState > 0,
                         .stirrerOn = state_.StirrerState > 0,
                         .pumpOn = state_.PumpState > 0,
                         .brewerCall = state_.BrewerCallPending,
                         .actualTempC = state_.ActualTemp,
                         .targetTempC = state_.TargetTemp};
  // A line that cannot be written is dropped; the next tick tries again.
  file_.append(formatLogLine(sample) + "\r\n");
}

// The texts must match the box entries exactly; any other text gives 5000 ms.
std::uint32_t BrewLog::intervalMs(const std::string& comboText) {
  if (comboText == "30 Sekunden") return 30000;
  if (comboText == "1 Minute") return 60000;
  if (comboText == "5 Minuten") return 300000;
  return kDefaultIntervalMs;
}

void BrewLog::ComboBox33Change() { logTimer_.setInterval(intervalMs(interval_.text())); }

}  // namespace treberon
