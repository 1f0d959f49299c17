#pragma once
// UpdateRelays: the one operation that writes the complete state of the four
// loads to every enabled relay channel. Each kind of channel (LPT, USB
// cards, WLAN plugs, batch files, Arduino) registers itself here.
#include <vector>

#include "core/SharedState.h"

namespace treberon {

struct LoadStates {
  int heater = 0;   // 0 off, n > 0 on through relay n
  int stirrer = 0;
  int pump = 0;     // the fourth load: pump or cooling
  int alarm = 0;
  bool operator==(const LoadStates&) const = default;
};

// A way of switching the loads. write() is called on every UpdateRelays;
// a channel that is not enabled in the settings writes nothing.
class RelayChannel {
 public:
  virtual ~RelayChannel() = default;
  virtual void write(const LoadStates& loads) = 0;
};

class RelayOutput {
 public:
  explicit RelayOutput(const SharedState& state) : state_(state) {}

  // Channels are written in the order they were added.
  void addChannel(RelayChannel& channel) { channels_.push_back(&channel); }

  void UpdateRelays();

 private:
  const SharedState& state_;
  std::vector<RelayChannel*> channels_;
};

}  // namespace treberon
