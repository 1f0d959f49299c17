#pragma once
// The heater's pulse stage limits Edit83 … Edit86 on the settings page: whole
// numbers 0 … 99, each kept between its neighbours (Edit88 "0" below the
// first, Edit87 above the last), so the stages stay in order.
#include <array>

#include "core/Form.h"
#include "core/NoticeWindow.h"

namespace treberon {

class PulseStageChecks {
 public:
  PulseStageChecks(Form& form1, NoticeWindow& notice);

  // Edit83Exit … Edit86Exit: stage 1 … 4.
  void leaveStage(int stage);

 private:
  struct Stage {
    Edit* field;
    const Edit* lower;
    const Edit* upper;
  };
  NoticeWindow& notice_;
  std::array<Stage, 4> stages_;
};

}  // namespace treberon
