#pragma once
// The overall figures of a brew in Panel3: remaining rest, heating, cooling
// and process time, their progress, and the estimated end of the rests; and
// the selectors of the rest and stirrer time units.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "config/WorkingCopies.h"
#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "process/ProcessSequencer.h"

namespace treberon {

// The figures of one update. A heating or cooling time that cannot be
// estimated (its rate is 0.0 K/min) is empty, and so is every figure that
// contains it.
struct ProgressFigures {
  int RemainingRestTotal = 0;
  int PlannedRestTotal = 0;
  int RestTotalProgress = 0;
  std::optional<int> PlannedHeatTime;
  std::optional<int> PlannedCoolTime;
  std::optional<int> RemainingHeatTime;
  std::optional<int> RemainingCoolTime;
  std::optional<int> HeatProgress;
  std::optional<int> CoolProgress;
  std::optional<int> PlannedProcessTotal;
  std::optional<int> RemainingProcessTotal;
  std::optional<int> ProcessProgress;
};

class ProgressDisplay {
 public:
  static constexpr const char* kViews[] = {"Gesamtrast", "Gesamtheizzeit", "Gesamtkühlzeit", "Gesamtprozeß", "ETA"};
  // Shown in Edit53 when a rate of 0.0 makes the figure unknown.
  static constexpr const char* kUnknown = "?";

  ProgressDisplay(Scheduler& scheduler, Form& form1, SharedState& state, ProcessSequencer& sequencer,
                  const WorkingCopies& copies);

  void ProgressUpdate();  // GesUpdateTimerTimer
  void Button31Click();
  void ComboBox30Change();
  void ComboBox32Change();
  // Sets the view caption and the visibility that goes with it.
  void setView(const std::string& caption);
  // The view returns to "Gesamtrast" (through "ETA" and one click).
  void resetView();
  // A brew ended by a jump past its last rest: nothing left, all done.
  void showAllDone();

  ProgressFigures compute() const;
  Timer& GesUpdateTimer() { return gesUpdateTimer_; }

 private:
  // Everything the figures are computed from: equal inputs, equal figures
  // (the timer and the process tick both ask in the same second).
  struct Inputs {
    RestPlan plan;
    std::array<int, SharedState::kRests + 1> remainingUnits{};
    std::array<int, SharedState::kRests + 1> progress{};
    Real actualTemp = 0;
    int startTemperature = 0;
    int currentRest = 0;
    std::array<bool, SharedState::kRests + 1> restReached{};
    double heatRate = 0;
    double coolRate = 0;
    int unit = 0;
    bool operator==(const Inputs&) const = default;
  };
  Inputs inputs() const;
  ProgressFigures computeFigures() const;
  // `phaseOn`: the rest's start mode is the one of this phase (heating or cooling).
  std::optional<int> phaseMinutes(Real from, int to, bool phaseOn, bool heating) const;
  void show(const std::optional<int>& figure, const std::optional<int>& progress);

  Scheduler& scheduler_;
  Form& form_;
  SharedState& state_;
  ProcessSequencer& sequencer_;
  const WorkingCopies& copies_;
  Button& selector_;
  Edit& figure_;
  Label& unit_;
  Gauge& gauge_;
  Panel& eta_;
  Timer gesUpdateTimer_;
  mutable std::optional<std::pair<Inputs, ProgressFigures>> last_;
};

}  // namespace treberon
