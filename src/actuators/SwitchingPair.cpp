/*
 * Alternates a load between on and off: each step calls its switch function, disables its own
 * timer and enables the other one.
 */
#include "actuators/SwitchingPair.h"

namespace treberon {

SwitchingPair::SwitchingPair(Timer& ein, Timer& aus, std::function<void()> switchOn, std::function<void()> switchOff)
    : ein_(ein), aus_(aus), switchOn_(std::move(switchOn)), switchOff_(std::move(switchOff)) {
  ein_.setOnTimer([this] { EinTimer(); });
  aus_.setOnTimer([this] { AusTimer(); });
}

void SwitchingPair::EinTimer() {
  switchOn_();
  ein_.setEnabled(false);
  aus_.setEnabled(true);
}

void SwitchingPair::AusTimer() {
  switchOff_();
  aus_.setEnabled(false);
  ein_.setEnabled(true);
}

void SwitchingPair::enter(const ModeEntry& entry) {
  entered_ = entry;
  ein_.setInterval(entry.einMs);
  aus_.setInterval(entry.ausMs);
  if (entry.switchOn) {
    EinTimer();
  } else {
    AusTimer();
    // AusTimer() has just enabled the Ein timer, which would switch the load on after einMs.
    ein_.setEnabled(false);
  }
}

}  // namespace treberon
