#pragma once
// One controller per brewer's folder: a lock file in the folder, held for
// the life of the program. A lock whose owner is gone (the program crashed
// or was killed) is taken over; age alone never makes it stale, since a
// brew runs for hours.
#include <QLockFile>
#include <QString>

namespace treberon::platform {

class FolderLock {
 public:
  static constexpr const char* kFileName = ".treberon.lock";

  explicit FolderLock(const QString& folder);

  // True when this process now holds the lock; false while another
  // process holds it or the folder cannot take the file. Released when this
  // object goes.
  bool tryAcquire();

  // Why it failed: the other owner ("läuft bereits") or the folder itself.
  bool heldByOther() const { return lock_.error() == QLockFile::LockFailedError; }

 private:
  QLockFile lock_;
};

}  // namespace treberon::platform
