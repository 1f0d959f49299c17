#pragma once
// Where the temperature comes from, as ComboBox39 ("Temperaturmessung:")
// chooses it. The texts are those of the list and of the setup file's line
// "Temperaturmessung"; the code works on the enum.
#include <array>
#include <string_view>

#include "core/Form.h"

namespace treberon {

enum class TemperatureSource {
  TextFile,  // "Textdatei": a sensor program appends to the temperature file
  Digitemp,  // "DIGITEMP": the Digitemp batch writes the temperature file
  Arduino,   // "ARDUINO": the Arduino link delivers the readings
  None,      // no entry chosen (a setup line naming none of the three)
};

inline constexpr std::array<const char*, 3> kTemperatureSourceTexts = {"Textdatei", "DIGITEMP", "ARDUINO"};

// The list entry of a source; "" for None.
std::string_view temperatureSourceText(TemperatureSource source);
// The source a text of the list names; any other text names None.
TemperatureSource temperatureSourceNamed(std::string_view text);

// The one reader of ComboBox39: the list taken once by name, read as the
// source it chooses.
class TemperatureSourceChoice {
 public:
  explicit TemperatureSourceChoice(const Form& form1) : list_(form1.get<ComboBox>("ComboBox39")) {}

  TemperatureSource source() const { return temperatureSourceNamed(list_.text()); }
  bool is(TemperatureSource source) const { return this->source() == source; }
  // The file sources and a list with no entry read the temperature file.
  bool readsFile() const { return !is(TemperatureSource::Arduino); }
  // Its change handler, for the one subsystem that follows the choice.
  ComboBox& list() { return list_; }

 private:
  ComboBox& list_;
};

}  // namespace treberon
