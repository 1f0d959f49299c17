#include "actuators/ViewSwitch.h"

namespace treberon {

ViewSwitch::ViewSwitch(Form& form1)
    : toManual_(form1.get<BitBtn>("BitBtn10")),
      toAutomatic_(form1.get<BitBtn>("BitBtn11")),
      manualPanel_(form1.get<Panel>("Panel12")) {
  for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn17", "BitBtn16", "BitBtn4", "BitBtn5", "BitBtn6",
                           "BitBtn7"}) {
    processButtons_.push_back(&form1.get<BitBtn>(name));
  }
  toManual_.onClick = [this] { BitBtn10Click(); };
  toAutomatic_.onClick = [this] { BitBtn11Click(); };
}

void ViewSwitch::showProcessButtons(bool shown) {
  for (Control* button : processButtons_) button->setVisible(shown);
}

void ViewSwitch::BitBtn10Click() {
  manualPanel_.setVisible(true);
  showProcessButtons(false);
  toManual_.setVisible(false);
  toAutomatic_.setVisible(true);
}

void ViewSwitch::BitBtn11Click() {
  showProcessButtons(true);
  manualPanel_.setVisible(false);
  toAutomatic_.setVisible(false);
  toManual_.setVisible(true);
}

}  // namespace treberon
