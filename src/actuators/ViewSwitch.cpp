/*
 * Swaps the sheet between manual and automatic view by showing and hiding groups of controls
 * looked up once in the constructor. Each click handler also hides its own button and shows the
 * other, so the two take turns. The process state decides what else happens to the toggles, the
 * rest tools and the loads.
 */
#include "actuators/ViewSwitch.h"

namespace treberon {
namespace {

std::vector<Control*> controlsNamed(Form& form, std::initializer_list<const char*> names) {
  std::vector<Control*> controls;
  for (const char* name : names) controls.push_back(&form.get<Control>(name));
  return controls;
}

}  // namespace

ViewSwitch::ViewSwitch(Form& form1, const SharedState& state, ManualOperation& manual, RestViewSwitch& restViews)
    : state_(state),
      manual_(manual),
      restViews_(restViews),
      toManual_(form1.get<BitBtn>("BitBtn10")),
      toAutomatic_(form1.get<BitBtn>("BitBtn11")),
      manualPanel_(form1.get<Panel>("Panel12")),
      restTools_(form1.get<Panel>("Panel15")),
      processButtons_(controlsNamed(
          form1, {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn17", "BitBtn16", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7"})),
      progress_(controlsNamed(form1, {"Panel8", "Panel9"})),
      restOverlays_(controlsNamed(form1, {"Panel13", "Panel14", "Button29", "Button30"})) {
  toManual_.onClick = [this] { BitBtn10Click(); };
  toAutomatic_.onClick = [this] { BitBtn11Click(); };
}

void ViewSwitch::showAll(const std::vector<Control*>& controls, bool shown) {
  for (Control* c : controls) c->setVisible(shown);
}

void ViewSwitch::BitBtn10Click() {
  manualPanel_.setVisible(true);
  showAll(processButtons_, false);
  showAll(restOverlays_, false);
  restTools_.setVisible(false);
  showAll(progress_, false);
  toManual_.setVisible(false);
  toAutomatic_.setVisible(true);
  // The toggles can be used only while a process is not stopped.
  manual_.enableToggles(state_.processState != ProcessState::Stopped);
}

void ViewSwitch::BitBtn11Click() {
  showAll(processButtons_, true);
  showAll(progress_, true);
  manualPanel_.setVisible(false);
  // The overlays hidden by the manual view are not shown again here; the rest view is set through
  // its own switch instead.
  restViews_.Button30Click();
  toAutomatic_.setVisible(false);
  toManual_.setVisible(true);
  if (state_.processState == ProcessState::Stopped) restTools_.setVisible(true);
  // In a state other than Stopped and Running, neither the rest tools are shown nor the loads
  // handed back.
  if (state_.processState == ProcessState::Running) manual_.returnAllToAutomatic();
}

}  // namespace treberon
