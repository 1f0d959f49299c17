/*
 * Passes the alarm on to a sound object that the module makes at the first playLoop() and that is
 * then kept for later calls.
 */
#include "platform/ModuleAlarmSound.h"

#include "platform/sound/SoundModuleEntry.h"

namespace treberon::platform {

ModuleAlarmSound::ModuleAlarmSound(std::vector<std::filesystem::path> folders, Tell tell)
    : module_(kSoundModuleFile, std::move(folders)), tell_(std::move(tell)) {}

// sound_ is declared after module_ and so is destroyed before it.
ModuleAlarmSound::~ModuleAlarmSound() = default;

void ModuleAlarmSound::playLoop(const std::string& wavPath) {
  if (!sound_) {
    if (auto make = reinterpret_cast<MakeAlarmSound>(module_.function(kMakeAlarmSoundFunction))) sound_.reset(make());
  }
  if (sound_) {
    sound_->playLoop(wavPath);
    return;
  }
  // An alarm may sound again and again; only the first failure is told.
  if (told_) return;
  told_ = true;
  if (tell_) tell_("Die Tondatei " + wavPath + " kann nicht abgespielt werden: " + module_.problem() + ".");
}

// Nothing to stop before the first sound: the module is not loaded for it.
void ModuleAlarmSound::stop() {
  if (sound_) sound_->stop();
}

}  // namespace treberon::platform
