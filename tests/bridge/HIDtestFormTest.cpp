/*
 * Sends raw reports through a fake HID port to a started HIDtestForm and checks what arrives in
 * the fields, the device output and the log file. A report updates its sensor's field and counts
 * as a fresh reading; Timer1Timer appends the chosen sensor's reading to the file only if it is
 * newer than the previous tick. Stopping and starting, the sensor choice and the file's existence
 * decide whether a tick writes. The remaining tests cover saving the settings, the path fallback,
 * the window position and the end of the form's life.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "BridgeTestSupport.h"

namespace fuehlwerk::testing {
namespace {

// Starts each test with a form that has read its settings, reset an existing log and opened one
// device.
class HIDtestFormRunning : public BridgeFormTest {
 protected:
  void SetUp() override {
    BridgeFormTest::SetUp();
    logPath = inFolder(QStringLiteral("log.txt"));
    // Both files must be there before createdForm: the start reads the path and index from the
    // first, and resets the second only if it exists. That reset puts the 21.0 line at the head of
    // the bytes expected below.
    writeBytes(settingsPath(), logPath.toUtf8() + "\r\n0\r\n");
    writeBytes(logPath, "");
    hid.devices = {{"AVR Temp Sensor"}};
    createdForm();
  }

  QString logPath;
};

TEST_F(HIDtestFormRunning, AReportShowsItsReadingInTheSensorsField) {
  // The last two bytes are the low and high half of tenths of a degree: 0x02 * 256 + 0x7B = 635,
  // shown as 63.5.
  hid.send(sensorReport(4, 2, 0x7B, 0x02));
  EXPECT_EQ(form().Edit2().text, QStringLiteral("63.5"));
  EXPECT_EQ(form().InputWindow().lines.last(), QStringLiteral("Sensor 2/4 - 63.5 °C"));
  for (const EditControl* e : {&form().Edit1(), &form().Edit3(), &form().Edit4()}) EXPECT_EQ(e->text, "0.0");
}

TEST_F(HIDtestFormRunning, EachSensorNumberReachesOnlyItsOwnField) {
  // Gives 257 to 260 tenths, a different value per sensor, so a swapped field would show.
  for (std::uint8_t sensor = 1; sensor <= 4; ++sensor) hid.send(sensorReport(4, sensor, sensor, 0x01));
  EXPECT_EQ(form().Edit1().text, QStringLiteral("25.7"));
  EXPECT_EQ(form().Edit2().text, QStringLiteral("25.8"));
  EXPECT_EQ(form().Edit3().text, QStringLiteral("25.9"));
  EXPECT_EQ(form().Edit4().text, QStringLiteral("26.0"));
}

TEST_F(HIDtestFormRunning, UnknownSensorsAreLoggedButChangeNoField) {
  for (const std::uint8_t sensor : {std::uint8_t{0}, std::uint8_t{5}, std::uint8_t{255}}) {
    const qsizetype before = form().InputWindow().lines.size();
    hid.send(sensorReport(4, sensor, 0x7B, 0x02));
    EXPECT_EQ(form().InputWindow().lines.size(), before + 1);
    EXPECT_EQ(form().InputWindow().lines.last(), QStringLiteral("Sensor %1/4 - 63.5 °C").arg(sensor));
  }
  for (const EditControl* e : {&form().Edit1(), &form().Edit2(), &form().Edit3(), &form().Edit4()}) EXPECT_EQ(e->text, "0.0");
}

TEST_F(HIDtestFormRunning, ShortReportsAreDroppedWithoutAFalseReading) {
  const QStringList before = form().InputWindow().lines;
  hid.send({});
  hid.send({4, 1});
  // The high byte is missing here. Taken as zero it would give 123 tenths, a plausible but wrong
  // 12.3.
  hid.send({4, 1, 0, 0, 0x7B});
  EXPECT_EQ(form().Edit1().text, QStringLiteral("0.0"));
  EXPECT_EQ(form().InputWindow().lines, before);
  hid.send({4, 1, 0, 0, 0x7B, 0x02});  // six bytes are enough
  EXPECT_EQ(form().Edit1().text, QStringLiteral("63.5"));
}

TEST_F(HIDtestFormRunning, EachTickAppendsTheChosenSensorsReading) {
  hid.send(sensorReport(4, 1, 0x7B, 0x02));
  hid.send(sensorReport(4, 2, 0x7C, 0x02));
  form().Timer1Timer();
  EXPECT_EQ(form().StatusLabel().caption, QStringLiteral("Messwert von Sensor 1 wird geschrieben."));
  EXPECT_FALSE(form().StatusLabel().warning);
  form().setComboBox1Index(1);
  // The first tick used up the time window of the earlier report, so sensor 2 must report again to
  // be written.
  hid.send(sensorReport(4, 2, 0x7C, 0x02));
  clock.text = QStringLiteral("15.03.2016 14:05:35");
  form().Timer1Timer();
  EXPECT_EQ(readBytes(logPath), QByteArray("01-01-2000 00:00:00;21.0\r\n"
                                           "15.03.2016 14:05:30;63.5\r\n"
                                           "15.03.2016 14:05:35;63.6\r\n"));
  EXPECT_EQ(form().StatusLabel().caption, QStringLiteral("Messwert von Sensor 2 wird geschrieben."));
}

// Each line is a reading the sensor sent since the line before: a field's
// old value (or its "0.0" from the start) with a fresh time would pass for a
// live reading in treberon, which heats on it.
TEST_F(HIDtestFormRunning, OnlyAReadingSinceThePreviousTickIsWritten) {
  hid.send(sensorReport(4, 1, 0x7B, 0x02));
  hid.send(sensorReport(4, 2, 0x7C, 0x02));
  form().Timer1Timer();                        // sensor 1: 63.5
  form().Timer1Timer();                        // no report since: nothing
  form().setComboBox1Index(1);
  form().Timer1Timer();                        // sensor 2's report came before the last tick: nothing
  EXPECT_EQ(form().StatusLabel().caption, QStringLiteral("Kein Messwert von Sensor 2 – es wird kein Messwert geschrieben."));
  EXPECT_TRUE(form().StatusLabel().warning);
  hid.send(sensorReport(4, 2, 0x7D, 0x02));
  hid.send(sensorReport(4, 2, 0x7E, 0x02));
  form().Timer1Timer();                        // the newest of the two
  // 0x7D would be 63.7; the later 0x7E replaced it before the tick. Both lines carry the same time
  // because the clock is not moved.
  EXPECT_EQ(readBytes(logPath), QByteArray("01-01-2000 00:00:00;21.0\r\n"
                                           "15.03.2016 14:05:30;63.5\r\n"
                                           "15.03.2016 14:05:30;63.8\r\n"));
}

// A sensor that sends nothing gives no line: a "0.0" here would make a 3 kW heater run.
TEST_F(HIDtestFormRunning, ASensorWithoutReportsWritesNothing) {
  form().setComboBox1Index(2);
  for (int tick = 0; tick < 20; ++tick) {
    // Sensor 1 keeps the device alive through twenty ticks, which separates a silent sensor from a
    // lost device.
    hid.send(sensorReport(4, 1, 0x7B, 0x02));
    form().Timer1Timer();
  }
  EXPECT_EQ(readBytes(logPath), QByteArray("01-01-2000 00:00:00;21.0\r\n"));
  EXPECT_EQ(form().Edit3().text, QStringLiteral("0.0"));
  EXPECT_EQ(form().StatusLabel().caption, QStringLiteral("Kein Messwert von Sensor 3 – es wird kein Messwert geschrieben."));
  EXPECT_TRUE(form().deviceOpen()) << "the device sends, so it is not lost";
}

TEST_F(HIDtestFormRunning, WritingWaitsUntilTheFileExistsAndNeverCreatesIt) {
  ASSERT_TRUE(QFile::remove(logPath));
  hid.send(sensorReport(4, 1, 0x7B, 0x02));
  form().Timer1Timer();
  EXPECT_FALSE(QFileInfo::exists(logPath));
  writeBytes(logPath, "");
  // Sent again so the tick has a reading newer than the last one. The file then holds no 21.0
  // line, since only the start writes that.
  hid.send(sensorReport(4, 1, 0x7B, 0x02));
  form().Timer1Timer();
  EXPECT_EQ(readBytes(logPath), QByteArray("15.03.2016 14:05:30;63.5\r\n"));
}

TEST_F(HIDtestFormRunning, AnUnwritableTemperatureFileIsSkippedSilently) {
  ASSERT_TRUE(QFile::remove(logPath));
  // A folder in the file's place makes the path exist although no line can be appended to it.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("log.txt")));
  form().Timer1Timer();
  EXPECT_TRUE(QFileInfo(logPath).isDir());
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(HIDtestFormRunning, StoppenAndStartenSwitchWriting) {
  form().Button3Click();
  EXPECT_TRUE(form().Button2().enabled);
  EXPECT_FALSE(form().Button3().enabled);
  EXPECT_FALSE(form().Timer1().enabled);
  EXPECT_EQ(form().StatusLabel().caption, QStringLiteral("Gestoppt – es wird kein Messwert geschrieben."));
  form().Button2Click();
  EXPECT_FALSE(form().Button2().enabled);
  EXPECT_TRUE(form().Button3().enabled);
  EXPECT_TRUE(form().Timer1().enabled);
}

TEST_F(HIDtestFormRunning, AfterStartenOnlyAReadingFromThenOnIsWritten) {
  form().Button3Click();
  hid.send(sensorReport(4, 1, 0x7B, 0x02));  // during the pause: the sensor may be gone since
  form().Button2Click();
  // Starting again discards the 63.5 from the pause, so this tick has nothing to write.
  form().Timer1Timer();
  EXPECT_EQ(readBytes(logPath), QByteArray("01-01-2000 00:00:00;21.0\r\n"));
  hid.send(sensorReport(4, 1, 0x7C, 0x02));
  form().Timer1Timer();
  EXPECT_EQ(readBytes(logPath), QByteArray("01-01-2000 00:00:00;21.0\r\n"
                                           "15.03.2016 14:05:30;63.6\r\n"));
}

TEST_F(HIDtestFormRunning, SpeichernWritesPathAndSensorIndex) {
  form().setEdit5Text(QStringLiteral("/home/jürgen/log.txt"));
  form().setComboBox1Index(3);
  form().Button1Click();
  // The file is Windows-1252: ü is the single byte FC. Edit5Exit has not run, so the path is saved
  // as typed.
  EXPECT_EQ(readBytes(settingsPath()), QByteArray("/home/j\xFCrgen/log.txt\r\n3\r\n"));
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(HIDtestFormRunning, SpeichernThatFailsSaysSo) {
  ASSERT_TRUE(QFile::remove(settingsPath()));
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Settings.txt")));
  form().Button1Click();
  ASSERT_EQ(errors.messages.size(), 1);
  EXPECT_TRUE(errors.messages.first().contains(QStringLiteral("kann nicht gespeichert werden")));
}

TEST_F(HIDtestFormRunning, LeavingEdit5WithNoExistingFileFallsBackToTheProgramFolder) {
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("adir")));
  struct Case {
    QString typed;
    QString kept;
  };
  const Case cases[] = {
      {logPath, logPath},
      {inFolder(QStringLiteral("missing.txt")), programDir() + "log.txt"},
      {inFolder(QStringLiteral("adir")), programDir() + "log.txt"},
      {QString(), programDir() + "log.txt"},
  };
  for (const Case& c : cases) {
    form().setEdit5Text(c.typed);
    form().Edit5Exit();
    EXPECT_EQ(form().Edit5().text, c.kept) << c.typed.toStdString();
  }
}

TEST_F(HIDtestFormRunning, AppMoverMovesTheWindowOnceAndStops) {
  EXPECT_FALSE(form().placement().left);
  form().AppMoverTimer();
  EXPECT_EQ(form().placement().left, 30);
  EXPECT_EQ(form().placement().top, 30);
  // The timer has to switch itself off, or it would put the window back at 30, 30 on each later
  // tick.
  EXPECT_FALSE(form().AppMover().enabled);
}

TEST_F(HIDtestFormRunning, TheDeviceOutputKeepsItsNewestLinesOnly) {
  // The cast wraps the counter at 256, so the report with counter 10004, the last one, carries 20
  // tenths.
  for (int i = 0; i < MemoControl::kMaxLines + 5; ++i) hid.send(sensorReport(4, 1, static_cast<std::uint8_t>(i), 0));
  EXPECT_EQ(form().InputWindow().lines.size(), MemoControl::kMaxLines);
  EXPECT_EQ(form().InputWindow().lines.last(), QStringLiteral("Sensor 1/4 - 2.0 °C"));  // the last, 10004 mod 256
  // linesAdded goes on counting when old lines are dropped. It exceeds the number of reports
  // because the start has added lines too.
  EXPECT_GT(form().InputWindow().linesAdded, MemoControl::kMaxLines + 5);
}

TEST_F(HIDtestFormRunning, AFormThatIsGoneTakesNoMoreReports) {
  ASSERT_TRUE(hid.handler);
  FakeHidPort port;
  {
    // Has its own port and scope, so the form dies while the port can still be asked for its
    // handler. A handler left behind would call into a destroyed form.
    HIDtestForm f({port, clock, errors, folder.path(), programDir(), defaultTemperatureFile()});
    f.FormCreate();
    ASSERT_TRUE(port.handler);
  }
  EXPECT_FALSE(port.handler);
}

}  // namespace
}  // namespace fuehlwerk::testing
