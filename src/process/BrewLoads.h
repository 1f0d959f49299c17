#pragma once
// What a brew switches off at its pause and its end, and the manual
// switches it locks while it runs. Handed to the sequencer by reference:
// a program without one of them does not build, and no end of a brew can
// skip a switch-off for want of a wire.
namespace treberon {

class BrewLoads {
 public:
  virtual ~BrewLoads() = default;
  virtual void heaterOff() = 0;  // and the heater enters its mode afresh
  virtual void coolerOff() = 0;  // and the cooler enters its mode afresh
  virtual void stirrerOff() = 0;  // and forgets its coupling to the heater
  // Every load the automatic control switched on goes off.
  virtual void releaseAutomaticLoads() = 0;
  virtual void alarmOff() = 0;
  // Locked while a brew runs; free again at its end, every load taken by
  // hand switched off.
  virtual void lockManualSwitches() = 0;
  virtual void releaseManualSwitches() = 0;
};

}  // namespace treberon
