/*
 * Puts one reading on the form: digits and their colour, the thermometer picture, the state label
 * and the application title. The value itself comes from the shared state, while the acquisition
 * passed to show tells whether there is a reading, whether it is usable and how old it is. The
 * colour is set only when usability changes; the other parts are worked out anew on each call.
 */
#include "links/TemperatureDisplay.h"

#include <algorithm>

#include "links/TemperatureAcquisition.h"

namespace treberon {

TemperatureDisplay::TemperatureDisplay(Form& form1, const SharedState& state)
    : form_(form1),
      state_(state),
      display_(form1.get<Panel>("Panel1")),
      thermometer_(form1.get<Image>("Image1")),
      readingState_(form1.get<Label>("LabelReadingState")) {}

void TemperatureDisplay::show(const TemperatureAcquisition& reading) {
  const bool any = reading.hasReading();
  const bool live = reading.readingUsable();
  ActualTempText_ = any ? displayText(state_.ActualTemp) : kNoReadingText;
  display_.setCaption(ActualTempText_);
  // A dead reading is grey: the brewer must not take it for a working sensor.
  if (shownLive_ != live) {
    // shownLive_ starts empty, which equals neither true nor false, so the first call sets the
    // colour in either case.
    shownLive_ = live;
    FontStyle font = display_.font();
    font.color = live ? kLiveColour : kStaleColour;
    display_.setFont(font);
  }
  thermometer_.setPicture(thermometerPicture(any ? state_.ActualTemp : 0));

  std::string why;
  if (reading.lastLineRefused()) {
    why = kImplausible;
  } else if (!any) {
    why = "Kein Messwert";
  } else if (!live) {
    why = "Messwert " + TemperatureAcquisition::ageText(reading.readingAgeMs()) + " alt";
  }
  readingState_.setCaption(why.empty() ? readingState_.caption() : why);
  readingState_.setVisible(!why.empty());
  const std::string degrees = any ? numbers::formatInt(numbers::roundHalfEven(state_.ActualTemp)) : "--";
  form_.setApplicationTitle("Treberon " + degrees + "°C" + (any && !live ? " (alt)" : "") + ", " +
                            numbers::formatInt(state_.RestProgress) + "%");
}

std::string TemperatureDisplay::displayText(Real tempC) { return numbers::formatFixed(tempC, 3, 1) + " °C"; }

std::string TemperatureDisplay::thermometerPicture(Real tempC) {
  // Rounding comes before the clamp, so 66.4 gives Thermo66, while -3 gives Thermo0 and 104 gives
  // Thermo100.
  const auto n = std::clamp<std::int64_t>(numbers::roundHalfEven(tempC), 0, 100);
  return "Graphics/Thermo" + numbers::formatInt(n) + ".jpg";
}

}  // namespace treberon
