#pragma once
// Steering a running brew by hand: jump to the next phase or back to the
// start of a rest, and one minute more or less for the current rest.
#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "process/ProcessSequencer.h"
#include "process/ProgressDisplay.h"

namespace treberon {

class RestNavigation {
 public:
  RestNavigation(Scheduler& scheduler, Form& form1, SharedState& state, ProcessSequencer& sequencer,
                 ProgressDisplay& progress);

  void BitBtn5Click();  // forward
  void BitBtn4Click();  // back
  void BitBtn6Click();  // one minute more
  void BitBtn7Click();  // one minute less

 private:
  Scheduler& scheduler_;
  Form& form_;
  SharedState& state_;
  ProcessSequencer& sequencer_;
  ProgressDisplay& progress_;
};

}  // namespace treberon
