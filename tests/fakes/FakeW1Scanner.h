#pragma once
// The 1-Wire scanner of the engine tests: a scan waits until the test
// answers it, and is then read from a real folder (tests make their own
// 28-…/w1_slave files) as the real scanner reads it on its worker.
#include <filesystem>
#include <functional>
#include <vector>

#include "links/W1Sensors.h"

namespace treberon::fakes {

class FakeW1Scanner : public W1SensorScanner {
 public:
  struct Request {
    std::filesystem::path folder;
    std::function<void(W1Scan)> done;
  };
  std::filesystem::path defaultFolder() const override { return folder; }
  void scan(const std::filesystem::path& f, std::function<void(W1Scan)> done) override {
    requests.push_back({f, std::move(done)});
  }
  // Answers every scan asked for so far; the number answered.
  std::size_t answer() {
    auto pending = std::move(requests);
    requests.clear();
    for (auto& r : pending) r.done(readW1Sensors(r.folder));
    return pending.size();
  }

  std::filesystem::path folder;
  std::vector<Request> requests;
};

}  // namespace treberon::fakes
