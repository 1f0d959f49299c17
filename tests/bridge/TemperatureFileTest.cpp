/*
 * Checks the two operations on the temperature log. A reset replaces the contents with one fixed
 * start line, and an append adds a line of time, semicolon and temperature ending in CR LF. Both
 * work only on a file that already exists and do nothing otherwise, without reporting an error.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BridgeTestSupport.h"
#include "TemperatureFile.h"

namespace fuehlwerk {
namespace {

using testing::readBytes;
using testing::writeBytes;

TEST(TemperatureFile, ResetLeavesTheSingleStartLine) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("log.txt"));
  // Two old lines make sure that the reset truncates the file and does not just overwrite its
  // beginning.
  writeBytes(path, "14.03.2016 10:00:00;55.0\r\n14.03.2016 10:00:05;55.1\r\n");
  resetTemperatureFile(path);
  EXPECT_EQ(readBytes(path), QByteArray("01-01-2000 00:00:00;21.0\r\n"));
}

TEST(TemperatureFile, AppendsLinesAfterWhatIsThere) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("log.txt"));
  writeBytes(path, "01-01-2000 00:00:00;21.0\r\n");
  // Time and temperature arrive as finished texts and are written unchanged, so their format is
  // the caller's matter.
  appendTemperatureLine(path, QStringLiteral("15.03.2016 14:05:30"), QStringLiteral("63.5"));
  appendTemperatureLine(path, QStringLiteral("15.03.2016 14:05:35"), QStringLiteral("63.6"));
  EXPECT_EQ(readBytes(path), QByteArray("01-01-2000 00:00:00;21.0\r\n"
                                        "15.03.2016 14:05:30;63.5\r\n"
                                        "15.03.2016 14:05:35;63.6\r\n"));
}

// None of these may create anything, throw or crash.
TEST(TemperatureFile, WhatIsNoWritableFileIsLeftAloneSilently) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("adir")));
  // An empty path, a missing file, a missing parent folder and a folder in place of the file.
  const QString cases[] = {
      QString(),
      folder.filePath(QStringLiteral("missing.txt")),
      folder.filePath(QStringLiteral("no-folder/log.txt")),
      folder.filePath(QStringLiteral("adir")),
  };
  for (const QString& path : cases) {
    resetTemperatureFile(path);
    appendTemperatureLine(path, QStringLiteral("15.03.2016 14:05:30"), QStringLiteral("63.5"));
  }
  EXPECT_FALSE(QFileInfo::exists(cases[1]));
  EXPECT_FALSE(QFileInfo::exists(cases[2]));
  EXPECT_TRUE(QFileInfo(cases[3]).isDir());
  // The folder made at the top is the only entry left, so no file was created under another name
  // either.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"adir"});
}

}  // namespace
}  // namespace fuehlwerk
