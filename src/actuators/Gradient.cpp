/*
 * Keeps a sliding window of temperature readings, oldest first, and takes the rise from its two
 * ends.
 */
#include "actuators/Gradient.h"

#include <algorithm>

namespace treberon {

void Gradient::UpdateGradient() {
  std::copy(GradientHistory_.begin() + 1, GradientHistory_.end(), GradientHistory_.begin());
  GradientHistory_.back() = state_.ActualTemp;
  TempGradient_ = GradientHistory_.back() - GradientHistory_.front();
}

void Gradient::InitGradient() {
  // Filling with the present reading keeps the array's initial zeros from counting as a steep
  // rise.
  GradientHistory_.fill(state_.ActualTemp);
  TempGradient_ = 0;
}

}  // namespace treberon
