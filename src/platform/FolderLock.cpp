/*
 * Takes the lock without waiting; the stale time 0 turns off expiry by age.
 */
#include "platform/FolderLock.h"

#include <QDir>

namespace treberon::platform {

FolderLock::FolderLock(const QString& folder) : lock_(QDir(folder).filePath(QString::fromLatin1(kFileName))) {
  lock_.setStaleLockTime(0);
}

bool FolderLock::tryAcquire() { return lock_.tryLock(0); }

}  // namespace treberon::platform
