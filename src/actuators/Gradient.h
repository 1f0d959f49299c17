#pragma once
// The temperature rise that the heater control limits: the newest of the
// last 60 readings minus the oldest. With one reading a second that is the
// rise over 59 s, taken as K/min.
#include <array>
#include <cstddef>

#include "core/SharedState.h"

namespace treberon {

class Gradient {
 public:
  static constexpr std::size_t kReadings = 60;

  explicit Gradient(const SharedState& state) : state_(state) {}

  // After every temperature reading.
  void UpdateGradient();
  // Once at startup, after the first reading: no rise yet.
  void InitGradient();

  Real TempGradient() const { return TempGradient_; }
  // Oldest first.
  const std::array<Real, kReadings>& GradientHistory() const { return GradientHistory_; }

 private:
  const SharedState& state_;
  std::array<Real, kReadings> GradientHistory_{};
  Real TempGradient_ = 0;
};

}  // namespace treberon
