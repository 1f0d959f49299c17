#pragma once
// The switching timers of heater, cooling and stirrer, and the gate of the
// automatic control. The sequencer opens the gate when a brew starts and
// shuts it, in one place, when the brew ends; the controllers give the
// timers their handlers.
//
// TimerHSet and TimerKSet say that the heater's and the cooler's control
// runs; they have no rhythm of their own (interval 0 never fires): the
// control ticks run in the temperature tick, on the reading it has just
// taken (AutomaticControl::controlTick).
//
// While the gate is shut every gated timer is locked off (none can be
// started, whoever asks) and the automatic loads refuse to switch on: no
// load can be left running by a timer or a late window after a brew.
#include <vector>

#include "core/Scheduler.h"

namespace treberon {

struct ControllerTimers {
  explicit ControllerTimers(Scheduler& s)
      : TimerHSet(s, "TimerHSet", 0),
        TimerHEin(s, "TimerHEin", 100),
        TimerHAus(s, "TimerHAus", 1000),
        TimerKSet(s, "TimerKSet", 0),
        TimerKEin(s, "TimerKEin", 100),
        TimerKAus(s, "TimerKAus", 1000),
        TimerRSet(s, "TimerRSet", 1000),
        TimerREin(s, "TimerREin", 1000),
        TimerRAus(s, "TimerRAus", 1000),
        gated_{&TimerHSet, &TimerHEin, &TimerHAus, &TimerKSet, &TimerKEin,
               &TimerKAus, &TimerRSet, &TimerREin, &TimerRAus} {
    shut();
  }
  ControllerTimers(const ControllerTimers&) = delete;
  ControllerTimers& operator=(const ControllerTimers&) = delete;

  // Another subsystem's timer that must not run outside a brew either.
  void gate(Timer& timer) {
    gated_.push_back(&timer);
    timer.setLocked(!open_);
  }
  void open() {
    open_ = true;
    for (Timer* t : gated_) t->setLocked(false);
  }
  void shut() {
    open_ = false;
    for (Timer* t : gated_) t->setLocked(true);
  }
  bool isOpen() const { return open_; }
  // True while any gated timer runs.
  bool anyRunning() const {
    for (const Timer* t : gated_) {
      if (t->enabled()) return true;
    }
    return false;
  }

  Timer TimerHSet;
  Timer TimerHEin;
  Timer TimerHAus;
  Timer TimerKSet;
  Timer TimerKEin;
  Timer TimerKAus;
  Timer TimerRSet;
  Timer TimerREin;
  Timer TimerRAus;

 private:
  std::vector<Timer*> gated_;
  bool open_ = false;
};

}  // namespace treberon
