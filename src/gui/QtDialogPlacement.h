#pragma once
// Moves the open file and print dialogs beside the main window.
#include "core/Ports.h"

namespace treberon::gui {

class QtDialogPlacement : public DialogPlacementPort {
 public:
  void moveOpenDialogs(int left, int top) override;
};

}  // namespace treberon::gui
