#pragma once
// File and print dialogs of the engine open beside the main window: told
// that one opened, the mover places every open dialog 50 ms later, once
// the desktop has shown it.
#include "core/DialogOpenings.h"
#include "core/Form.h"
#include "core/Ports.h"
#include "core/Scheduler.h"

namespace treberon {

class DialogMover final : public DialogOpenings {
 public:
  static constexpr std::uint32_t kDelayMs = 50;
  // Where the dialogs go, from the main window's top left corner.
  static constexpr int kDx = 200;
  static constexpr int kDy = 100;

  DialogMover(Scheduler& scheduler, DialogPlacementPort& dialogs, const Form& mainWindow);

  void dialogShown() override { timer_.setEnabled(true); }  // OpenDialog1Show
  Timer& TimerDlgMove() { return timer_; }

 private:
  void TimerDlgMoveTimer();

  DialogPlacementPort& dialogs_;
  const Form& mainWindow_;
  Timer timer_;
};

}  // namespace treberon
