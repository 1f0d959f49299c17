/*
 * Switches between the rest settings and the rest texts by showing and hiding controls; no view
 * state is kept apart from their visibility. Each click hides its own button and shows the other,
 * and both hide the extra-function panel.
 */
#include "config/RestViewSwitch.h"

namespace treberon {

RestViewSwitch::RestViewSwitch(Form& form1, MashSchedule& schedule)
    : schedule_(schedule),
      toTexts_(form1.get<Button>("Button29")),
      toSettings_(form1.get<Button>("Button30")),
      textView_(form1.get<Panel>("Panel13")),
      extraFunctions_(form1.get<Panel>("Panel14")) {
  toTexts_.onClick = [this] { Button29Click(); };
  toSettings_.onClick = [this] { Button30Click(); };
}

void RestViewSwitch::showTexts(bool shown) {
  textView_.setVisible(shown);
  for (int n = 1; n <= MashSchedule::kRows; ++n) {
    schedule_.row(n).RastNameWahl.setVisible(shown);
    schedule_.row(n).RastMeldeWahl.setVisible(shown);
  }
}

void RestViewSwitch::Button29Click() {
  toTexts_.setVisible(false);
  toSettings_.setVisible(true);
  showTexts(true);
  extraFunctions_.setVisible(false);
}

void RestViewSwitch::Button30Click() {
  toSettings_.setVisible(false);
  for (int n = 1; n <= MashSchedule::kRows; ++n) {
    RestRow& r = schedule_.row(n);
    // The names may have been edited in the text view, so the captions are renewed before it
    // closes.
    r.Rastwahl.setCaption(r.RastNameWahl.text());
  }
  toTexts_.setVisible(true);
  showTexts(false);
  extraFunctions_.setVisible(false);
}

}  // namespace treberon
