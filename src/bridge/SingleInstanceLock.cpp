#include "SingleInstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace fuehlwerk {

SingleInstanceLock::SingleInstanceLock(const QString& folder)
    : lock_(QDir(folder).filePath(QStringLiteral("Fuehlwerk.lock"))) {
  // The bridge runs for hours: a lock must not turn stale by age, only when
  // its owner is gone.
  lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::tryAcquire() { return lock_.tryLock(0); }

QString SingleInstanceLock::defaultFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty() && QDir().mkpath(runtime)) return runtime;
  return QDir::tempPath();
}

}  // namespace fuehlwerk
