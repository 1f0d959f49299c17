#pragma once
// The reading is the heater's only input. This is the one answer to whether
// it may be acted on: a reading has come from the chosen source, it passed
// the plausibility test (range, jump, sensor error values, sender), and it
// is younger than a minute. Heater and cooler act only while it says yes,
// and no brew starts or resumes while it says no.
#include <cstdint>
#include <optional>
#include <string>

namespace treberon {

class ReadingGate {
 public:
  // A reading this old is dead.
  static constexpr std::int64_t kLiveMs = 60000;

  virtual ~ReadingGate() = default;
  virtual bool readingUsable() const = 0;
  // Why a brew must not start on the reading there is, naming the source
  // and the age of its last reading; nothing while the reading is usable.
  virtual std::optional<std::string> unusableReason() const = 0;
};

}  // namespace treberon
