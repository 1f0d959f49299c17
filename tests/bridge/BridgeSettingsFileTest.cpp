/*
 * Checks the two-line settings file through real files in fresh temp folders: a path on the first
 * line and a sensor index on the second. The reading tests write raw bytes and look at the path,
 * index and message that come back; the writing tests check the exact bytes and read them in
 * again. Path and index are judged separately, so a bad index does not cost the path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "BridgeSettingsFile.h"
#include "BridgeTestSupport.h"

namespace fuehlwerk {
namespace {

using testing::readBytes;
using testing::writeBytes;

TEST(BridgeSettingsFile, ReadsPathAndIndexOrSaysWhyNot) {
  // The path is an optional that may hold an empty string: an empty file still yields a path,
  // though an empty one. The umlaut case stores ü as the single byte FC, so the file is not read
  // as UTF-8, and the same line shows that blanks around the number are accepted.
  struct Case {
    QByteArray bytes;
    std::optional<QString> path;
    std::optional<int> index;
    QString error;
  };
  const Case cases[] = {
      {"/tmp/log.txt\r\n2\r\n", QStringLiteral("/tmp/log.txt"), 2, {}},
      {"/tmp/log.txt\n3", QStringLiteral("/tmp/log.txt"), 3, {}},
      {"/home/j\xFCrgen/log.txt\r\n 1 \r\n", QStringLiteral("/home/jürgen/log.txt"), 1, {}},
      {"/tmp/log.txt\r\n7\r\n", QStringLiteral("/tmp/log.txt"), 7, {}},  // the form decides what fits
      {"/tmp/log.txt\r\nzwei\r\n", QStringLiteral("/tmp/log.txt"), std::nullopt,
       QStringLiteral("'zwei' ist kein gültiger Integerwert")},
      {"/tmp/log.txt\r\n2.0\r\n", QStringLiteral("/tmp/log.txt"), std::nullopt,
       QStringLiteral("'2.0' ist kein gültiger Integerwert")},
      {"/tmp/log.txt\r\n", QStringLiteral("/tmp/log.txt"), std::nullopt,
       QStringLiteral("'' ist kein gültiger Integerwert")},
      {"", QString(), std::nullopt, QStringLiteral("'' ist kein gültiger Integerwert")},
  };
  for (const Case& c : cases) {
    QTemporaryDir folder;
    // A fatal failure inside writeBytes leaves only that helper, so the checks below would still
    // run.
    writeBytes(folder.filePath(QStringLiteral("Settings.txt")), c.bytes);
    const BridgeSettingsReading reading = BridgeSettingsFile(folder.path()).read();
    EXPECT_EQ(reading.temperatureFilePath, c.path) << c.bytes.toStdString();
    EXPECT_EQ(reading.sensorIndex, c.index) << c.bytes.toStdString();
    EXPECT_EQ(reading.errorMessage, c.error) << c.bytes.toStdString();
  }
}

TEST(BridgeSettingsFile, AFileThatCannotBeReadIsAnErrorWithTheSystemsReason) {
  QTemporaryDir folder;
  // A folder under the file's name exists but cannot be read as a file. Unlike removed
  // permissions, this also holds when the tests run as root.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Settings.txt")));
  const BridgeSettingsFile file(folder.path());
  EXPECT_TRUE(file.exists());
  const BridgeSettingsReading reading = file.read();
  // No path at all, in contrast to the empty path that an empty file gives.
  EXPECT_FALSE(reading.temperatureFilePath);
  EXPECT_TRUE(reading.errorMessage.startsWith(QStringLiteral("Die Datei ")));
  EXPECT_TRUE(reading.errorMessage.contains(QStringLiteral("kann nicht gelesen werden: ")));
}

TEST(BridgeSettingsFile, WritesTwoLinesWithCrLfThatReadBack) {
  QTemporaryDir folder;
  const BridgeSettingsFile file(folder.path());
  EXPECT_FALSE(file.exists());
  // write returns an error text or nothing, so false here means success.
  EXPECT_FALSE(file.write({QStringLiteral("/opt/treberon/Temperatur/log.txt"), 3}));
  EXPECT_EQ(readBytes(file.path()), QByteArray("/opt/treberon/Temperatur/log.txt\r\n3\r\n"));
  const BridgeSettingsReading reading = file.read();
  EXPECT_EQ(reading.temperatureFilePath, QStringLiteral("/opt/treberon/Temperatur/log.txt"));
  EXPECT_EQ(reading.sensorIndex, 3);
  EXPECT_TRUE(reading.errorMessage.isEmpty());
}

TEST(BridgeSettingsFile, AFailedWriteSaysSoAndLeavesNothingBehind) {
  QTemporaryDir folder;
  // The parent folder is missing, which makes the write fail.
  const BridgeSettingsFile file(folder.filePath(QStringLiteral("no-such-folder")));
  const std::optional<QString> error = file.write({QStringLiteral("/x"), 0});
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->contains(QStringLiteral("kann nicht gespeichert werden")));
  // Shows that the failed write neither created the missing folder nor left a partial file beside
  // it.
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
}  // namespace fuehlwerk
