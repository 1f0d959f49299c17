/*
 * Runs the sensor scripts in two ways: a loop batch started by a button or at program start, and a
 * single measurement that digitempTimer_ starts again and again while Digitemp is the temperature
 * source. Both go through startBatchFile, which sets folder, variables and error log. watchTimer_
 * waits for a measurement's exit status and reports a failure, and logTimer_ bounds the log while
 * a script runs. The told flags keep a repeating fault from opening a notice at each tick.
 */
#include "links/SensorBatches.h"

#include <utility>

#include "core/ProgramPaths.h"
#include "links/SensorLog.h"

namespace treberon {
namespace {

// Milliseconds by the text shown in ComboBox41. ComboBox41Change compares the whole text, so an
// entry changed here must be changed in the list too.
constexpr std::pair<const char*, std::uint32_t> kIntervals[] = {
    {"5 Sekunde Takt", 5000},      {"10 Sekunde Takt", 10000},    {"30 Sekunde Takt", 30000},
    {"60 Sekunde Takt", 60000},    {"5 Minuten Takt", 300000},    {"10 Minuten Takt", 600000},
    {"30 Minuten Takt", 1800000},  {"60 Minuten Takt", 3600000}};

}  // namespace

SensorBatches::SensorBatches(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                             ProcessStarter& processes, const W1SensorSetup& w1)
    : scheduler_(scheduler),
      state_(state),
      notice_(notice),
      processes_(processes),
      w1_(w1),
      source_(form1),
      port_(form1.get<ComboBox>("ComboBox42")),
      interval_(form1.get<ComboBox>("ComboBox41")),
      sensor_(form1.get<ComboBox>("ComboBox76")),
      oldVersion_(form1.get<CheckBox>("CheckBox50")),
      sensorSelector_(form1.get<UpDown>("UpDown1")),
      displayLabel_(form1.get<Label>("Label63")),
      digitempTimer_(scheduler, "DigitempTimer", kInitialIntervalMs, [this] { DigitempTimerTimer(); }),
      watchTimer_(scheduler, "SensorWatchTimer", kWatchIntervalMs, [this] { watchMeasurement(); }),
      logTimer_(scheduler, "SensorLogTimer", kLogBoundIntervalMs, [this] { boundLog(); }) {
  // The two tables run in parallel: index 0 pairs Button26 with CheckBox38, and both stand for
  // batch 1, as batches are counted from 1.
  const char* buttons[] = {"Button26", "Button27", "Button28"};
  const char* boxes[] = {"CheckBox38", "CheckBox39", "CheckBox40"};
  for (int i = 0; i < 3; ++i) {
    form1.get<Button>(buttons[i]).onClick = [this, i] { StartedSensorBatch(i + 1); };
    autostarts_[static_cast<std::size_t>(i)] = &form1.get<CheckBox>(boxes[i]);
  }
  interval_.onChange = [this] { ComboBox41Change(); };
  port_.onChange = [this] { ComboBox42Change(); };
  sensor_.onChange = [this] { ComboBox76Change(); };
}

std::vector<std::pair<std::string, std::string>> SensorBatches::environment() const {
  // The file the program reads: the scripts' own default is Temperatur/log.txt.
  const std::string& name = state_.TemperatureFileName;
  // Without the variable the scripts write to their own default file.
  if (name.empty() || !staysInFolder(name)) return {};
  return {{"TREBERON_TEMPERATURE_FILE", resolveIgnoringCase(state_.ProgramDir, "Temperatur/" + name).string()}};
}

std::string SensorBatches::logPathText() const { return sensorlog::path(state_.ProgramDir).string(); }

ProcessStarter::Id SensorBatches::startBatchFile(const std::string& file, const std::string& folder,
                                                 std::vector<std::string> arguments,
                                                 std::vector<std::pair<std::string, std::string>> environment) {
  ProcessStarter::Command command;
  command.file = resolveIgnoringCase(state_.ProgramDir, file);
  command.workingFolder = resolveIgnoringCase(state_.ProgramDir, folder);
  command.arguments = std::move(arguments);
  command.environment = this->environment();
  // The caller's variables follow the common ones; only the third loop batch brings some.
  command.environment.insert(command.environment.end(), environment.begin(), environment.end());
  command.errorLog = sensorlog::path(state_.ProgramDir);
  sensorlog::bound(command.errorLog);
  const ProcessStarter::Id id = processes_.start(command);
  // Only a script that started needs its log watched; boundLog turns the timer off again by
  // itself.
  if (id != 0) logTimer_.setEnabled(true);
  return id;
}

void SensorBatches::boundLog() {
  sensorlog::bound(sensorlog::path(state_.ProgramDir));
  // Checked after bounding, so the tick that finds both scripts ended has still bounded the log.
  if (!processes_.running(loop_) && !processes_.running(measurement_)) logTimer_.setEnabled(false);
}

void SensorBatches::StartedSensorBatch(int which) {
  // Keeps the index into kBatchNames within 0 to 2.
  if (which < 1 || which > 3) return;
  const std::string name = kBatchNames[static_cast<std::size_t>(which - 1)];
  // Recorded even when it fails: the measurement restart tries the same file again.
  state_.StartedSensorBatch = which;
  // A second loop would append beside the first: the restart replaces it.
  if (loop_ != 0) processes_.end(loop_);
  loop_ = startBatchFile("Digitemp/" + name + ".bat", "Digitemp", {},
                         which == 3 ? w1_.environment() : std::vector<std::pair<std::string, std::string>>{});
  if (loop_ == 0) notice_.information(kStartError, kNoticeDx, kNoticeDy);
}

void SensorBatches::restartIfRunning(int which) {
  // Only a loop that still runs is replaced; one that has ended, or another batch, is left alone.
  if (state_.StartedSensorBatch == which && processes_.running(loop_)) StartedSensorBatch(which);
}

void SensorBatches::autostart() {
  for (int i = 0; i < 3; ++i) {
    // The batches share loop_, so a later start ends the earlier one: with the first and third box
    // ticked, batch 1 is started and then replaced by batch 3.
    if (autostarts_[static_cast<std::size_t>(i)]->checked()) StartedSensorBatch(i + 1);
  }
}

std::vector<std::string> SensorBatches::parameters() const {
  // The port counts from 1, the sensor from 0 after the "ungenutzt" entry: first port and second
  // sensor (item 2) give "1" and "1". DigitempTimerTimer returns before this for item 0, so the
  // sensor is not negative.
  return {numbers::formatInt(port_.itemIndex() + 1), numbers::formatInt(sensor_.itemIndex() - 1)};
}

std::string SensorBatches::measuringFolder() const { return oldVersion_.checked() ? "digitemp17" : "digitemp"; }

// The flag belongs to the caller. A successful measurement, a new start of measuring or another
// port or sensor clears it, and the message can then appear again.
void SensorBatches::tellOnce(bool& told, const std::string& message) {
  if (told) return;
  // Set first: the timers go on firing while the notice is open.
  told = true;
  notice_.information(message, kNoticeDx, kNoticeDy);
}

void SensorBatches::watchMeasurement() {
  if (measurement_ == 0 || measurementSeen_) {
    watchTimer_.setEnabled(false);
    return;
  }
  const auto status = processes_.exitStatus(measurement_);
  if (!status) return;
  // Marks this status as dealt with before a notice opens, so that neither timer evaluates it a
  // second time.
  measurementSeen_ = true;
  watchTimer_.setEnabled(false);
  if (*status == 0) {
    toldFailed_ = false;
    toldOverrun_ = false;
    return;
  }
  std::string message = "Die Temperaturmessung mit digitemp_one.bat (" + port_.text() + ", " + sensor_.text() +
                        ") ist fehlgeschlagen (Rückgabewert " + numbers::formatInt(*status) + ").";
  const std::string last = sensorlog::lastLine(sensorlog::path(state_.ProgramDir));
  if (!last.empty()) message += "\rLetzte Meldung: " + last;
  message += "\rDie Meldungen der Sensorskripte stehen in der Datei\r" + logPathText();
  tellOnce(toldFailed_, message);
}

void SensorBatches::DigitempTimerTimer() {
  if (!source_.is(TemperatureSource::Digitemp)) {
    digitempTimer_.setEnabled(false);
    return;
  }
  digitempTimer_.setEnabled(true);
  // The timer can be on during a hold, since ComboBox42Change enables it; such a tick measures
  // nothing.
  if (held_) return;
  showSensor();
  if (sensor_.itemIndex() <= 0) return;  // "ungenutzt"
  // digitemp on a silent port takes longer than the interval: measurements
  // would pile up on the port. The next waits for the last one's end.
  if (processes_.running(measurement_)) {
    // Whole seconds, rounded down: 12900 ms are told as 12 s.
    const std::int64_t seconds = (scheduler_.nowMs() - measurementStartMs_) / 1000;
    tellOnce(toldOverrun_, "Die Temperaturmessung mit digitemp_one.bat (" + port_.text() + ", " + sensor_.text() +
                               ") läuft seit " + numbers::formatInt(seconds) +
                               " s und ist noch nicht fertig; die nächste beginnt erst nach ihrem Ende.\r"
                               "Ist der Adapter an " + port_.text() + " angeschlossen?\r"
                               "Die Meldungen der Sensorskripte stehen in der Datei\r" + logPathText());
    return;
  }
  // The last measurement has ended, but watchTimer_ may not have seen it yet. Its status must be
  // taken before measurement_ is overwritten, or a failure would go untold.
  watchMeasurement();
  measurement_ = startBatchFile(measuringFolder() + "/digitemp_one.bat", measuringFolder(), parameters(), {});
  if (measurement_ == 0) {
    // Stops the rhythm, so that a script that cannot start is not reported at each interval.
    // startMeasuring or a change of port sets it going again.
    digitempTimer_.setEnabled(false);
    notice_.information(kStartError, kNoticeDx, kNoticeDy);
    return;
  }
  measurementStartMs_ = scheduler_.nowMs();
  measurementSeen_ = false;
  watchTimer_.setEnabled(true);
}

void SensorBatches::startMeasuring() {
  if (held_) return;
  toldFailed_ = false;
  toldOverrun_ = false;
  digitempTimer_.setEnabled(true);
  // The first measurement starts at once instead of an interval later. With another source chosen,
  // this call turns the timer off again.
  DigitempTimerTimer();
}

void SensorBatches::holdMeasuring(bool hold) {
  // A hold only prevents new measurements: one already running goes on, and watchTimer_ still
  // reports its end. Releasing the hold measures at once if Digitemp is the source.
  held_ = hold;
  if (hold) {
    digitempTimer_.setEnabled(false);
    return;
  }
  if (source_.is(TemperatureSource::Digitemp)) startMeasuring();
}

void SensorBatches::ComboBox41Change() {
  for (const auto& [text, ms] : kIntervals) {
    // A text found in no entry leaves the interval as it was.
    if (interval_.text() == text) digitempTimer_.setInterval(ms);
  }
}

void SensorBatches::ComboBox42Change() {
  toldFailed_ = false;
  toldOverrun_ = false;
  // Also revives a timer stopped by a failed start. If Digitemp is not the source, the next tick
  // turns it off.
  digitempTimer_.setEnabled(true);
}

void SensorBatches::ComboBox76Change() {
  toldFailed_ = false;
  toldOverrun_ = false;
  // Only the display changes here; the new sensor is measured from the next tick on, as parameters
  // reads the box at each start.
  if (source_.is(TemperatureSource::Digitemp)) showSensor();
}

void SensorBatches::showSensor() {
  // The label names the sensor that is measured; "ungenutzt" measures none.
  const int index = sensor_.itemIndex();
  // Item 3 selects position 3 and shows "IST S3"; with "ungenutzt" the selector keeps its last
  // position.
  if (index > 0) sensorSelector_.setPosition(index);
  displayLabel_.setCaption(index > 0 ? "IST S" + numbers::formatInt(index) : "IST");
}

}  // namespace treberon
