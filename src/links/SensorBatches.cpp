/*
 * Starts sensor batch files in answer to buttons, autostart boxes and a repeating timer. A
 * numbered batch is launched once and recorded in the shared state, from where the measurement
 * restart can repeat it. For the source DIGITEMP the timer handler launches one measurement per
 * tick, and it switches its own timer off once the source has changed or a start fails.
 */
#include "links/SensorBatches.h"

#include <utility>

#include "core/ProgramPaths.h"

namespace treberon {
namespace {

constexpr int kNoticeDx = 350;
constexpr int kNoticeDy = 250;

// An entry takes effect only when ComboBox41 shows exactly this text; the number is the interval
// in milliseconds, so 5 minutes are 300000.
constexpr std::pair<const char*, std::uint32_t> kIntervals[] = {
    {"5 Sekunde Takt", 5000},      {"10 Sekunde Takt", 10000},    {"30 Sekunde Takt", 30000},
    {"60 Sekunde Takt", 60000},    {"5 Minuten Takt", 300000},    {"10 Minuten Takt", 600000},
    {"30 Minuten Takt", 1800000},  {"60 Minuten Takt", 3600000}};

}  // namespace

SensorBatches::SensorBatches(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                             ProcessStarter& processes)
    : state_(state),
      notice_(notice),
      processes_(processes),
      source_(form1.get<ComboBox>("ComboBox39")),
      port_(form1.get<ComboBox>("ComboBox42")),
      interval_(form1.get<ComboBox>("ComboBox41")),
      sensor_(form1.get<ComboBox>("ComboBox76")),
      oldVersion_(form1.get<CheckBox>("CheckBox50")),
      sensorSelector_(form1.get<UpDown>("UpDown1")),
      displayLabel_(form1.get<Label>("Label63")),
      digitempTimer_(scheduler, "DigitempTimer", kInitialIntervalMs, [this] { DigitempTimerTimer(); }) {
  // Position i stands for batch i + 1: Button27 and CheckBox39 at i = 1 belong to batch 2,
  // Digitemp_variabel.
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

void SensorBatches::StartedSensorBatch(int which) {
  if (which < 1 || which > 3) return;
  const std::string name = kBatchNames[static_cast<std::size_t>(which - 1)];
  const auto folder = resolveIgnoringCase(state_.ProgramDir, "Digitemp");
  const auto file = resolveIgnoringCase(state_.ProgramDir, "Digitemp/" + name + ".bat");
  // Recorded even when it fails: the measurement restart tries the same file again.
  state_.StartedSensorBatch = which;
  if (!processes_.start(file, {}, folder)) notice_.information(kStartError, kNoticeDx, kNoticeDy);
}

void SensorBatches::autostart() {
  for (int i = 0; i < 3; ++i) {
    if (autostarts_[static_cast<std::size_t>(i)]->checked()) StartedSensorBatch(i + 1);
  }
}

// Port index 3 and sensor index 3 give "4" and "2". Sensor index 0 would give "-1", so
// DigitempTimerTimer returns before it gets here.
std::vector<std::string> SensorBatches::parameters() const {
  return {numbers::formatInt(port_.itemIndex() + 1), numbers::formatInt(sensor_.itemIndex() - 1)};
}

std::string SensorBatches::measuringFolder() const { return oldVersion_.checked() ? "digitemp17" : "digitemp"; }

void SensorBatches::DigitempTimerTimer() {
  if (source_.text() != "DIGITEMP") {
    // A change of port enables the timer under any source; the next tick without DIGITEMP turns it
    // off here.
    digitempTimer_.setEnabled(false);
    return;
  }
  // Enabled before the sensor check, so that a sensor picked later is measured at a coming tick.
  digitempTimer_.setEnabled(true);
  if (sensor_.itemIndex() <= 0) return;  // "ungenutzt"
  const auto folder = resolveIgnoringCase(state_.ProgramDir, measuringFolder());
  const auto file = resolveIgnoringCase(state_.ProgramDir, measuringFolder() + "/digitemp_one.bat");
  if (!processes_.start(file, parameters(), folder)) {
    // Without this the notice would come up again at each interval.
    digitempTimer_.setEnabled(false);
    notice_.information(kStartError, kNoticeDx, kNoticeDy);
  }
}

void SensorBatches::startMeasuring() {
  digitempTimer_.setEnabled(true);
  DigitempTimerTimer();
}

void SensorBatches::ComboBox41Change() {
  // A text that matches no entry leaves the interval as it was.
  for (const auto& [text, ms] : kIntervals) {
    if (interval_.text() == text) digitempTimer_.setInterval(ms);
  }
}

void SensorBatches::ComboBox76Change() {
  const int index = sensor_.itemIndex();
  sensorSelector_.setPosition(index);
  displayLabel_.setCaption("IST S" + numbers::formatInt(index));
}

}  // namespace treberon
