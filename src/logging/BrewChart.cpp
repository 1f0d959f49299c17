/*
 * Samples the shared state on a timer and appends the actual and target temperature to the chart
 * while the process is not stopped. The change from stopped to running clears the series and sets
 * a new start time; after a stop the points stay as they are. Each sample may also mark a rest,
 * and it then fits both axes to what has been drawn.
 */
#include "logging/BrewChart.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace treberon {
namespace {

constexpr const char* kActual = "SeriesBrewActual";
constexpr const char* kTarget = "SeriesBrewTarget";
constexpr const char* kRests = "SeriesBrewRests";
// A rest's mark runs across the whole temperature axis (the plot clips it).
constexpr double kMarkLow = -100;
constexpr double kMarkHigh = 400;
constexpr double kTempMargin = 2;

}  // namespace

BrewChart::BrewChart(Scheduler& scheduler, Form& form1, const SharedState& state)
    : scheduler_(scheduler),
      state_(state),
      chart_(form1.get<Chart>("ChartBrew")),
      toggle_(form1.get<Button>("ButtonBrewChart")),
      timer_(scheduler, "BrewChartTimer", kSampleMs, [this] { sample(); }) {
  toggle_.onClick = [this] { ButtonBrewChartClick(); };
  timer_.setEnabled(true);
}

void BrewChart::ButtonBrewChartClick() {
  const bool show = !chart_.visible();
  chart_.setVisible(show);
  toggle_.setCaption(show ? kShowTable : kShowChart);
}

void BrewChart::sample() {
  const bool brewing = state_.processState != ProcessState::Stopped;
  // Only the step from stopped to running starts afresh, so brewing_ must be updated after this
  // test and before the return below.
  if (brewing && !brewing_) startAfresh();
  brewing_ = brewing;
  if (!brewing) return;
  const double now = static_cast<double>(scheduler_.wallClock().toCivilMs() / 1000);
  const auto actual = static_cast<double>(state_.ActualTemp);
  const auto target = static_cast<double>(state_.TargetTemp);
  append(kActual, now, actual);
  append(kTarget, now, target);
  const auto [low, high] = std::minmax(actual, target);
  // The range only widens during a brew, so earlier points stay inside the axis when the
  // temperature falls.
  temperatures_ = temperatures_ ? std::pair{std::min(temperatures_->first, low), std::max(temperatures_->second, high)}
                                : std::pair{low, high};
  const int rest = state_.CurrentRest;
  // Rest 0 is never marked. markedRest_ holds the last rest marked, so a rest that stays current
  // gets one line and not one per sample.
  if (rest >= 1 && rest < static_cast<int>(state_.RestReached.size()) && rest != markedRest_ &&
      state_.RestReached[static_cast<std::size_t>(rest)]) {
    markRest(rest, now);
  }
  showRanges(now);
}

void BrewChart::startAfresh() {
  for (const char* series : {kActual, kTarget, kRests}) chart_.setSeriesPoints(series, {});
  markedRest_ = 0;
  temperatures_.reset();
  start_ = static_cast<double>(scheduler_.wallClock().toCivilMs() / 1000);
}

void BrewChart::append(const char* series, double x, double y) {
  chart_.appendSeriesPoints(series, {{x, y}});
}

void BrewChart::markRest(int rest, double x) {
  markedRest_ = rest;
  // Up and down at the moment it was reached; a gap parts it from the next.
  chart_.appendSeriesPoints(kRests, {{x, kMarkLow}, {x, kMarkHigh}, {x, std::numeric_limits<double>::quiet_NaN()}});
}

void BrewChart::showRanges(double now) {
  // Ten minutes into a brew the axis still ends at start_ + 1800; after half an hour its end moves
  // along with now.
  chart_.setBottomRange(start_, std::max(now, start_ + kLeastSpanSeconds));
  // temperatures_ must hold a value, which sample sees to before the call. Extremes of 64.3 and
  // 66.5 give an axis from 62 to 69.
  chart_.setLeftRange(std::floor(temperatures_->first - kTempMargin), std::ceil(temperatures_->second + kTempMargin));
}

}  // namespace treberon
