#pragma once
// The two views of the sheet "Brauprozess": the manual view (the manual
// panel with the load switches, their toggles and the simulation switch)
// and the automatic view (the process buttons, the rest table and the
// progress). One of BitBtn10 "  Manuell  " and BitBtn11 "Automatik " is
// visible at a time.
#include <vector>

#include "actuators/ManualOperation.h"
#include "config/RestViewSwitch.h"
#include "core/Form.h"
#include "core/SharedState.h"

namespace treberon {

class ViewSwitch {
 public:
  // `restViews` shows the rest settings instead of the rest names and
  // brewer-call texts (Button30Click).
  ViewSwitch(Form& form1, const SharedState& state, ManualOperation& manual, RestViewSwitch& restViews);

  void BitBtn10Click();  // to the manual view
  void BitBtn11Click();  // to the automatic view

 private:
  void showAll(const std::vector<Control*>& controls, bool shown);

  const SharedState& state_;
  ManualOperation& manual_;
  RestViewSwitch& restViews_;
  BitBtn& toManual_;
  BitBtn& toAutomatic_;
  Panel& manualPanel_;
  Panel& restTools_;  // the start-mode and editing buttons
  std::vector<Control*> processButtons_;
  std::vector<Control*> progress_;
  // The rest names with the brewer-call texts, the extra functions and the
  // switch between them and the rest settings.
  std::vector<Control*> restOverlays_;
};

}  // namespace treberon
