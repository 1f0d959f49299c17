// The entry of libtreberon-sound.so.
#include "platform/sound/QtAlarmSound.h"
#include "platform/sound/SoundModuleEntry.h"

// The name must match kMakeAlarmSoundFunction, and C linkage keeps it unmangled for the lookup.
extern "C" __attribute__((visibility("default"))) treberon::AlarmSoundPort* treberon_make_alarm_sound() {
  return new treberon::platform::QtAlarmSound();
}
