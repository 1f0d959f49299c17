#include "BrewRun.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "core/FileIo.h"
#include "core/Numbers.h"
#include "core/ProgramPaths.h"
#include "process/StartCountdown.h"

namespace treberon::sim {
namespace {

constexpr std::uint32_t kStepMs = 100;  // the heater switches in steps of 100 ms
// A sensor that has given nothing after this long will give nothing.
constexpr std::int64_t kFirstReadingWaitMs = 30000;

LocalDateTime localNow() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

const char* stateName(ProcessState s) {
  switch (s) {
    case ProcessState::Stopped: return "Stopped";
    case ProcessState::Running: return "Running";
    case ProcessState::Paused: return "Paused";
  }
  return "?";
}

}  // namespace

BrewRun::BrewRun(const SimArguments& args, std::ostream& notices)
    : notices_(notices),
      args_(args),
      notice_(scheduler_, notices, args.answerAfterSeconds),
      recipe_(args.recipe),
      kettle_(args.kettle, args.startTempC.value_or(args.kettle.ambientC)),
      rests_(11) {
  for (int n = 1; n <= 10; ++n) rests_[static_cast<std::size_t>(n)].rest = n;
}

BrewRun::~BrewRun() = default;

std::optional<std::string> BrewRun::prepare() {
  std::error_code ec;
  // Read only: a folder the brewer may not write (an installed one) can be dry-run too.
  if (!std::filesystem::is_directory(args_.dir, ec) || ::access(args_.dir.c_str(), R_OK | X_OK) != 0) {
    return "Der Programmordner " + args_.dir + " kann nicht gelesen werden.";
  }
  if (!args_.recipe.empty() && !fileio::readAll(args_.recipe)) {
    return "Das Rezept " + args_.recipe + " kann nicht gelesen werden.";
  }
  if (auto problem = out_.prepare(args_.dir, args_.out)) return problem;
  auto problem = start();
  if (problem) out_.discardIfMade();
  return problem;
}

std::optional<std::string> BrewRun::start() {
  if (!out_.ignoredInstallFolder().empty()) {
    notices_ << "Hinweis: Das Installationsverzeichnis \"" << out_.ignoredInstallFolder()
             << "\" des SetupFile gilt im Probelauf nicht; er arbeitet im Ausgabeordner.\n";
  }
  scheduler_.setWallClock(localNow());
  program_ = std::make_unique<Program>(
      scheduler_,
      ProgramPorts{notice_, companions_, dialogs_, secrets_, recipe_, relays_.ports(), sound_, printer_,
                   links_.ports()},
      out_.path().string());
  // The copy of the settings file is not written either, and the journal of
  // a dry run has a name of its own: it is never a brewer's.
  program_->settings().setWritesFile(false);
  program_->journal().setDryRunFile(resolveIgnoringCase(program_->state().ProgramDir, Program::kDryRunJournalFile));
  // No one else edits the out folder during the run, and a dry run serves
  // no remote access: its remote settings are those read at the start.
  program_->remoteSettings().setWatched(false);
  program_->FormCreate();
  for (const Press& p : args_.presses) {
    if (program_->form1().find(p.control) == nullptr) return "Unbekanntes Steuerelement bei --press: " + p.control;
  }
  // Loaded as "  Laden    " loads it; a recipe that stops half-way is not brewed.
  if (!args_.recipe.empty()) {
    const bool loaded = program_->mashSchedule().commands.loadRecipe(args_.recipe);
    program_->mashSchedule().views.Button30Click();
    if (!loaded) return "Das Rezept wurde nicht geladen: " + notice_.lastMessage();
  }
  writeSensorLine();
  kettleTimer_ = std::make_unique<Timer>(scheduler_, "Kettle", kStepMs, [this] { kettleStep(); });
  kettleTimer_->setEnabled(true);
  // The brewer presses Start once the program shows the sensor's reading,
  // not on the line the program wrote itself at startup.
  while (!program_->temperature().hasReading() && scheduler_.nowMs() < kFirstReadingWaitMs) scheduler_.advance(1000);
  if (const auto missing = program_->temperature().unusableReason()) return *missing;
  return std::nullopt;
}

void BrewRun::writeSensorLine() {
  // One reading a second, as a sensor program appends it.
  // "21.12.26 06:01:49;0;54.73", put together by hand: this runs for every
  // virtual second.
  const LocalDateTime t = scheduler_.wallClock();
  char head[20];
  char* at = head;
  const auto two = [&at](int n, char after) {
    *at++ = static_cast<char>('0' + n / 10 % 10);
    *at++ = static_cast<char>('0' + n % 10);
    *at++ = after;
  };
  two(t.day, '.');
  two(t.month, '.');
  two(t.year % 100, ' ');
  two(t.hour, ':');
  two(t.minute, ':');
  two(t.second, ';');
  *at++ = '0';
  *at++ = ';';
  const std::string reading = numbers::formatFixed(kettle_.sensorTempC(), 18, 2);
  std::string& line = sensorLine_;
  line.assign(head, static_cast<std::size_t>(at - head));
  line += reading;
  line += "\r\n";
  const SharedState& s = program_->state();
  if (!sensorPathKnown_ || s.ProgramDir != sensorDir_ || s.TemperatureFileName != sensorFileName_) {
    sensorPathKnown_ = true;
    sensorDir_ = s.ProgramDir;
    sensorFileName_ = s.TemperatureFileName;
    sensorPath_ = resolveIgnoringCase(s.ProgramDir, "Temperatur/" + s.TemperatureFileName).string();
  }
  // Kept open and appended to, as a sensor program does: the program cuts
  // the file back in place, and the next line lands at the new end. The
  // file is looked at only when the program's last line is not the
  // sensor's last one (the program reads once between two lines): a file
  // deleted under the run is left by the program within a few readings,
  // and then made anew at the same path.
  const bool readerKeptUp = program_->temperature().lastTempLine() == lastSensorLine_;
  if (!sensorFile_.appendsTo(sensorPath_, !readerKeptUp)) return;  // a lost reading is what a real sensor program would give too
  sensorFile_.append(line.data(), line.size());
  lastSensorLine_.assign(line, 0, line.size() - 2);
}

void BrewRun::kettleStep() {
  const SharedState& s = program_->state();
  const bool heaterOn = s.HeaterState != 0;
  const bool coolerOn = s.PumpState != 0 && s.fourthRelay() == FourthRelayRole::Cooling;
  const double dt = kStepMs / 1000.0;
  kettle_.step(dt, heaterOn, coolerOn);
  if (s.processState != ProcessState::Stopped) started_ = true;
  if (s.processState != ProcessState::Stopped && s.CurrentRest > 0) {
    RestSummary& r = rests_[static_cast<std::size_t>(s.CurrentRest)];
    const double target = static_cast<double>(s.TargetTemp);
    r.targetC = target;
    if (!s.RestReached[static_cast<std::size_t>(s.CurrentRest)]) {
      r.heatingSeconds += dt;
    } else {
      r.reached = true;
      r.sensorOvershootK = std::max(r.sensorOvershootK, static_cast<double>(s.ActualTemp) - target);
      r.sensorUndershootK = std::max(r.sensorUndershootK, target - static_cast<double>(s.ActualTemp));
      r.mashOvershootK = std::max(r.mashOvershootK, kettle_.mashTempC() - target);
    }
    if (heaterOn) r.heaterOnSeconds += dt;
  }
  if (++stepsInSecond_ == 1000 / static_cast<int>(kStepMs)) {
    stepsInSecond_ = 0;
    writeSensorLine();
  }
}

void BrewRun::traceLine(std::ostream& out) {
  const SharedState& s = program_->state();
  out << scheduler_.nowMs() / 1000 << ';' << numbers::formatFixed(s.ActualTemp, 18, 2) << ';'
      << numbers::formatFixed(s.TargetTemp, 18, 1) << ';' << s.CurrentRest << ';' << s.HeaterState << ';'
      << s.StirrerState << ';' << s.PumpState << ';' << s.AlarmState << ';' << (s.BrewerCallPending ? 1 : 0) << ';'
      << stateName(s.processState) << '\n';
}

void BrewRun::everySecond() {
  const std::int64_t now = scheduler_.nowMs() / 1000;
  // Clicks due by now, in the order given; one that came before the run
  // began comes with its first second.
  for (Press& p : args_.presses) {
    if (p.second <= now && !p.control.empty()) {
      const std::string control = p.control;
      p.control.clear();
      press(control);
    }
  }
  if (trace_ != nullptr) traceLine(*trace_);
}

void BrewRun::press(const std::string& name) {
  Control& c = *program_->form1().find(name);
  const bool usable = c.enabled() && c.visible();
  notices_ << scheduler_.nowMs() / 1000 << "\tpress\t" << c.name() << (usable ? "" : " (gesperrt)") << '\n';
  if (!usable) return;
  // A click ends with the mouse-up, which the Stop button answers too.
  c.click();
  c.mouseUp();
}

void BrewRun::fillQueue() {
  if (args_.queue.empty()) return;
  program_->form1().get<BitBtn>("BitBtn17").click();
  Form& dialog = program_->form3();
  for (std::size_t i = 0; i < args_.queue.size(); ++i) {
    const std::string& file = args_.queue[i];
    dialog.get<Edit>("Edit" + std::to_string(i + 1)).setText(file.empty() ? "" : std::filesystem::absolute(file).string());
  }
  dialog.get<BitBtn>("BitBtn1").click();
}

void BrewRun::confirmTimerStart(std::int64_t second) {
  program_->form1().get<BitBtn>("BitBtn16").click();
  const std::int64_t originMs = scheduler_.wallClock().toCivilMs() - scheduler_.nowMs();
  const LocalDateTime target = LocalDateTime::fromCivilMs(originMs + second * 1000);
  Form& dialog = program_->form2();
  dialog.get<Edit>("DateTimePicker1").setText(formatPickerDate(target));
  dialog.get<Edit>("DateTimePicker2").setText(formatPickerTime(target));
  dialog.get<BitBtn>("BitBtn1").click();
}

bool BrewRun::finished() const {
  Program& p = *program_;
  return p.state().processState == ProcessState::Stopped && !p.multiBrew().armed() &&
         !p.scheduledStart().TimerTimer().enabled() && !p.Timer3().enabled();
}

RunResult BrewRun::run(std::ostream* trace) {
  RunResult result;
  trace_ = trace;
  secondTimer_ = std::make_unique<Timer>(scheduler_, "SimSecond", 1000, [this] { everySecond(); });
  secondTimer_->setEnabled(true);
  fillQueue();
  const SharedState& s = program_->state();
  if (args_.timerStartSecond) {
    confirmTimerStart(*args_.timerStartSecond);
  } else if (s.processState == ProcessState::Stopped) {
    // An interrupted brew taken up from its journal runs already.
    press("BitBtn1");
  }
  // The second the run begins has its line too.
  if (trace_ != nullptr) traceLine(*trace_);
  std::int64_t endMs = scheduler_.nowMs() + static_cast<std::int64_t>(args_.maxHours * 3600 * 1000);
  if (args_.cutSecond) endMs = std::min(endMs, *args_.cutSecond * 1000);
  while (scheduler_.nowMs() < endMs && !finished()) scheduler_.advance(1000);
  // A dry run that was not cut on purpose leaves no journal behind.
  if (!args_.cutSecond) program_->journal().clear();
  result.started = started_;
  result.stopped = started_ && finished();
  result.virtualSeconds = static_cast<double>(scheduler_.nowMs()) / 1000;
  for (int n = 1; n <= 10; ++n) {
    const RestSummary& r = rests_[static_cast<std::size_t>(n)];
    if (r.heatingSeconds > 0 || r.heaterOnSeconds > 0 || r.mashOvershootK > 0 || s.RestReached[static_cast<std::size_t>(n)] ||
        program_->form1().get<CheckBox>("Rastwahl" + std::to_string(n)).checked()) {
      result.rests.push_back(r);
    }
  }
  return result;
}

}  // namespace treberon::sim
