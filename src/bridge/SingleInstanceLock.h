#pragma once
// Only one bridge runs per user: a lock file held for the life of the program.
#include <QLockFile>
#include <QString>

namespace fuehlwerk {

class SingleInstanceLock {
 public:
  // The lock file "Fuehlwerk.lock" in the given folder.
  explicit SingleInstanceLock(const QString& folder);

  // True when this process now holds the lock; false while another
  // instance holds it. Released when this object goes.
  bool tryAcquire();

  // The user's runtime folder, or the temp folder where there is none.
  static QString defaultFolder();

 private:
  QLockFile lock_;
};

}  // namespace fuehlwerk
