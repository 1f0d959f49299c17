#pragma once
// The alarm sound through Qt Multimedia, looping until stopped. Without a
// sound device or file it stays silent.
#include <QSoundEffect>

#include <memory>

#include "process/AlarmSoundPort.h"

namespace treberon::platform {

class QtAlarmSound : public AlarmSoundPort {
 public:
  QtAlarmSound();
  ~QtAlarmSound() override;
  void playLoop(const std::string& wavPath) override;
  void stop() override;

 private:
  std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace treberon::platform
