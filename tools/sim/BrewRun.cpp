#include "BrewRun.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/FileIo.h"
#include "core/Numbers.h"
#include "core/ProgramPaths.h"

namespace treberon::sim {
namespace {

constexpr std::uint32_t kStepMs = 100;  // the heater switches in steps of 100 ms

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
    : args_(args),
      notice_(scheduler_, notices, args.answerAfterSeconds),
      recipe_(args.recipe),
      kettle_(args.kettle, args.startTempC.value_or(args.kettle.ambientC)),
      rests_(11) {
  for (int n = 1; n <= 10; ++n) rests_[static_cast<std::size_t>(n)].rest = n;
}

BrewRun::~BrewRun() = default;

std::optional<std::string> BrewRun::prepare() {
  std::error_code ec;
  if (!std::filesystem::is_directory(args_.dir, ec) || ::access(args_.dir.c_str(), R_OK | W_OK | X_OK) != 0) {
    return "Der Programmordner " + args_.dir + " kann nicht gelesen werden.";
  }
  if (!args_.recipe.empty() && !fileio::readAll(args_.recipe)) {
    return "Das Rezept " + args_.recipe + " kann nicht gelesen werden.";
  }
  scheduler_.setWallClock(localNow());
  program_ = std::make_unique<Program>(
      scheduler_,
      ProgramPorts{notice_, companions_, dialogs_, secrets_, recipe_, relays_.ports(), sound_, printer_,
                   links_.ports()},
      std::filesystem::absolute(args_.dir).string());
  // A dry run leaves the brewer's settings file as it is.
  program_->settings().setWritesFile(false);
  program_->FormCreate();
  writeSensorLine();
  // The brewer sees the sensor's first reading before pressing Start.
  program_->temperature().TemperatureTick();
  if (!args_.recipe.empty()) program_->mashSchedule().commands.BitBtn8Click();
  kettleTimer_ = std::make_unique<Timer>(scheduler_, "Kettle", kStepMs, [this] { kettleStep(); });
  kettleTimer_->setEnabled(true);
  return std::nullopt;
}

void BrewRun::writeSensorLine() {
  // One reading a second, as a sensor program appends it.
  const LocalDateTime t = scheduler_.wallClock();
  char line[96];
  std::snprintf(line, sizeof line, "%02d.%02d.%02d %02d:%02d:%02d;0;%s\r\n", t.day, t.month, t.year % 100, t.hour,
                t.minute, t.second, numbers::formatFixed(kettle_.sensorTempC(), 18, 2).c_str());
  const SharedState& s = program_->state();
  const std::string key = s.ProgramDir + '\n' + s.TemperatureFileName;
  if (key != sensorPathKey_) {
    sensorPathKey_ = key;
    sensorPath_ = resolveIgnoringCase(s.ProgramDir, "Temperatur/" + s.TemperatureFileName).string();
  }
  // Opened for every line, as a sensor program does: the program cuts the
  // file back now and then.
  const int fd = ::open(sensorPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    const ssize_t written = ::write(fd, line, std::strlen(line));
    (void)written;  // a lost reading is what a real sensor program would give too
    ::close(fd);
  }
}

void BrewRun::kettleStep() {
  const SharedState& s = program_->state();
  const bool heaterOn = s.HeaterState != 0;
  const bool coolerOn = s.PumpState != 0 && s.Relais4Role == "Kühlung";
  const double dt = kStepMs / 1000.0;
  kettle_.step(dt, heaterOn, coolerOn);
  if (s.processState != ProcessState::Stopped && s.CurrentRest > 0) {
    RestSummary& r = rests_[static_cast<std::size_t>(s.CurrentRest)];
    if (!s.RestReached[static_cast<std::size_t>(s.CurrentRest)]) {
      r.heatingSeconds += dt;
    } else {
      r.overshootK = std::max(r.overshootK, kettle_.mashTempC() - static_cast<double>(s.TargetTemp));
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

RunResult BrewRun::run(std::ostream* trace) {
  RunResult result;
  program_->form1().get<BitBtn>("BitBtn1").click();
  const std::int64_t endMs = scheduler_.nowMs() + static_cast<std::int64_t>(args_.maxHours * 3600 * 1000);
  const SharedState& s = program_->state();
  while (scheduler_.nowMs() < endMs) {
    if (s.processState != ProcessState::Stopped) result.started = true;
    if (s.processState == ProcessState::Stopped) {
      result.stopped = result.started;
      break;
    }
    scheduler_.advance(1000);
    if (trace != nullptr) traceLine(*trace);
  }
  result.virtualSeconds = static_cast<double>(scheduler_.nowMs()) / 1000;
  for (int n = 1; n <= 10; ++n) {
    const RestSummary& r = rests_[static_cast<std::size_t>(n)];
    if (r.heatingSeconds > 0 || r.heaterOnSeconds > 0 || r.overshootK > 0 || s.RestReached[static_cast<std::size_t>(n)] ||
        program_->form1().get<CheckBox>("Rastwahl" + std::to_string(n)).checked()) {
      result.rests.push_back(r);
    }
  }
  return result;
}

}  // namespace treberon::sim
