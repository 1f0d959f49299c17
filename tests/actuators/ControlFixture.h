#pragma once
// The whole program in virtual time, with handles on the automatic control
// of heater, cooler and stirrer.
#include <cstdint>
#include <functional>
#include <string>

#include "process/BrewFixture.h"

namespace treberon {

class ControlTest : public BrewTest {
 protected:
  // The controllers on their own, as during a brew: the gate that shuts
  // them outside a brew is open.
  void SetUp() override {
    BrewTest::SetUp();
    timers().open();
  }
  AutomaticControl& control() { return fx.program->automaticControl(); }
  ControllerTimers& timers() { return fx.program->controllerTimers(); }
  WorkingCopies& copies() { return fx.program->settings().workingCopies(); }
  std::int64_t now() const { return fx.scheduler.nowMs(); }
  void at(std::int64_t ms) { fx.scheduler.advanceTo(ms); }
  // The next temperature tick: heater and cooler decide on the reading it
  // takes, in that tick (the first control tick after a Start).
  std::int64_t nextTemperatureTick() {
    const std::int64_t due = fx.program->Timer1().dueMs();
    at(due);
    return due;
  }

  // The gradient window ends at `tempC` and reads a rise of `riseK`.
  void readings(Real tempC, Real riseK) {
    s().ActualTemp = tempC - riseK;
    control().gradient.InitGradient();
    s().ActualTemp = tempC;
    control().gradient.UpdateGradient();
  }
  void tick(const char* box, bool checked) { f().get<CheckBox>(box).setChecked(checked); }

  // The load sampled every 100 ms for `ms`, between the switching moments:
  // "#" on, "." off.
  std::string pattern(const std::function<bool()>& on, int ms) {
    std::string samples;
    fx.scheduler.advance(50);
    for (int t = 0; t < ms; t += 100) {
      samples += on() ? '#' : '.';
      fx.scheduler.advance(100);
    }
    return samples;
  }

  bool heaterOn() { return s().HeaterState != 0; }
  bool stirrerOn() { return s().StirrerState != 0; }
  bool coolerOn() { return s().PumpState != 0; }
};

}  // namespace treberon
