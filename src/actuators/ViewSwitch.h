#pragma once
// The two views of the sheet "Brauprozess": the manual view (the manual
// panel with the load switches and the simulation switch) and the
// automatic view (the process buttons). One of BitBtn10 "  Manuell  " and
// BitBtn11 "Automatik " is visible at a time.
#include <vector>

#include "core/Form.h"

namespace treberon {

class ViewSwitch {
 public:
  explicit ViewSwitch(Form& form1);

  void BitBtn10Click();  // to the manual view
  void BitBtn11Click();  // to the automatic view

 private:
  void showProcessButtons(bool shown);

  BitBtn& toManual_;
  BitBtn& toAutomatic_;
  Panel& manualPanel_;
  std::vector<Control*> processButtons_;
};

}  // namespace treberon
