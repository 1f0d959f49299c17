/*
 * Runs each sensor read on a pool of one thread and brings its answer back through a
 * QFutureWatcher. scan() either starts run() or parks the request in waiting_; the watcher's
 * finished handler then takes up the parked one. busy_ and waiting_ are touched only outside the
 * worker, so they need no lock.
 */
#include "platform/QtW1SensorScanner.h"

#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace treberon::platform {

QtW1SensorScanner::QtW1SensorScanner() {
  const QByteArray folder = qgetenv("TREBERON_W1_DEVICES");
  defaultFolder_ = folder.isEmpty() ? std::filesystem::path("/sys/bus/w1/devices")
                                    : std::filesystem::path(folder.toStdString());
  pool_.setMaxThreadCount(1);
}

QtW1SensorScanner::~QtW1SensorScanner() {
  // No answer after this; a read under way ends on its own in the pool.
  waiting_.reset();
}

void QtW1SensorScanner::scan(const std::filesystem::path& folder, std::function<void(W1Scan)> done) {
  Request request{folder, std::move(done)};
  if (busy_) {
    waiting_ = std::move(request);
    return;
  }
  run(std::move(request));
}

void QtW1SensorScanner::run(Request request) {
  busy_ = true;
  auto* watcher = new QFutureWatcher<W1Scan>(&context_);
  QObject::connect(watcher, &QFutureWatcherBase::finished, &context_,
                   [this, watcher, done = std::move(request.done)] {
                     const W1Scan result = watcher->result();
                     watcher->deleteLater();
                     busy_ = false;
                     // The waiting read starts before the answer goes out, so a done that calls
                     // scan() again finds busy_ set and is parked.
                     if (waiting_) {
                       Request next = std::move(*waiting_);
                       waiting_.reset();
                       run(std::move(next));
                     }
                     if (done) done(result);
                   });
  // The worker gets its own copy of the folder and no pointer to the scanner, which may be gone
  // before the read ends.
  const std::filesystem::path folder = request.folder;
  watcher->setFuture(QtConcurrent::run(&pool_, [folder] { return readW1Sensors(folder); }));
}

}  // namespace treberon::platform
