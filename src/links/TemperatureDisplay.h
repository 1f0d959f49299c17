#pragma once
// What the brewer sees of the reading: the digital display Panel1 with its
// colour, the thermometer picture Image1, the state label under it and the
// application title. It shows the reading; whether there is one, and
// whether it may be acted on, the acquisition decides.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Form.h"
#include "core/Numbers.h"
#include "core/SharedState.h"

namespace treberon {

class TemperatureAcquisition;

class TemperatureDisplay {
 public:
  static constexpr const char* kNoReadingText = "--.- °C";
  static constexpr const char* kImplausible = "Temperaturwert unplausibel";
  static constexpr std::uint32_t kLiveColour = 0x00FF00;
  static constexpr std::uint32_t kStaleColour = 0x808080;

  TemperatureDisplay(Form& form1, const SharedState& state);

  // Shows the reading of the latest tick, also one that read nothing new.
  void show(const TemperatureAcquisition& reading);

  const std::string& actualTempText() const { return ActualTempText_; }

  // The display text of a temperature: "21.1 °C".
  static std::string displayText(Real tempC);
  // The thermometer picture for a temperature, relative to the program folder.
  static std::string thermometerPicture(Real tempC);

 private:
  Form& form_;
  const SharedState& state_;
  Panel& display_;
  Image& thermometer_;
  Label& readingState_;
  std::string ActualTempText_;
  std::optional<bool> shownLive_;  // the display's colour, set only when it changes
};

}  // namespace treberon
