#pragma once
#include <QString>

namespace fuehlwerk {

// The folder of the running program, with a trailing "/".
QString programDir();

// Where treberon reads the temperature by default: its install folder + "Temperatur/log.txt".
QString defaultTemperatureFilePath();

}  // namespace fuehlwerk
