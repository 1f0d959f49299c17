/*
 * Estimates how far a brew has come and how much time is left, and shows one chosen view of it on
 * the form. A timer and the view button both lead to ProgressUpdate, which gets its figures from
 * compute and writes the one that matches the selector's caption. The figures derive from the
 * sequencer's rest plan and rest times, the shared temperatures and the heating and cooling rates.
 * An estimate that cannot be made travels as an empty optional through the sums and is shown as
 * unknown.
 */
#include "process/ProgressDisplay.h"

#include <cstdio>

#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr const char* kUnknownHint =
    "Mit einer Aufheiz- oder Abkühlrate von 0.0 K/min lässt sich diese Zeit nicht schätzen.";

int rounded(Real value) { return static_cast<int>(numbers::roundHalfEven(value)); }

// One unknown part makes the whole sum unknown, so a total never passes off a partial estimate as
// complete.
std::optional<int> plus(std::optional<int> a, std::optional<int> b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

std::optional<int> progressOf(std::optional<int> planned, std::optional<int> remaining) {
  // Nothing left is done, also when the plan could not be estimated.
  if (remaining && *remaining <= 0) return 100;
  if (!planned || !remaining) return std::nullopt;
  // Reached with time remaining but nothing planned; it also keeps the division below from
  // dividing by zero. Otherwise 40 planned and 10 remaining give 75.
  if (*planned <= 0) return 100;
  return rounded(static_cast<Real>(*planned - *remaining) / *planned * 100);
}

}  // namespace

ProgressDisplay::ProgressDisplay(Scheduler& scheduler, Form& form1, SharedState& state, ProcessSequencer& sequencer,
                                 const WorkingCopies& copies)
    : scheduler_(scheduler),
      form_(form1),
      state_(state),
      sequencer_(sequencer),
      copies_(copies),
      selector_(form1.get<Button>("Button31")),
      figure_(form1.get<Edit>("Edit53")),
      unit_(form1.get<Label>("Label60")),
      gauge_(form1.get<Gauge>("Gauge11")),
      eta_(form1.get<Panel>("Panel5")),
      gesUpdateTimer_(scheduler, "GesUpdateTimer", 1000, [this] { ProgressUpdate(); }) {
  // The handlers and the timer capture this, so none of them may fire after this object is gone.
  selector_.onClick = [this] { Button31Click(); };
  form_.get<ComboBox>("ComboBox30").onChange = [this] { ComboBox30Change(); };
  form_.get<ComboBox>("ComboBox32").onChange = [this] { ComboBox32Change(); };
}

// Minutes to get from one temperature to the target: from 20 to 65 degrees at 1.5 K/min is 45 /
// 1.5 = 30. A phase that is off takes 0.
std::optional<int> ProgressDisplay::phaseMinutes(Real from, int to, bool phaseOn, bool heating) const {
  if (!phaseOn) return 0;
  const Real difference = heating ? to - from : from - to;
  const double rate = heating ? copies_.AufheizrateProMinute : copies_.AbkuehlrateProMinute;
  // Tested before the rate, so a target already met costs 0 minutes even when no rate is set.
  if (difference <= 0) return 0;
  if (rate <= 0) return std::nullopt;  // no rate, no estimate
  return std::max(0, rounded(difference / static_cast<Real>(rate)));
}

// The key for the cache in compute. Whatever computeFigures reads must be copied here too, or a
// change in it would leave old figures on show.
ProgressDisplay::Inputs ProgressDisplay::inputs() const {
  Inputs in;
  in.plan = sequencer_.plan();
  for (int n = 1; n <= SharedState::kRests; ++n) {
    in.remainingUnits[static_cast<std::size_t>(n)] = sequencer_.restTime(n).remainingUnits;
    in.progress[static_cast<std::size_t>(n)] = sequencer_.restTime(n).progress;
  }
  in.actualTemp = state_.ActualTemp;
  in.startTemperature = sequencer_.brew().StartTemperature;
  in.currentRest = state_.CurrentRest;
  in.restReached = state_.RestReached;
  in.heatRate = copies_.AufheizrateProMinute;
  in.coolRate = copies_.AbkuehlrateProMinute;
  in.unit = sequencer_.TimeUnitFactor();
  return in;
}

ProgressFigures ProgressDisplay::compute() const {
  Inputs in = inputs();
  // Recomputes only when an input differs from the last call.
  if (!last_ || !(last_->first == in)) last_.emplace(std::move(in), computeFigures());
  return last_->second;
}

ProgressFigures ProgressDisplay::computeFigures() const {
  ProgressFigures p;
  Real weighted = 0;
  for (int n = 1; n <= 10; ++n) {
    const RestPlanEntry& r = sequencer_.plan(n);
    p.RemainingRestTotal += sequencer_.restTime(n).remainingUnits;
    if (r.enabled) {
      p.PlannedRestTotal += r.durationUnits;
      // Weighted by duration, so long rests count more: 30 units at 100 percent and 60 at 25
      // percent give 4500 / 90 = 50.
      weighted += static_cast<Real>(sequencer_.restTime(n).progress) * r.durationUnits;
    }
  }
  p.RestTotalProgress = p.PlannedRestTotal == 0 ? 0 : rounded(weighted / p.PlannedRestTotal);

  const int unit = sequencer_.TimeUnitFactor();
  const auto inUnits = [unit](std::optional<int> minutes) -> std::optional<int> {
    if (!minutes) return std::nullopt;
    // Applied to the finished sums, so with hours as unit the short phases are not each rounded to
    // whole hours first.
    return rounded(static_cast<Real>(*minutes) / unit);
  };
  std::optional<int> heat = 0;
  std::optional<int> cool = 0;
  std::optional<int> heatLeft = 0;
  std::optional<int> coolLeft = 0;
  // Two temperatures run through the plan: c from the brew's start for the planned times, d from
  // the present temperature for the remaining ones.
  Real c = sequencer_.brew().StartTemperature;
  Real d = state_.ActualTemp;
  for (int n = 1; n <= 10; ++n) {
    const RestPlanEntry& r = sequencer_.plan(n);
    // Earlier rests have moved d to their targets; from the current rest on, the estimate must
    // start at the measured temperature again.
    if (n == state_.CurrentRest) d = state_.ActualTemp;
    if (!r.enabled) continue;
    const bool heats = r.mode == RestStartMode::AboveTarget;
    const bool cools = r.mode == RestStartMode::BelowTarget;
    const int target = r.targetC;
    heat = plus(heat, phaseMinutes(c, target, heats, true));
    cool = plus(cool, phaseMinutes(c, target, cools, false));
    // A rest that has reached its temperature has no heating or cooling left, but its target still
    // becomes the starting point of the next one.
    if (!state_.RestReached[static_cast<std::size_t>(n)]) {
      heatLeft = plus(heatLeft, phaseMinutes(d, target, heats, true));
      coolLeft = plus(coolLeft, phaseMinutes(d, target, cools, false));
    }
    c = target;
    d = target;
  }
  p.PlannedHeatTime = inUnits(heat);
  p.PlannedCoolTime = inUnits(cool);
  p.RemainingHeatTime = inUnits(heatLeft);
  p.RemainingCoolTime = inUnits(coolLeft);
  p.HeatProgress = progressOf(p.PlannedHeatTime, p.RemainingHeatTime);
  p.CoolProgress = progressOf(p.PlannedCoolTime, p.RemainingCoolTime);
  p.RemainingProcessTotal = plus(plus(p.RemainingHeatTime, p.RemainingCoolTime), p.RemainingRestTotal);
  p.PlannedProcessTotal = plus(plus(p.PlannedHeatTime, p.PlannedCoolTime), p.PlannedRestTotal);
  // A known planned total implies that planned heating and cooling are known as well, so both can
  // be dereferenced below.
  if (p.PlannedProcessTotal && p.CoolProgress && p.HeatProgress) {
    if (*p.PlannedProcessTotal <= 0) {
      p.ProcessProgress = 100;
    } else {
      // Each share is weighted by its planned time: heating 30 at 50 percent, no cooling and rests
      // 90 at 10 percent give 2400 / 120 = 20.
      const Real sum = static_cast<Real>(*p.CoolProgress) * *p.PlannedCoolTime +
                       static_cast<Real>(*p.HeatProgress) * *p.PlannedHeatTime +
                       static_cast<Real>(p.RestTotalProgress) * p.PlannedRestTotal;
      p.ProcessProgress = rounded(sum / *p.PlannedProcessTotal);
    }
  }
  return p;
}

void ProgressDisplay::show(const std::optional<int>& figure, const std::optional<int>& progress) {
  figure_.setText(figure ? numbers::formatInt(*figure) : kUnknown);
  // The hint is emptied again once a figure is known, so an old explanation does not linger.
  figure_.setHint(figure ? std::string() : kUnknownHint);
  gauge_.setPosition(progress ? *progress : 0);
}

void ProgressDisplay::ProgressUpdate() {
  const ProgressFigures p = compute();
  // Written before the state check, so the brew's total is updated even when the display is not.
  sequencer_.brew().RemainingRestTotal = p.RemainingRestTotal;
  // Outside a running brew the fields keep their last content, such as the 0 and 100 set by
  // showAllDone.
  if (state_.processState != ProcessState::Running) return;
  const std::string& view = selector_.caption();
  if (view == "Gesamtrast") {
    show(p.RemainingRestTotal, p.RestTotalProgress);
  } else if (view == "Gesamtheizzeit") {
    show(p.RemainingHeatTime, p.HeatProgress);
  } else if (view == "Gesamtkühlzeit") {
    show(p.RemainingCoolTime, p.CoolProgress);
  } else if (view == "Gesamtprozeß") {
    show(p.RemainingProcessTotal, p.ProcessProgress);
  } else if (view == "ETA") {
    const LocalDateTime end = LocalDateTime::fromCivilMs(
        scheduler_.wallClock().toCivilMs() +
        static_cast<std::int64_t>(p.RemainingRestTotal) * sequencer_.TimeUnitFactor() * 60000);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", end.day, end.month, end.year, end.hour, end.minute);
    eta_.setCaption(text);
  }
}

// The ETA has its own panel, which takes the place of figure, unit and gauge.
void ProgressDisplay::setView(const std::string& caption) {
  selector_.setCaption(caption);
  const bool eta = caption == "ETA";
  gauge_.setVisible(!eta);
  figure_.setVisible(!eta);
  unit_.setVisible(!eta);
  eta_.setVisible(eta);
}

void ProgressDisplay::Button31Click() {
  const std::string& view = selector_.caption();
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(kViews); ++i) {
    // Wraps from the last view to the first; a caption not in the list also leads to the first.
    if (view == kViews[i]) next = (i + 1) % std::size(kViews);
  }
  setView(kViews[next]);
  ProgressUpdate();
}

// Stepping on from ETA through the button's own handler sets the visibility and refreshes the
// figure in one go.
void ProgressDisplay::resetView() {
  setView("ETA");
  Button31Click();
}

void ProgressDisplay::showAllDone() {
  figure_.setText("0");
  gauge_.setPosition(100);
}

void ProgressDisplay::ComboBox30Change() {
  const bool hours = form_.get<ComboBox>("ComboBox30").text() == "Stunden";
  for (int k = 4; k <= 60; ++k) {
    Control* label = form_.find("Label" + std::to_string(k));
    // Label numbers may have gaps, and only captions that already are a time unit are swapped.
    if (label == nullptr || label->kind() != ControlKind::Label) continue;
    if (hours && label->caption() == "min.") label->setCaption("std.");
    if (!hours && label->caption() == "std.") label->setCaption("min.");
  }
  resetView();
}

void ProgressDisplay::ComboBox32Change() {
  const std::string& unit = form_.get<ComboBox>("ComboBox32").text();
  const char* caption = unit == "Sekunden" ? "sek." : unit == "Minuten" ? "min." : "std.";
  // Also rejects a null pointer, so the results of find can be passed in unchecked.
  const auto isUnit = [](const Control* c) {
    return c != nullptr && (c->caption() == "sek." || c->caption() == "min." || c->caption() == "std.");
  };
  for (int k = 37; k <= 46; ++k) {
    Control* label = form_.find("Label" + std::to_string(k));
    if (isUnit(label)) label->setCaption(caption);
  }
  if (Control* label = form_.find("Label125"); isUnit(label)) label->setCaption(caption);
}

}  // namespace treberon
