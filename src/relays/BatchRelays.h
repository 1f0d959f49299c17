#pragma once
// The batch-file relays: per load its on-file or its off-file, started in the
// order stirrer, heater, alarm, fourth load, 50 ms after each file that
// started. The pause is a timer, so the window goes on working meanwhile; a
// run asked for while one is under way follows it (only the newest, since
// each carries the whole state). A file that cannot be started is reported
// once the write is over, so no write waits on the message; a path already
// waiting to be reported is not reported twice.
#include <array>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "relays/LoadStates.h"
#include "relays/RelaySettings.h"
#include "relays/ScriptStarter.h"

namespace treberon {

class BatchRelays {
 public:
  static constexpr std::uint32_t kSpacingMs = 50;
  static constexpr std::array<Actuator, 4> kOrder = {Actuator::Stirrer, Actuator::Heater, Actuator::Alarm, Actuator::Fourth};

  BatchRelays(Scheduler& scheduler, ScriptStarter& starter, NoticeWindow& notice, const RelaySettings& settings,
              const SharedState& state);

  void RunBatchFiles(const LoadStates& loads);
  // Files of a run still to be started.
  bool pending() const { return running_; }

  static std::string failureMessage(const std::string& path);

 private:
  void startWaitingFiles();
  std::filesystem::path located(const std::string& path) const;
  void reportFailures();
  void fail(const std::string& path);

  ScriptStarter& starter_;
  NoticeWindow& notice_;
  const RelaySettings& settings_;
  const SharedState& state_;
  std::deque<std::string> waiting_;                 // the run under way
  std::optional<std::deque<std::string>> next_;     // the newest run asked for meanwhile
  bool running_ = false;
  std::deque<std::string> failures_;                // paths still to be reported
  bool reporting_ = false;
  Timer spacing_;
  Timer report_;
};

}  // namespace treberon
