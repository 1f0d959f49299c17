#include "HIDtestForm.h"

#include "BridgePaths.h"
#include "BridgeSettingsFile.h"
#include "SensorReport.h"
#include "TemperatureFile.h"
#include "Windows1252.h"

namespace fuehlwerk {
namespace {

constexpr int kScreenCornerX = 30;
constexpr int kScreenCornerY = 30;

QString upperHex4(std::uint16_t value) {
  // Pads to four digits, so 0x1A becomes "001A"; the callers put the "0x" in front afterwards,
  // which keeps its x in lower case.
  return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

QString recordText(const std::string& bytes) {
  return fromWindows1252(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

const QString kNothingWritten = QStringLiteral(" – es wird kein Messwert geschrieben.");

}  // namespace

HIDtestForm::HIDtestForm(HIDtestFormEnvironment environment) : env_(std::move(environment)) {
  edit5_.text = env_.defaultTemperatureFile;
  comboBox1_.items = {QStringLiteral("Sensor 1"), QStringLiteral("Sensor 2"), QStringLiteral("Sensor 3"),
                      QStringLiteral("Sensor 4")};
  comboBox1_.itemIndex = 0;
  for (EditControl& edit : sensorEdits_) edit.text = QStringLiteral("0.0");
  updateStatus();
}

// The handler set in FormCreate() captures this form, so it must be gone before the form is.
HIDtestForm::~HIDtestForm() { env_.hid.HIDsetEventHandler(nullptr); }

void HIDtestForm::FormCreate() {
  // The point as decimal separator holds by construction: readings are
  // formatted by formatTenths, never through the locale.
  if (applySettingsFile()) {
    resetTemperatureFile(edit5_.text);
    env_.hid.HIDsetEventHandler([this](std::span<const std::uint8_t> report) { HIDReport(report); });
    started_ = true;
    ScanAndOpen(ScanLog::Full);
  }
  updateStatus();
  notifyChanged();
}

// False when the file exists but cannot be used; the user is told, and the
// start ends there.
bool HIDtestForm::applySettingsFile() {
  const BridgeSettingsFile file(env_.settingsFolder);
  if (!file.exists()) return true;
  const BridgeSettingsReading reading = file.read();
  if (reading.temperatureFilePath) edit5_.text = inBrewerFolder(*reading.temperatureFilePath, env_.programDir);
  // An index outside the list would leave no sensor chosen; the default stays.
  if (reading.sensorIndex && *reading.sensorIndex >= 0 && *reading.sensorIndex < comboBox1_.items.size()) {
    comboBox1_.itemIndex = *reading.sensorIndex;
  }
  if (reading.errorMessage.isEmpty()) return true;
  notifyChanged();
  env_.errors.showError(reading.errorMessage);
  return false;
}

void HIDtestForm::ScanAndOpen(ScanLog log) {
  if (deviceOpen_) {
    env_.hid.HIDcloseDevice(&devices_[static_cast<std::size_t>(openDeviceNumber_)]);
    deviceOpen_ = false;
    openDeviceNumber_ = -1;
  }
  deviceCount_ = 0;
  env_.hid.HIDscanForDevices(devices_.data(), &deviceCount_, 0, 0);
  // The list holds 32 records; a larger count must not lead past its end.
  const int found = std::min<int>(deviceCount_, static_cast<int>(devices_.size()));

  int chosen = -1;
  if (log == ScanLog::Full) {
    if (found == 0) {
      inputWindow_.add(QStringLiteral("No devices found"));
    } else {
      inputWindow_.add(QStringLiteral("%1 device(s) found").arg(found));
      for (int n = 0; n < found; ++n) addInformationBlock(n);
    }
  }
  for (int n = 0; n < found; ++n) {
    if (recordText(productName(devices_[static_cast<std::size_t>(n)])) == kSensorProductName) chosen = n;
  }
  if (chosen < 0) {
    // A rescan after a loss finds nothing as long as the sensor is away: it stays "lost".
    if (deviceState_ != DeviceState::Lost) deviceState_ = DeviceState::NoneFound;
    return;
  }

  // Readings from before this device was opened are none of its own.
  forgetReadings();
  if (env_.hid.HIDopenDevice(&devices_[static_cast<std::size_t>(chosen)])) {
    deviceOpen_ = true;
    openDeviceNumber_ = chosen;
    deviceState_ = DeviceState::Open;
    silentTicks_ = 0;
    if (log == ScanLog::Full) {
      addInformationBlock(chosen);
    } else {
      // One line: a sensor that keeps going silent is reopened every 15 s.
      inputWindow_.add(QStringLiteral("Sensor geöffnet: Device Number %1, Serial number %2")
                           .arg(chosen)
                           .arg(recordText(serialNumber(devices_[static_cast<std::size_t>(chosen)]))));
    }
  } else {
    deviceState_ = DeviceState::OpenFailed;
  }
}

void HIDtestForm::watchDevice() {
  if (deviceOpen_) {
    if (silentTicks_ < kLostAfterSilentTicks) return;
    inputWindow_.add(QStringLiteral("Sensor verloren: seit %1 s kein Messwert")
                         .arg(kLostAfterSilentTicks * timer1_.intervalMs / 1000));
    deviceState_ = DeviceState::Lost;
  }
  ScanAndOpen(ScanLog::Quiet);
}

void HIDtestForm::addInformationBlock(int number) {
  const HidDeviceRecord& record = devices_[static_cast<std::size_t>(number)];
  inputWindow_.add(QStringLiteral("Device Number : %1").arg(number));
  inputWindow_.add(QStringLiteral("VID           : 0x") + upperHex4(vendorId(record)));
  inputWindow_.add(QStringLiteral("PID           : 0x") + upperHex4(productId(record)));
  inputWindow_.add(QStringLiteral("Manufacturer  : ") + recordText(manufacturer(record)));
  inputWindow_.add(QStringLiteral("Product name  : ") + recordText(productName(record)));
  inputWindow_.add(QStringLiteral("Serial number : ") + recordText(serialNumber(record)));
  inputWindow_.add(QStringLiteral(" "));
}

void HIDtestForm::HIDReport(std::span<const std::uint8_t> report) {
  const std::optional<SensorReport> reading = decodeSensorReport(report);
  if (!reading) return;
  inputWindow_.add(sensorReportLine(*reading));
  if (deviceOpen_) silentTicks_ = 0;
  if (reading->sensorNumber >= 1 && reading->sensorNumber <= sensorEdits_.size()) {
    const std::size_t index = reading->sensorNumber - 1u;
    sensorEdits_[index].text = formatTenths(reading->tenthsC);
    // Only the open device's reports are readings to write.
    if (deviceOpen_) newReading_[index] = true;
  }
  notifyChanged();
}

std::size_t HIDtestForm::chosenSensorIndex() const {
  const int index = comboBox1_.itemIndex;
  if (index >= 0 && index < static_cast<int>(sensorEdits_.size())) return static_cast<std::size_t>(index);
  return 0;
}

void HIDtestForm::Timer1Timer() {
  if (started_) watchDevice();
  const std::size_t chosen = chosenSensorIndex();
  // The field keeps the last reading (or "0.0" from the start) when the sensor
  // has gone quiet; written, it would pass for a live one.
  wroteLastTick_ = deviceOpen_ && newReading_[chosen];
  if (wroteLastTick_) appendTemperatureLine(edit5_.text, env_.clock.currentTimestampText(), sensorEdits_[chosen].text);
  newReading_.fill(false);
  if (deviceOpen_) ++silentTicks_;
  updateStatus();
  notifyChanged();
}

void HIDtestForm::forgetReadings() {
  newReading_.fill(false);
  wroteLastTick_ = false;
}

void HIDtestForm::updateStatus() {
  const auto nothing = [this](const QString& why) {
    statusLabel_.caption = why + kNothingWritten;
    statusLabel_.warning = true;
  };
  const QString sensor = comboBox1_.items.value(static_cast<qsizetype>(chosenSensorIndex()));
  switch (deviceState_) {
    case DeviceState::NotScanned:
      nothing(QStringLiteral("Kein Sensor geöffnet"));
      return;
    case DeviceState::NoneFound:
      nothing(QStringLiteral("Kein Sensor gefunden"));
      return;
    case DeviceState::OpenFailed:
      nothing(QStringLiteral("Sensor lässt sich nicht öffnen"));
      return;
    case DeviceState::Lost:
      nothing(QStringLiteral("Sensor verloren"));
      return;
    case DeviceState::Open:
      if (!timer1_.enabled) {
        nothing(QStringLiteral("Gestoppt"));
      } else if (wroteLastTick_) {
        statusLabel_.caption = QStringLiteral("Messwert von %1 wird geschrieben.").arg(sensor);
        statusLabel_.warning = false;
      } else {
        nothing(QStringLiteral("Kein Messwert von %1").arg(sensor));
      }
      return;
  }
}

void HIDtestForm::Button1Click() {
  const BridgeSettingsFile file(env_.settingsFolder);
  // Saving is the user's own act, so a failure is not kept quiet.
  if (const auto error = file.write({edit5_.text, comboBox1_.itemIndex})) env_.errors.showError(*error);
}

void HIDtestForm::Button2Click() {
  button2_.enabled = false;
  button3_.enabled = true;
  timer1_.enabled = true;
  // A reading from before the pause is no proof that the sensor still sends.
  forgetReadings();
  updateStatus();
  notifyChanged();
}

void HIDtestForm::Button3Click() {
  button2_.enabled = true;
  button3_.enabled = false;
  timer1_.enabled = false;
  wroteLastTick_ = false;
  updateStatus();
  notifyChanged();
}

void HIDtestForm::Edit5Exit() {
  // A path is kept only if its file exists; otherwise log.txt in the program folder takes its
  // place. The settings file keeps its old path until Button1Click().
  if (temperatureFileExists(edit5_.text)) return;
  edit5_.text = env_.programDir + QStringLiteral("log.txt");
  notifyChanged();
}

void HIDtestForm::AppMoverTimer() {
  placement_.left = kScreenCornerX;
  placement_.top = kScreenCornerY;
  // Runs once: left enabled, the timer would pull the window back to the corner at each tick.
  appMover_.enabled = false;
  notifyChanged();
}

void HIDtestForm::setEdit5Text(const QString& text) { edit5_.text = text; }

void HIDtestForm::setComboBox1Index(int index) {
  if (index < 0 || index >= comboBox1_.items.size() || index == comboBox1_.itemIndex) return;
  comboBox1_.itemIndex = index;
  // What was written was the other sensor's.
  wroteLastTick_ = false;
  updateStatus();
  notifyChanged();
}

void HIDtestForm::notifyChanged() {
  // The listener is optional; without one the state changes silently.
  if (changed_) changed_();
}

}  // namespace fuehlwerk
