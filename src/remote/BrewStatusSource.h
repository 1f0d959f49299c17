#pragma once
// Builds the brew's status from the engine and tells its listeners when it
// has changed: checked twice a second while anyone listens (and when a
// window of the program opens or closes), never while nobody does.
#include <functional>
#include <utility>
#include <vector>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/TemperatureAcquisition.h"
#include "process/ProcessSequencer.h"
#include "process/ProgressDisplay.h"
#include "remote/BrewStatus.h"

namespace treberon::remote {

struct BrewStatusInputs {
  Scheduler& scheduler;
  SharedState& state;
  TemperatureAcquisition& temperature;
  ProcessSequencer& sequencer;
  ProgressDisplay& progress;
  NoticeWindow& notice;
};

class BrewStatusSource {
 public:
  using Listener = std::function<void(const BrewStatus&)>;
  static constexpr std::uint32_t kCheckMs = 500;

  explicit BrewStatusSource(BrewStatusInputs inputs);
  ~BrewStatusSource();
  BrewStatusSource(const BrewStatusSource&) = delete;
  BrewStatusSource& operator=(const BrewStatusSource&) = delete;

  // The status as it stands now.
  BrewStatus current() const;
  // The status as last told (or built).
  const BrewStatus& last() const { return last_; }
  // Builds the status and tells the listeners when it differs from the last.
  void check();

  int addListener(Listener listener);
  void removeListener(int id);

  Timer& CheckTimer() { return checkTimer_; }

  // ISO 8601 local time, "2027-01-03T14:05:09".
  static std::string isoTime(const LocalDateTime& t);

 private:
  BrewStatusInputs in_;
  BrewStatus last_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
  Timer checkTimer_;
};

}  // namespace treberon::remote
