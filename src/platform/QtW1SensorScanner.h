#pragma once
// Reads the DS18B20 of the kernel's 1-Wire bus on a worker thread of its
// own (each w1_slave takes about 750 ms) and hands the result to the UI
// thread's event loop. A scan asked for while one runs waits for it; of
// several waiting, only the last is made and answered.
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <filesystem>
#include <functional>
#include <optional>

#include "links/W1Sensors.h"

namespace treberon::platform {

class QtW1SensorScanner : public W1SensorScanner {
 public:
  QtW1SensorScanner();
  ~QtW1SensorScanner() override;
  QtW1SensorScanner(const QtW1SensorScanner&) = delete;
  QtW1SensorScanner& operator=(const QtW1SensorScanner&) = delete;

  std::filesystem::path defaultFolder() const override { return defaultFolder_; }
  void scan(const std::filesystem::path& folder, std::function<void(W1Scan)> done) override;

 private:
  struct Request {
    std::filesystem::path folder;
    std::function<void(W1Scan)> done;
  };
  void run(Request request);

  std::filesystem::path defaultFolder_;
  // Destroyed last: it waits for a read under way, which touches nothing of ours.
  QThreadPool pool_;
  // Answers go through it; with it, the ones not yet delivered go.
  QObject context_;
  bool busy_ = false;
  std::optional<Request> waiting_;
};

}  // namespace treberon::platform
