/*
 * Maps temperature sources to their list texts and back; the reverse lookup runs through the
 * forward one, so the switch alone pairs enum values with table entries.
 */
#include "core/TemperatureSource.h"

namespace treberon {

std::string_view temperatureSourceText(TemperatureSource source) {
  switch (source) {
    case TemperatureSource::TextFile: return kTemperatureSourceTexts[0];
    case TemperatureSource::Digitemp: return kTemperatureSourceTexts[1];
    case TemperatureSource::Arduino: return kTemperatureSourceTexts[2];
    case TemperatureSource::None: return "";
  }
  return "";
}

TemperatureSource temperatureSourceNamed(std::string_view text) {
  // None is left out of the loop; an unmatched text reaches it below.
  for (TemperatureSource s : {TemperatureSource::TextFile, TemperatureSource::Digitemp, TemperatureSource::Arduino}) {
    if (text == temperatureSourceText(s)) return s;
  }
  return TemperatureSource::None;
}

}  // namespace treberon
