#include "process/RestNavigation.h"

namespace treberon {

RestNavigation::RestNavigation(Scheduler& scheduler, Form& form1, SharedState& state, ProcessSequencer& sequencer,
                               ProgressDisplay& progress)
    : scheduler_(scheduler), form_(form1), state_(state), sequencer_(sequencer), progress_(progress) {
  form_.get<BitBtn>("BitBtn5").onClick = [this] { BitBtn5Click(); };
  form_.get<BitBtn>("BitBtn4").onClick = [this] { BitBtn4Click(); };
  form_.get<BitBtn>("BitBtn6").onClick = [this] { BitBtn6Click(); };
  form_.get<BitBtn>("BitBtn7").onClick = [this] { BitBtn7Click(); };
}

void RestNavigation::BitBtn5Click() {
  if (state_.processState != ProcessState::Running) return;
  for (int k = 1; k <= 10; ++k) {
    const RestPlanEntry& p = sequencer_.plan(k);
    const auto idx = static_cast<std::size_t>(k);
    if (state_.RestReached[idx]) {
      if (sequencer_.restTime(k).open || state_.ZeroRestPending[idx]) {
        sequencer_.finishRest(k);
        state_.ZeroRestPending[idx] = false;
        if (p.brewerCall) state_.BrewerCallPending = true;
        if (p.endFunction > 0) state_.ExtraFunctionRequest[static_cast<std::size_t>(p.endFunction)] = true;
        break;
      }
      continue;
    }
    // The heating or cooling phase ends now; the rest time starts.
    state_.RestReached[idx] = true;
    sequencer_.brew().RestStartTick = scheduler_.tickCount();
    break;
  }
  sequencer_.brew().RemainingRestTotal = sequencer_.remainingRestTotal();
  // The brew ends here only when nothing is left as the start counted it:
  // a hold point after the rest still comes, and a brewer call of the rest
  // just ended is answered first (the sequencer then ends the brew).
  if (!sequencer_.restsLeft() && !state_.BrewerCallPending) {
    sequencer_.StopBrew();
    progress_.showAllDone();
  } else {
    sequencer_.Timer2().setEnabled(true);
    sequencer_.journalNow();
  }
}

void RestNavigation::BitBtn4Click() {
  if (state_.processState != ProcessState::Running) return;
  for (int k = 10; k >= 1; --k) {
    const RestPlanEntry& p = sequencer_.plan(k);
    const auto idx = static_cast<std::size_t>(k);
    if (!p.enabled) continue;
    const bool passedHoldPoint = p.holdPoint && !state_.ZeroRestPending[idx];
    if (passedHoldPoint) {
      sequencer_.restartRest(k);
      state_.RestReached[idx] = false;
      state_.ZeroRestPending[idx] = true;
    } else if (sequencer_.restTime(k).progress > 0) {
      sequencer_.restartRest(k);
      state_.RestReached[idx] = false;
    } else {
      continue;
    }
    // Back to the start of the rest: time carried over from a journal goes too.
    if (sequencer_.brew().carriedRest == k) sequencer_.brew().carriedRest = 0;
    if (k < 10) sequencer_.screen().clearHighlight(k + 1);
    // The rests after it are worked off again from their start; still
    // counted as reached, they would end at once on their old start time.
    for (int later = k + 1; later <= 10; ++later) state_.RestReached[static_cast<std::size_t>(later)] = false;
    break;
  }
  sequencer_.ProcessTick();
  sequencer_.journalNow();
}

void RestNavigation::BitBtn6Click() {
  sequencer_.brew().RestStartTick += 60000;
  sequencer_.journalNow();
}

void RestNavigation::BitBtn7Click() {
  sequencer_.brew().RestStartTick -= 60000;
  sequencer_.journalNow();
}

}  // namespace treberon
