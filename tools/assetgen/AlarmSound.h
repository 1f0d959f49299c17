#pragma once
// Sound/alarm.wav: one second of a two-tone beep that the program plays in a loop.
#include "OutputFolder.h"

namespace assetgen {

void writeAlarmSound(const OutputFolder& out);

} // namespace assetgen
