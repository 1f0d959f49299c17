// Without a sensor the bridge writes nothing: treberon heats on the last
// line of the temperature file, and a made-up 0.0 °C there ran the heater at
// full power. The real temperature file in a temp folder, the HID layer a fake.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>

#include "BridgeTestSupport.h"
#include "HIDtestFormView.h"
#include "SensorReport.h"

namespace fuehlwerk::testing {
namespace {

// Status texts are compared whole, so a change of wording in the form has to be made here too.
const QString kNoSensorFound = QStringLiteral("Kein Sensor gefunden – es wird kein Messwert geschrieben.");
const QString kCannotOpen = QStringLiteral("Sensor lässt sich nicht öffnen – es wird kein Messwert geschrieben.");
const QString kLost = QStringLiteral("Sensor verloren – es wird kein Messwert geschrieben.");
const QString kNoReading = QStringLiteral("Kein Messwert von Sensor 1 – es wird kein Messwert geschrieben.");
const QString kWriting = QStringLiteral("Messwert von Sensor 1 wird geschrieben.");
// What FormCreate leaves in the log in place of its earlier contents. Tests that expect no reading
// compare the whole file with this line.
const QByteArray kResetLine = "01-01-2000 00:00:00;21.0\r\n";

// An hour of ticks.
constexpr int kManyPeriods = 720;

// Every test starts with valid settings and a log that already holds a line. The form is not
// created yet, so a test can still change the devices or the settings.
class NoSensor : public BridgeFormTest {
 protected:
  void SetUp() override {
    BridgeFormTest::SetUp();
    logPath = inFolder(QStringLiteral("log.txt"));
    // The path of the log and a number, one per line; the last test puts a word in place of the
    // number to make the start fail.
    writeBytes(settingsPath(), logPath.toUtf8() + "\r\n0\r\n");
    // Shows whether the start touched the file: it is gone after a normal start and still there
    // when the start ended early.
    writeBytes(logPath, "earlier;55.0\r\n");
  }

  // One period of Timer1; with a reading, the device sends it first.
  void tick(std::optional<std::uint8_t> tenthsLow = std::nullopt) {
    // The report must come before the timer, which writes what has arrived by then. With the high
    // byte fixed at 2, a low byte of 7B makes 27B hex = 635 tenths, so 63.5 is written.
    if (tenthsLow) hid.send(sensorReport(1, 1, *tenthsLow, 0x02));
    form().Timer1Timer();
  }
  // Counts exact matches of the recorded text, in which a scan includes its two ids.
  std::size_t callsOf(const std::string& name) const {
    return static_cast<std::size_t>(std::count(hid.calls.begin(), hid.calls.end(), name));
  }

  // A scan with both ids 0, as FakeHidPort records it; a scan for particular ids would not be
  // counted.
  static constexpr const char* kScan = "HIDscanForDevices(0,0)";
  QString logPath;
};

TEST_F(NoSensor, NoDeviceLeavesTheFileUnchangedAndTheWindowSaysSo) {
  // Nothing plugged in, a foreign device, and a name that only begins like the sensor's: none of
  // them may be opened.
  const std::vector<std::vector<std::string>> cases = {{}, {"USB Receiver"}, {"AVR Temp Sensor 2", "Keyboard"}};
  for (const auto& names : cases) {
    FakeHidPort port;
    for (const std::string& name : names) port.devices.push_back({name});
    writeBytes(logPath, "earlier;55.0\r\n");
    // A form and a port of its own for each case, because the fixture builds its form only once.
    // The log is written anew before it, so the reset is checked each time.
    HIDtestForm f({port, clock, errors, folder.path(), programDir(), defaultTemperatureFile()});
    f.FormCreate();
    ASSERT_EQ(readBytes(logPath), kResetLine);
    // Taken after FormCreate, so that the lines of the start are not counted below.
    const qint64 logLines = f.InputWindow().linesAdded;
    for (int i = 0; i < kManyPeriods; ++i) {
      // A report that reaches the handler with no device open is no reading either.
      port.send(sensorReport(1, 1, 0x7B, 0x02));
      f.Timer1Timer();
    }
    EXPECT_EQ(readBytes(logPath), kResetLine) << names.size();
    EXPECT_EQ(f.StatusLabel().caption, kNoSensorFound);
    EXPECT_TRUE(f.StatusLabel().warning);
    EXPECT_FALSE(f.deviceOpen());
    EXPECT_EQ(f.deviceState(), HIDtestForm::DeviceState::NoneFound);
    // Each period looks for the sensor again, without filling the device output.
    EXPECT_EQ(std::count(port.calls.begin(), port.calls.end(), kScan), 1 + kManyPeriods);
    // 720 reports give 720 lines; the 720 scans that find nothing add none.
    EXPECT_EQ(f.InputWindow().linesAdded - logLines, kManyPeriods) << "the reports only";
    EXPECT_TRUE(port.openedNumbers.empty());
  }
}

TEST_F(NoSensor, TheWindowShowsWhyNothingIsWrittenAndWhenItIs) {
  // The view exists before FormCreate runs, so the text it shows below has to reach it as a later
  // change.
  HIDtestFormView view(form());
  form().FormCreate();
  QLabel* status = view.findChild<QLabel*>(QStringLiteral("StatusLabel"));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->text(), kNoSensorFound);
  EXPECT_TRUE(status->wordWrap());
  EXPECT_FALSE(status->styleSheet().isEmpty()) << "a warning stands out";
  const QRect inWindow(QPoint(0, 0), HIDtestFormView::kClientSize);
  EXPECT_TRUE(inWindow.contains(status->geometry()));
  for (const QWidget* other : view.findChildren<QWidget*>()) {
    // geometry is relative to the parent, so only direct children of the window can be compared
    // with the label.
    if (other != status && other->parentWidget() == &view) {
      EXPECT_FALSE(other->geometry().intersects(status->geometry())) << other->objectName().toStdString();
    }
  }

  hid.devices = {{"AVR Temp Sensor"}};
  // This period finds and opens the sensor, but no report has come yet, so the warning changes to
  // the missing reading instead of going away.
  tick();
  EXPECT_EQ(status->text(), kNoReading);
  tick(0x7B);
  EXPECT_EQ(status->text(), kWriting);
  EXPECT_TRUE(status->styleSheet().isEmpty());
}

TEST_F(NoSensor, ADevicePresentWritesAReadingEachPeriod) {
  hid.devices = {{"AVR Temp Sensor"}};
  createdForm();
  EXPECT_EQ(form().StatusLabel().caption, kNoReading) << "opened, nothing sent yet";
  QByteArray expected = kResetLine;
  for (std::uint8_t i = 0; i < 10; ++i) {
    tick(static_cast<std::uint8_t>(0x70 + i));  // 62.4 … 63.3
    expected += "15.03.2016 14:05:30;" + formatTenths(static_cast<std::uint16_t>(0x270 + i)).toUtf8() + "\r\n";
  }
  EXPECT_EQ(readBytes(logPath), expected);
  EXPECT_EQ(form().StatusLabel().caption, kWriting);
  EXPECT_FALSE(form().StatusLabel().warning);
  // The one scan is that of FormCreate.
  EXPECT_EQ(callsOf(kScan), 1U) << "an open, sending device is not scanned for";
}

TEST_F(NoSensor, ALostDeviceStopsTheLinesAndASensorBackResumesThem) {
  hid.devices = {{"AVR Temp Sensor"}};
  createdForm();
  for (int i = 0; i < 3; ++i) tick(0x7B);
  const QByteArray whileSending = kResetLine + QByteArray("15.03.2016 14:05:30;63.5\r\n").repeated(3);
  ASSERT_EQ(readBytes(logPath), whileSending);

  // Unplugged: the reports stop, the scan finds it no more.
  hid.devices.clear();
  tick();
  EXPECT_EQ(readBytes(logPath), whileSending) << "the first period without a report writes nothing";
  EXPECT_EQ(form().StatusLabel().caption, kNoReading);
  // With the silent period above, this makes one more than a loss takes. The extra one scans again
  // in vain, and the status must stay at lost rather than fall back to no sensor found.
  for (int i = 1; i <= HIDtestForm::kLostAfterSilentTicks; ++i) tick();
  EXPECT_EQ(form().StatusLabel().caption, kLost);
  EXPECT_TRUE(form().StatusLabel().warning);
  EXPECT_FALSE(form().deviceOpen());
  EXPECT_EQ(form().openDeviceNumber(), -1);
  // Closed exactly once, though the search goes on.
  EXPECT_EQ(hid.closedNumbers, std::vector<int>{0});
  EXPECT_TRUE(form().InputWindow().lines.contains(QStringLiteral("Sensor verloren: seit 15 s kein Messwert")));

  // Counted from after the loss was reported, so the lines about the loss itself are left out.
  const qint64 logLines = form().InputWindow().linesAdded;
  for (int i = 0; i < kManyPeriods; ++i) tick();
  EXPECT_EQ(readBytes(logPath), whileSending);
  EXPECT_EQ(form().StatusLabel().caption, kLost);
  EXPECT_EQ(form().InputWindow().linesAdded, logLines) << "a rescan that finds nothing says nothing";
  EXPECT_EQ(form().Edit1().text, QStringLiteral("63.5")) << "the field shows the last reading, the file does not";

  // Plugged in again.
  hid.devices = {{"AVR Temp Sensor", 0x16C0, 0x05DF, "Brauerei", "T-42"}};
  // Opens the sensor without a report. The old 63.5 still stands in the field, and it must not be
  // written as a new reading.
  tick();
  EXPECT_TRUE(form().deviceOpen());
  EXPECT_EQ(form().InputWindow().lines.last(), QStringLiteral("Sensor geöffnet: Device Number 0, Serial number T-42"));
  EXPECT_EQ(form().StatusLabel().caption, kNoReading);
  EXPECT_EQ(readBytes(logPath), whileSending);
  tick(0x7C);
  EXPECT_EQ(readBytes(logPath), whileSending + "15.03.2016 14:05:30;63.6\r\n");
  EXPECT_EQ(form().StatusLabel().caption, kWriting);
}

TEST_F(NoSensor, ASilentDeviceStillListedIsOpenedAgainAndWritesNothing) {
  hid.devices = {{"AVR Temp Sensor"}};
  createdForm();
  tick(0x7B);
  const QByteArray before = readBytes(logPath);
  // Each full run of silent periods costs one closing and one opening, and the division below
  // drops an unfinished run at the end. If a loss took three periods, 40 would give 13 reopenings
  // and 14 openings with the one at the start.
  for (int i = 0; i < 40; ++i) tick();
  EXPECT_EQ(readBytes(logPath), before);
  // Taken as lost after the silent periods, and opened again at once, every time.
  const std::size_t reopenings = 40 / HIDtestForm::kLostAfterSilentTicks;
  EXPECT_EQ(hid.openedNumbers.size(), 1 + reopenings);
  EXPECT_EQ(hid.closedNumbers.size(), reopenings);
  // Only the writing text is ruled out, because which warning stands here depends on where in a
  // run the 40 periods end.
  EXPECT_NE(form().StatusLabel().caption, kWriting);
  tick(0x7B);
  EXPECT_EQ(readBytes(logPath), before + "15.03.2016 14:05:30;63.5\r\n");
}

TEST_F(NoSensor, ASensorThatWillNotOpenIsTriedAgainEachPeriod) {
  hid.devices = {{"AVR Temp Sensor"}};
  hid.openSucceeds = false;
  createdForm();
  EXPECT_EQ(form().StatusLabel().caption, kCannotOpen);
  const qint64 logLines = form().InputWindow().linesAdded;
  // The reports reach the handler although nothing is open, and they must not count as readings.
  for (int i = 0; i < 10; ++i) tick(0x7B);
  EXPECT_EQ(readBytes(logPath), kResetLine);
  EXPECT_EQ(form().StatusLabel().caption, kCannotOpen);
  // One attempt at the start and one in each of the ten periods.
  EXPECT_EQ(hid.openedNumbers.size(), 11U);
  EXPECT_EQ(form().InputWindow().linesAdded - logLines, 10) << "the reports only";

  hid.openSucceeds = true;  // the brewer installed the udev rule and plugged it in again
  // This period only opens the sensor; the line comes with the report of the next one.
  tick();
  EXPECT_TRUE(form().deviceOpen());
  tick(0x7B);
  EXPECT_EQ(readBytes(logPath), kResetLine + "15.03.2016 14:05:30;63.5\r\n");
}

TEST_F(NoSensor, ASensorPluggedInAfterTheStartIsTakenUp) {
  createdForm();
  // Periods without any device must not end the search for one.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(readBytes(logPath), kResetLine);
  hid.devices = {{"AVR Temp Sensor"}};
  tick();
  EXPECT_TRUE(form().deviceOpen());
  tick(0x7B);
  EXPECT_EQ(readBytes(logPath), kResetLine + "15.03.2016 14:05:30;63.5\r\n");
}

TEST_F(NoSensor, AStartEndedBySettingsThatCannotBeUsedNeverWrites) {
  // Replaces the settings of SetUp and has to come before createdForm, as the start reads them.
  writeBytes(settingsPath(), logPath.toUtf8() + "\r\nzwei\r\n");
  hid.devices = {{"AVR Temp Sensor"}};
  createdForm();
  ASSERT_EQ(errors.messages.size(), 1);
  for (int i = 0; i < 20; ++i) tick(0x7B);
  // Not even the reset line is written, so the start ends before it touches the log.
  EXPECT_EQ(readBytes(logPath), QByteArray("earlier;55.0\r\n"));
  // The 20 timer periods do not scan either, unlike after a start that merely found no sensor.
  EXPECT_TRUE(hid.calls.empty()) << "no scan: the start ended";
  EXPECT_EQ(form().StatusLabel().caption, QStringLiteral("Kein Sensor geöffnet – es wird kein Messwert geschrieben."));
}

}  // namespace
}  // namespace fuehlwerk::testing
