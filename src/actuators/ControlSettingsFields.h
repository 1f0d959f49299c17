#pragma once
// The fields of the settings groups "Puls / Gradient" and "Hysterese" that
// act at once: the stage limits are kept in order when left, a chosen
// hysteresis applies before the next save.
#include <array>

#include "config/WorkingCopies.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"

namespace treberon {

class ControlSettingsFields {
 public:
  ControlSettingsFields(Form& form1, WorkingCopies& copies, NoticeWindow& notice);

  void Edit83Exit() { leaveStageLimit(0); }
  void Edit84Exit() { leaveStageLimit(1); }
  void Edit85Exit() { leaveStageLimit(2); }
  void Edit86Exit() { leaveStageLimit(3); }
  void ComboBox26Change();
  void ComboBox29Change();

 private:
  void leaveStageLimit(int index);

  WorkingCopies& copies_;
  NoticeWindow& notice_;
  // Edit88 (fixed "0"), Edit83 … Edit86, Edit87 (fixed "100"): each limit
  // lies between its two neighbours.
  std::array<Edit*, 6> limits_;
  const ComboBox& heaterHysteresis_;  // ComboBox26
  const ComboBox& coolerHysteresis_;  // ComboBox29
};

}  // namespace treberon
