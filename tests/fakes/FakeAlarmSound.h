#pragma once
// An alarm sound that records what it was asked to play.
#include <string>

#include "process/AlarmSoundPort.h"

namespace treberon::fakes {

class FakeAlarmSound : public AlarmSoundPort {
 public:
  void playLoop(const std::string& wavPath) override {
    playing = true;
    lastFile = wavPath;
    ++starts;
  }
  void stop() override { playing = false; }

  bool playing = false;
  std::string lastFile;
  int starts = 0;
};

}  // namespace treberon::fakes
