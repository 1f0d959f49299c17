#pragma once
// Runs the event loop (and with it the engine's timers) while work is
// still under way, at most for a given time: used at exit so that the last
// relay writes (all loads off) are not cut short.
#include <functional>

#include "core/Scheduler.h"

namespace treberon::platform {

void pumpEventsWhile(const std::function<bool()>& busy, int maxMs);

// The same when the event loop can no longer run (the display is gone and
// the process is ending): the engine's timers are fired straight from the
// scheduler, in real time.
void runSchedulerWhile(Scheduler& scheduler, const std::function<bool()>& busy, int maxMs);

}  // namespace treberon::platform
