/*
 * Gives each bridge test a fresh temp folder, a scripted HID port, a fixed clock and a list of
 * error messages, and builds the form on them. A test first prepares settings and devices, then
 * calls createdForm, drives the form through the port, and reads the files back as bytes.
 */
#pragma once
// A form on fake ports, working in a fresh temp folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "ErrorReporter.h"
#include "FakeHidPort.h"
#include "HIDtestForm.h"
#include "Timestamp.h"

// File contents in a failure as text, not as a list of bytes.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }

namespace fuehlwerk::testing {

class FixedTimestamp final : public TimestampSource {
 public:
  QString text = QStringLiteral("15.03.2016 14:05:30");
  QString currentTimestampText() override { return text; }
};

class RecordingErrors final : public ErrorReporter {
 public:
  QStringList messages;
  void showError(const QString& message) override { messages.append(message); }
};

// A file that cannot be opened gives the same empty array as an empty file.
inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this function; the calling test runs on.
inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

class BridgeFormTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  QString inFolder(const QString& name) const { return folder.filePath(name); }
  QString settingsPath() const { return inFolder(QStringLiteral("Settings.txt")); }
  QString programDir() const { return inFolder(QStringLiteral("prog/")); }
  QString defaultTemperatureFile() const { return inFolder(QStringLiteral("Temperatur/log.txt")); }

  // Built at the first call, so a test can write its files before the form exists.
  HIDtestForm& form() {
    if (!form_) {
      form_ = std::make_unique<HIDtestForm>(
          HIDtestFormEnvironment{hid, clock, errors, folder.path(), programDir(), defaultTemperatureFile()});
    }
    return *form_;
  }

  HIDtestForm& createdForm() {
    form().FormCreate();
    return form();
  }

  QTemporaryDir folder;
  FakeHidPort hid;
  FixedTimestamp clock;
  RecordingErrors errors;

 private:
  // Declared last and so destroyed first, before the ports and the folder it was built with.
  std::unique_ptr<HIDtestForm> form_;
};

}  // namespace fuehlwerk::testing
