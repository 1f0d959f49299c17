#pragma once
// The plausibility test of the Arduino's readings: a reading is believed
// when it lies in 0 <= t < 110 and differs from the previous reading (the
// last one received, believed or not) by at most 5 K. A text that is no
// number is not believed and leaves the previous reading as it was.
#include <string>

#include "core/Numbers.h"

namespace treberon {

class ReadingCheck {
 public:
  bool accept(const std::string& text);
  Real lastValue() const { return ArduinoLastValue_; }

 private:
  Real ArduinoLastValue_ = 0;
};

}  // namespace treberon
