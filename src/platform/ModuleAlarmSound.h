#pragma once
// The alarm sound of libtreberon-sound.so, loaded when the alarm first
// sounds. Without the module (or Qt Multimedia) the alarm stays silent and
// the brewer is told once what is missing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ProgramModule.h"
#include "process/AlarmSoundPort.h"

namespace treberon::platform {

class ModuleAlarmSound : public AlarmSoundPort {
 public:
  using Tell = std::function<void(const std::string& message)>;
  ModuleAlarmSound(std::vector<std::filesystem::path> folders, Tell tell);
  ~ModuleAlarmSound() override;
  void playLoop(const std::string& wavPath) override;
  void stop() override;

 private:
  ProgramModule module_;
  Tell tell_;
  std::unique_ptr<AlarmSoundPort> sound_;
  bool told_ = false;
};

}  // namespace treberon::platform
