#pragma once
// The switching timers of heater, cooling and stirrer. The sequencer arms
// and stops them; the controllers give them their handlers.
#include "core/Scheduler.h"

namespace treberon {

struct ControllerTimers {
  explicit ControllerTimers(Scheduler& s)
      : TimerHSet(s, "TimerHSet", 1000),
        TimerHEin(s, "TimerHEin", 100),
        TimerHAus(s, "TimerHAus", 1000),
        TimerKSet(s, "TimerKSet", 1000),
        TimerKEin(s, "TimerKEin", 100),
        TimerKAus(s, "TimerKAus", 1000),
        TimerRSet(s, "TimerRSet", 1000),
        TimerREin(s, "TimerREin", 1000),
        TimerRAus(s, "TimerRAus", 1000) {}

  Timer TimerHSet;
  Timer TimerHEin;
  Timer TimerHAus;
  Timer TimerKSet;
  Timer TimerKEin;
  Timer TimerKAus;
  Timer TimerRSet;
  Timer TimerREin;
  Timer TimerRAus;
};

}  // namespace treberon
