/*
 * Runs the stirrer from the tick in TimerRSetTimer: it copies the current rest's times into the
 * two timers of pair_, counts the ticks with and without heating, then starts or ends the rhythm.
 * Between ticks pair_ alternates the phases by itself and switches through load_. A tick starts a
 * rhythm only when neither timer is enabled, so a running one is not begun anew.
 */
#include "actuators/StirrerControl.h"

#include <algorithm>
#include <limits>

#include "core/Numbers.h"

namespace treberon {

StirrerControl::StirrerControl(Form& form1, SharedState& state, const ControllerTimers& gate, Timer& tickTimer,
                               Timer& ein, Timer& aus, RelayWriter& relays)
    : state_(state),
      unit_(form1.get<ComboBox>("ComboBox32")),
      coupled_(form1.get<CheckBox>("CheckBox42")),
      continuous_(form1.get<CheckBox>("CheckBox43")),
      onDelay_(form1.get<ComboBox>("ComboBox45")),
      offDelay_(form1.get<ComboBox>("ComboBox1")),
      load_(form1, state, gate, Actuator::Stirrer, relays),
      pair_(ein, aus, [this] { load_.switchOn(); }, [this] { switchOff(); }) {
  rests_.reserve(SharedState::kRests);
  for (int n = 1; n <= SharedState::kRests; ++n) rests_.emplace_back(form1, n);
  tickTimer.setOnTimer([this] { TimerRSetTimer(); });
}

void StirrerControl::switchOff() {
  // While the heater heats, "durchgehend AN" keeps the stirrer running.
  if (!keptOnWhileHeating()) load_.switchOff();
}

// Worked out in 64 bits, so that a long time in hours cannot overflow before it is capped. 5
// minutes give 5 * 1000 * 60 + 100 = 300100 ms; a negative time counts as 0 and leaves 100 ms.
std::uint32_t StirrerControl::phaseMs(int time, int unitSeconds) {
  const std::int64_t ms = static_cast<std::int64_t>(std::max(time, 0)) * 1000 * unitSeconds + kPhaseExtraMs;
  return static_cast<std::uint32_t>(std::min<std::int64_t>(ms, std::numeric_limits<std::uint32_t>::max()));
}

int StirrerControl::unitSeconds() const {
  const std::string& unit = unit_.text();
  if (unit == "Minuten") return 60;
  if (unit == "Stunden") return 3600;
  return 1;  // "Sekunden"
}

int StirrerControl::delaySeconds(const ComboBox& list) {
  const int index = list.itemIndex();
  if (index < 0 || index >= static_cast<int>(kDelaySeconds.size())) return 0;
  return kDelaySeconds[static_cast<std::size_t>(index)];
}

void StirrerControl::refreshNumericCopy(Edit& time) {
  // A text being typed keeps the last valid value.
  const auto v = numbers::parseInt(time.text());
  if (v && *v >= 0 && *v <= std::numeric_limits<int>::max()) time.setTag(static_cast<int>(*v));
}

// The off-step enables the Ein timer, so that timer is disabled after it; in the other order the
// stirrer would start again once the off-time is over.
void StirrerControl::endRhythm() {
  TimerRAusTimer();
  pair_.ein().setEnabled(false);
}

void StirrerControl::switchOffAndForgetCoupling() {
  TimerRAusTimer();
  CouplingOnTicks_ = 0;
  CouplingOffTicks_ = 0;
}

void StirrerControl::TimerRSetTimer() {
  if (state_.CurrentRest < 1 || state_.CurrentRest > SharedState::kRests) return;
  RestRow& rest = rests_[static_cast<std::size_t>(state_.CurrentRest - 1)];
  const int u = unitSeconds();
  refreshNumericCopy(rest.RWAusWahl);
  refreshNumericCopy(rest.RWEinWahl);
  // An unchanged interval leaves a running phase alone.
  pair_.ein().setInterval(phaseMs(rest.RWAusWahl.tag(), u));
  // The times cross over: the Ein timer measures the off-time, because its end switches on, and
  // the Aus timer measures the on-time.
  pair_.aus().setInterval(phaseMs(rest.RWEinWahl.tag(), u));

  if (heaterOn()) {
    ++CouplingOnTicks_;
    CouplingOffTicks_ = 0;
  } else {
    ++CouplingOffTicks_;
    CouplingOnTicks_ = 0;
  }

  const bool restStirs = rest.Ruehrwerkwahl.checked();
  if (coupled_.checked()) {
    // Strictly greater: with a delay of 5 the fifth heating tick still waits and the sixth starts
    // the rhythm, while a delay of 0 starts it at the first.
    if (restStirs && !rhythmRuns() && CouplingOnTicks_ > delaySeconds(onDelay_)) TimerREinTimer();
    if (!restStirs || CouplingOffTicks_ > delaySeconds(offDelay_)) endRhythm();
  } else {
    if (restStirs && !rhythmRuns()) TimerREinTimer();
    if (!restStirs) endRhythm();
  }

  if (keptOnWhileHeating() && pair_.aus().enabled()) {
    // A running on-phase starts over at every tick while the heater heats;
    // a running off-phase still ends with the switch-on.
    pair_.aus().setEnabled(false);
    pair_.aus().setEnabled(true);
  }
}

}  // namespace treberon
