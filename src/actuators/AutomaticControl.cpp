/*
 * Builds the control parts over one set of working copies, so the pulse times pulseStage stores
 * there are those the heater reads.
 */
#include "actuators/AutomaticControl.h"

namespace treberon {

// Heater and cooler take `timers` whole as their load's gate and singly for switching; cooling
// also gets TimerKSet, which its retire() disables.
AutomaticControl::AutomaticControl(Form& form1, SharedState& state, WorkingCopies& copies, NoticeWindow& notice,
                                   const ReadingGate& reading, ControllerTimers& timers, RelayWriter& relays)
    : timers_(timers),
      gradient(state),
      pulseStage(form1, state, copies),
      heater(form1, state, copies, gradient, reading, timers, timers.TimerHEin, timers.TimerHAus, relays),
      cooling(form1, state, copies, reading, timers, timers.TimerKSet, timers.TimerKEin, timers.TimerKAus, relays),
      stirrer(form1, state, timers, timers.TimerRSet, timers.TimerREin, timers.TimerRAus, relays),
      settingsFields(form1, copies, notice) {}

}  // namespace treberon
