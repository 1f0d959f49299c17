#pragma once
// The brew at a glance: a chart on "Brauprozess" of this brew's
// temperature and target so far, each rest marked where it was reached.
// It is sampled every kSampleMs while a brew runs (also while it pauses)
// and starts afresh with the next brew; the last brew's stays until then.
// "Verlauf" shows it over the rest table, "Rasten" the table again.
#include <cstdint>
#include <optional>
#include <utility>

#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"

namespace treberon {

class BrewChart {
 public:
  static constexpr std::uint32_t kSampleMs = 5000;
  // The time axis spans at least this much, so that the first minutes
  // are not stretched across the whole chart.
  static constexpr double kLeastSpanSeconds = 30 * 60;
  static constexpr const char* kShowChart = "Verlauf";
  static constexpr const char* kShowTable = "Rasten";

  BrewChart(Scheduler& scheduler, Form& form1, const SharedState& state);

  void ButtonBrewChartClick();
  // One sample (what the timer does).
  void sample();

 private:
  void startAfresh();
  void append(const char* series, double x, double y);
  void markRest(int rest, double x);
  void showRanges(double now);

  Scheduler& scheduler_;
  const SharedState& state_;
  Chart& chart_;
  Button& toggle_;
  Timer timer_;
  bool brewing_ = false;
  int markedRest_ = 0;
  double start_ = 0;
  std::optional<std::pair<double, double>> temperatures_;
};

}  // namespace treberon
