#pragma once
// What libtreberon-sound.so offers the program: a maker of the alarm
// sound through Qt Multimedia.
#include "process/AlarmSoundPort.h"

namespace treberon::platform {

inline constexpr const char* kSoundModuleFile = "libtreberon-sound.so";
inline constexpr const char* kMakeAlarmSoundFunction = "treberon_make_alarm_sound";
// The sound belongs to the caller, who deletes it.
using MakeAlarmSound = AlarmSoundPort* (*)();

}  // namespace treberon::platform
