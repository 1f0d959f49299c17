#pragma once
// The alarm sound: a WAV file played in a loop until stopped. A missing file
// or sound device plays nothing; that is no error.
#include <string>

namespace treberon {

class AlarmSoundPort {
 public:
  virtual ~AlarmSoundPort() = default;
  virtual void playLoop(const std::string& wavPath) = 0;
  virtual void stop() = 0;
};

}  // namespace treberon
