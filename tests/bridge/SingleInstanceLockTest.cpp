/*
 * Checks that one folder admits a single running instance at a time. The lock is a file in that
 * folder, held for as long as its object lives, and its age alone must not let a second instance
 * in.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "SingleInstanceLock.h"

namespace fuehlwerk {
namespace {

TEST(SingleInstanceLock, ASecondInstanceIsRefusedUntilTheFirstHasGone) {
  QTemporaryDir folder;
  auto first = std::make_unique<SingleInstanceLock>(folder.path());
  ASSERT_TRUE(first->tryAcquire());
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Fuehlwerk.lock"))));

  SingleInstanceLock second(folder.path());
  EXPECT_FALSE(second.tryAcquire());

  // Destroying the first object releases the lock, and the same second object can then succeed on
  // a new attempt.
  first.reset();
  EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstanceLock, ALockHeldForHoursIsNotTakenAsStale) {
  QTemporaryDir folder;
  SingleInstanceLock first(folder.path());
  ASSERT_TRUE(first.tryAcquire());
  QFile lockFile(folder.filePath(QStringLiteral("Fuehlwerk.lock")));
  ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
  // Sets the file's time back six hours to imitate a long-running program without waiting. A lock
  // judged by age would be taken over here.
  ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-6 * 3600), QFileDevice::FileModificationTime));
  lockFile.close();

  SingleInstanceLock second(folder.path());
  EXPECT_FALSE(second.tryAcquire());
}

TEST(SingleInstanceLock, TheDefaultFolderExists) {
  EXPECT_TRUE(QFileInfo(SingleInstanceLock::defaultFolder()).isDir());
}

}  // namespace
}  // namespace fuehlwerk
