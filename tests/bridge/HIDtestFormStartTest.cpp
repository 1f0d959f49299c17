/*
 * Drives the start of HIDtestForm against a fake HID port, a fixed clock, recorded errors and
 * files in temporary folders. FormCreate reads Settings.txt first, then resets the chosen
 * temperature file, then registers the report handler, scans and opens the device. A setting that
 * cannot be read ends that chain early, so the later steps must leave no trace.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "BridgeTestSupport.h"

namespace fuehlwerk::testing {
namespace {

using HIDtestFormStart = BridgeFormTest;

TEST_F(HIDtestFormStart, ControlsHaveTheirDefaultsBeforeAnySettings) {
  const HIDtestForm& f = form();
  EXPECT_EQ(HIDtestForm::caption(), u"Fuehlwerk");
  EXPECT_EQ(f.Button1().caption, QStringLiteral("Speichern"));
  EXPECT_EQ(f.Button2().caption, QStringLiteral("Starten"));
  EXPECT_EQ(f.Button3().caption, QStringLiteral("Stoppen"));
  EXPECT_TRUE(f.Button1().enabled);
  // Writing is already on before the start button is pressed: Timer1 runs, so only the stop button
  // is offered.
  EXPECT_FALSE(f.Button2().enabled);
  EXPECT_TRUE(f.Button3().enabled);
  EXPECT_EQ(f.Edit5().text, defaultTemperatureFile());
  EXPECT_EQ(f.ComboBox1().items, (QStringList{"Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4"}));
  EXPECT_EQ(f.ComboBox1().text(), QStringLiteral("Sensor 1"));
  for (const EditControl* e : {&f.Edit1(), &f.Edit2(), &f.Edit3(), &f.Edit4()}) EXPECT_EQ(e->text, "0.0");
  EXPECT_EQ(f.Timer1().intervalMs, 5000);
  EXPECT_TRUE(f.Timer1().enabled);
  EXPECT_EQ(f.AppMover().intervalMs, 20);
  EXPECT_TRUE(f.AppMover().enabled);
  EXPECT_FALSE(f.deviceOpen());
  EXPECT_EQ(f.openDeviceNumber(), -1);
}

TEST_F(HIDtestFormStart, SettingsThenFileResetThenHandlerThenScanAndOpen) {
  const QString logPath = inFolder(QStringLiteral("brew.txt"));
  // Two lines: the path, then an index counted from zero, so 2 selects Sensor 3.
  writeBytes(settingsPath(), logPath.toUtf8() + "\r\n2\r\n");
  writeBytes(logPath, "old;50.0\r\n");
  hid.devices = {{"AVR Temp Sensor"}};
  QByteArray fileAtRegistration;
  // Copies the file at the moment of registration. Checked only after the start, the content could
  // not show whether the reset came before the handler.
  hid.onSetEventHandler = [&] { fileAtRegistration = readBytes(logPath); };

  createdForm();

  EXPECT_EQ(form().Edit5().text, logPath);
  EXPECT_EQ(form().ComboBox1().itemIndex, 2);
  EXPECT_EQ(fileAtRegistration, QByteArray("01-01-2000 00:00:00;21.0\r\n"));
  EXPECT_EQ(hid.calls, (std::vector<std::string>{"HIDsetEventHandler", "HIDscanForDevices(0,0)", "HIDopenDevice"}));
  EXPECT_TRUE(errors.messages.isEmpty());
}

TEST_F(HIDtestFormStart, AMissingTemperatureFileIsNotCreated) {
  createdForm();
  EXPECT_FALSE(QFileInfo::exists(defaultTemperatureFile()));
  form().Timer1Timer();
  EXPECT_FALSE(QFileInfo::exists(defaultTemperatureFile()));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(defaultTemperatureFile()).path()));
}

TEST_F(HIDtestFormStart, SettingsThatCannotBeUsedAreReportedAndEndTheStart) {
  struct Case {
    QByteArray settings;  // empty: Settings.txt is a folder
    QString message;
  };
  // @LOG@ stands for the log path, which is known only once the loop has made its folder. With one
  // line in the file, the index reads as '' and fails like a word does. The folder case leaves the
  // message empty because its text is not compared.
  const Case cases[] = {
      {"@LOG@\r\nzwei\r\n", QStringLiteral("'zwei' ist kein gültiger Integerwert")},
      {"@LOG@\r\n", QStringLiteral("'' ist kein gültiger Integerwert")},
      {QByteArray(), QString()},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("log.txt"));
    writeBytes(logPath, "old;50.0\r\n");
    if (c.settings.isEmpty()) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Settings.txt")));
    } else {
      writeBytes(dir.filePath(QStringLiteral("Settings.txt")), QByteArray(c.settings).replace("@LOG@", logPath.toUtf8()));
    }
    FakeHidPort port;
    port.devices = {{"AVR Temp Sensor"}};
    RecordingErrors shown;
    HIDtestForm f({port, clock, shown, dir.path(), programDir(), defaultTemperatureFile()});
    f.FormCreate();

    ASSERT_EQ(shown.messages.size(), 1) << c.settings.toStdString();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(shown.messages.first(), c.message);
    }
    // No HID call and an untouched log show that the failure came before the file reset.
    EXPECT_TRUE(port.calls.empty()) << c.settings.toStdString();
    EXPECT_EQ(readBytes(logPath), QByteArray("old;50.0\r\n"));
    EXPECT_TRUE(f.InputWindow().lines.isEmpty());
    EXPECT_EQ(f.ComboBox1().itemIndex, 0);
    // Line 1 was read before line 2 failed: it is kept.
    EXPECT_EQ(f.Edit5().text, c.settings.isEmpty() ? defaultTemperatureFile() : logPath);
  }
}

TEST_F(HIDtestFormStart, AnIndexOutsideTheSensorListKeepsSensorOne) {
  // The list has four entries, so 0 to 3 are valid and 4 is the first index past the end.
  for (const char* index : {"4", "-1", "99999"}) {
    writeBytes(settingsPath(), QByteArray("/tmp/log.txt\r\n") + index + "\r\n");
    FakeHidPort port;
    HIDtestForm f({port, clock, errors, folder.path(), programDir(), defaultTemperatureFile()});
    f.FormCreate();
    EXPECT_EQ(f.ComboBox1().itemIndex, 0) << index;
    // This port is given no device, so the start makes two calls instead of the three seen with
    // one.
    EXPECT_EQ(port.calls.size(), 2u) << index;  // the start went on
  }
  EXPECT_TRUE(errors.messages.isEmpty());
}

}  // namespace
}  // namespace fuehlwerk::testing
