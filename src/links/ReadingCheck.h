#pragma once
// The plausibility test of a sensor's readings: a reading is believed when
// it lies in 0 <= t < 110 and differs from the previous reading (the last
// one received, believed or not) by at most 5 K, both rounded to tenths of
// a degree and compared as whole numbers. A text that is no number
// is not believed and leaves the previous reading as it was. The DS18B20's
// error values (-127, 127.94, 4095) lie outside the range; its 0.0, what it
// reads for ever on a data line shorted to ground, is believed only within
// 5 K of the last believed reading, and otherwise leaves the previous
// reading as it was.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Numbers.h"

namespace treberon {

class ReadingCheck {
 public:
  static constexpr Real kMinC = 0;
  static constexpr Real kMaxC = 110;  // not included
  static constexpr Real kMaxJumpK = 5;
  static constexpr std::int64_t kMaxJumpTenths = 50;

  // The Arduino's first reading is compared with 0; a check made with no
  // previous reading judges the first one by the range alone.
  explicit ReadingCheck(std::optional<Real> previous = Real{0}) : previous_(previous), lastBelieved_(previous) {}

  bool accept(const std::string& text);
  bool accept(Real value);
  // Forgets the previous reading (a new source).
  void forget() {
    previous_.reset();
    lastBelieved_.reset();
  }
  Real lastValue() const { return previous_.value_or(0); }
  static bool inRange(Real value) { return value >= kMinC && value < kMaxC; }
  // The value in whole tenths of a degree (half to even).
  static std::int64_t tenths(Real value);

 private:
  bool shortedLine(Real value) const;

  std::optional<Real> previous_;
  std::optional<Real> lastBelieved_;
};

}  // namespace treberon
