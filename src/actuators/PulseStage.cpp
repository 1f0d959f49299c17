/*
 * Copies the pulse times of one of five stages into the working copies, from which the heater
 * control builds its Pulsing entry. The limits are read from the form at each call, the target
 * picks the stage, and the stage picks one on-list and one off-list.
 */
#include "actuators/PulseStage.h"

#include <cstdint>

#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr int kMaxPulseSeconds = 100;  // the lists offer 0 … 100

std::optional<int> pulseSeconds(const ComboBox& list) {
  const auto v = numbers::parseInt(list.text());
  // Zero is accepted on purpose: the heater control reads it as no pause or no pulse.
  if (!v || *v < 0 || *v > kMaxPulseSeconds) return std::nullopt;
  return static_cast<int>(*v);
}

}  // namespace

PulseStage::PulseStage(Form& form1, const SharedState& state, WorkingCopies& copies)
    : state_(state),
      copies_(copies),
      limitFields_{&form1.get<Edit>("Edit83"), &form1.get<Edit>("Edit84"), &form1.get<Edit>("Edit85"),
                   &form1.get<Edit>("Edit86")},
      onLists_{&form1.get<ComboBox>("ComboBox14"), &form1.get<ComboBox>("ComboBox17"),
               &form1.get<ComboBox>("ComboBox19"), &form1.get<ComboBox>("ComboBox21"),
               &form1.get<ComboBox>("ComboBox24")},
      offLists_{&form1.get<ComboBox>("ComboBox15"), &form1.get<ComboBox>("ComboBox18"),
                &form1.get<ComboBox>("ComboBox20"), &form1.get<ComboBox>("ComboBox22"),
                &form1.get<ComboBox>("ComboBox23")} {}

// Relies on limits in ascending order. With 40, 60, 70 and 80, a target of 60 is not below 60 but
// below 70, so it gives stage 3; 95 is below none and gives stage 5.
int PulseStage::stageFor(Real targetC, const std::array<int, kStages - 1>& limitsC) {
  // A target equal to a limit belongs to the stage above it.
  for (std::size_t i = 0; i < limitsC.size(); ++i) {
    if (targetC < limitsC[i]) return static_cast<int>(i) + 1;
  }
  return kStages;
}

std::optional<std::array<int, PulseStage::kStages - 1>> PulseStage::limits() const {
  std::array<int, kStages - 1> values{};
  for (std::size_t i = 0; i < limitFields_.size(); ++i) {
    const auto v = numbers::parseInt(limitFields_[i]->text());
    // The range is tested before the cast to int, which could otherwise change the value.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;  // being typed
    values[i] = static_cast<int>(*v);
  }
  return values;
}

void PulseStage::SelectPulseStage() {
  const auto limitsC = limits();
  if (!limitsC) return;
  const auto index = static_cast<std::size_t>(stageFor(state_.TargetTemp, *limitsC) - 1);
  const auto on = pulseSeconds(*onLists_[index]);
  const auto off = pulseSeconds(*offLists_[index]);
  // Both times are checked before either is stored, so an on time is never paired with the off
  // time of another stage.
  if (!on || !off) return;
  copies_.HeaterPulseOnSeconds = *on;
  copies_.HeaterPulseOffSeconds = *off;
}

}  // namespace treberon
