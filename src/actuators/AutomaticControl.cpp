#include "actuators/AutomaticControl.h"

namespace treberon {

AutomaticControl::AutomaticControl(Form& form1, SharedState& state, WorkingCopies& copies, NoticeWindow& notice,
                                   const ReadingGate& reading, const ManualOperation& manual, ControllerTimers& timers,
                                   const std::function<void()>& updateRelays)
    : timers_(timers),
      gradient(state),
      pulseStage(form1, state, copies),
      heater(form1, state, copies, gradient, reading, manual, timers, timers.TimerHEin, timers.TimerHAus,
             updateRelays),
      cooling(form1, state, copies, reading, manual, timers, timers.TimerKEin, timers.TimerKAus, updateRelays),
      stirrer(form1, state, manual, timers, timers.TimerRSet, timers.TimerREin, timers.TimerRAus, updateRelays),
      settingsFields(form1, copies, notice) {}

}  // namespace treberon
