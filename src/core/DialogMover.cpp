#include "core/DialogMover.h"

namespace treberon {

DialogMover::DialogMover(Scheduler& scheduler, DialogPlacementPort& dialogs, const Form& mainWindow)
    : dialogs_(dialogs), mainWindow_(mainWindow), timer_(scheduler, "TimerDlgMove", kDelayMs) {
  timer_.setOnTimer([this] { TimerDlgMoveTimer(); });
}

void DialogMover::TimerDlgMoveTimer() {
  timer_.setEnabled(false);
  dialogs_.moveOpenDialogs(mainWindow_.left() + kDx, mainWindow_.top() + kDy);
}

}  // namespace treberon
