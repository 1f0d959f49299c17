#pragma once
// Runs the event loop (and with it the engine's timers) while work is
// still under way, at most for a given time: used at exit so that the last
// relay writes (all loads off) are not cut short.
#include <functional>

namespace treberon::platform {

void pumpEventsWhile(const std::function<bool()>& busy, int maxMs);

}  // namespace treberon::platform
