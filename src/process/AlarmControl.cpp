/*
 * Runs the alarm as two timers that hand over to each other: TimerAEin switches it on and starts
 * TimerAAus, which switches it off and starts TimerAEin again. The mode only sets the two
 * intervals. Both timers are registered with the gate of the automatic control, and the shared
 * AlarmState carries the result to the relays.
 */
#include "process/AlarmControl.h"

#include "actuators/ActuatorTexts.h"
#include "actuators/LoadControls.h"
#include "core/ProgramPaths.h"

namespace treberon {
namespace {

struct ModeIntervals {
  const char* mode;
  std::uint32_t onDelayMs;   // TimerAEin: how long the alarm stays off
  std::uint32_t offDelayMs;  // TimerAAus: how long it stays on
};

// Pulsed gives 4 s off and 1 s on. The other two modes use the same cycle with one side cut to 1
// ms and the other stretched to 9999999 ms, about 2 h 47 min.
constexpr ModeIntervals kModes[] = {
    {AlarmControl::kPulsed, 4000, 1000},
    {AlarmControl::kSilent, 9999999, 1},
    {AlarmControl::kActive, 1, 9999999},
};

}  // namespace

AlarmControl::AlarmControl(Scheduler& scheduler, Form& form1, SharedState& state, AlarmSoundPort& sound,
                           ControllerTimers& gate, RelayWriter& relays)
    : form_(form1),
      state_(state),
      sound_(sound),
      gate_(gate),
      relays_(relays),
      modeButton_(form1.get<Button>("Button1")),
      picture_(form1.get<Image>("Image6")),
      timerAEin_(scheduler, "TimerAEin", 4000, [this] { TimerAEinTimer(); }),
      timerAAus_(scheduler, "TimerAAus", 1000, [this] { TimerAAusTimer(); }) {
  modeButton_.onClick = [this] { Button1Click(); };
  // The form's caption decides the starting mode and replaces the intervals given to the timers
  // above.
  setMode(modeButton_.caption());
  gate.gate(timerAEin_);
  gate.gate(timerAAus_);
}

bool AlarmControl::automatic() const {
  // Button16 offers manual control while the alarm is automatic.
  const Control* toggle = form_.find("Button16");
  return toggle == nullptr || toggle->caption() == kOffersManual;
}

// The cast gives null for a missing control as well as for one of another type; both fall back to
// 4.
int AlarmControl::relayNumber() const {
  const auto* list = dynamic_cast<const ComboBox*>(form_.find("ComboBox12"));
  return list != nullptr ? onState(*list) : 4;
}

void AlarmControl::TimerAEinTimer() {
  // With the gate closed nothing is handed over: TimerAAus is not started and the alarm state
  // stays untouched.
  if (!gate_.isOpen()) return;
  if (automatic()) {
    state_.AlarmState = relayNumber();
    picture_.setPicture("Graphics/Alarm-ein.bmp");
    sound_.playLoop(resolveIgnoringCase(state_.ProgramDir, "Sound/alarm.wav").string());
    relays_.UpdateRelays();
  }
  // The handover happens in manual control too, so the cycle keeps running and takes effect again
  // once the control is automatic.
  timerAEin_.setEnabled(false);
  timerAAus_.setEnabled(true);
}

// Does not ask the gate, unlike TimerAEinTimer, so off() can clear an automatic alarm after the
// gate has closed.
void AlarmControl::TimerAAusTimer() {
  if (automatic()) {
    state_.AlarmState = 0;
    picture_.setPicture("Graphics/Alarm-aus.bmp");
    relays_.UpdateRelays();
    sound_.stop();
  }
  timerAAus_.setEnabled(false);
  timerAEin_.setEnabled(true);
}

void AlarmControl::stopTimers() {
  timerAEin_.setEnabled(false);
  timerAAus_.setEnabled(false);
}

// The button's caption is the only place where the mode is stored.
const std::string& AlarmControl::mode() const { return modeButton_.caption(); }

std::string AlarmControl::nextMode(const std::string& mode) {
  if (mode == kPulsed) return kSilent;
  if (mode == kSilent) return kActive;
  return kPulsed;
}

void AlarmControl::setMode(const std::string& caption) {
  const ModeIntervals* chosen = &kModes[0];
  for (const auto& m : kModes) {
    if (caption == m.mode) chosen = &m;
  }
  // Writes back the caption of the chosen entry, so an unknown text is replaced on the button as
  // well.
  modeButton_.setCaption(chosen->mode);
  timerAEin_.setInterval(chosen->onDelayMs);
  timerAAus_.setInterval(chosen->offDelayMs);
}

void AlarmControl::Button1Click() { setMode(nextMode(mode())); }

}  // namespace treberon
