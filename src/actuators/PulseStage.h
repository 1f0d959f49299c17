#pragma once
// The heater's pulse times follow the target temperature: four stage limits
// (Edit83 … Edit86) split the range into five stages, each with an on- and
// an off-pulse list.
#include <array>
#include <optional>

#include "config/WorkingCopies.h"
#include "core/Form.h"
#include "core/SharedState.h"

namespace treberon {

class PulseStage {
 public:
  static constexpr int kStages = 5;

  PulseStage(Form& form1, const SharedState& state, WorkingCopies& copies);

  // Sets HeaterPulseOnSeconds and HeaterPulseOffSeconds from the stage of
  // TargetTemp; a field that holds no whole number keeps both as they were.
  void SelectPulseStage();

  // 1 … 5: the first stage whose limit is above the target.
  static int stageFor(Real targetC, const std::array<int, kStages - 1>& limitsC);

 private:
  std::optional<std::array<int, kStages - 1>> limits() const;

  const SharedState& state_;
  WorkingCopies& copies_;
  std::array<const Edit*, kStages - 1> limitFields_;
  std::array<const ComboBox*, kStages> onLists_;
  std::array<const ComboBox*, kStages> offLists_;
};

}  // namespace treberon
