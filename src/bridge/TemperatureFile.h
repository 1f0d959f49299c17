#pragma once
// The temperature file that treberon reads: the bridge resets it at start
// and appends one line per tick. It never creates the file: treberon (or
// the brewer) decides where it lives. Failures are silent; the next tick
// tries again.
#include <QString>

namespace fuehlwerk {

inline constexpr char kResetLine[] = "01-01-2000 00:00:00;21.0";

// True when the path names an existing regular file.
bool temperatureFileExists(const QString& path);

// An existing file is cut back to the single reset line; a missing one stays missing.
void resetTemperatureFile(const QString& path);

// Appends "timestamp;reading" CR LF to an existing file.
void appendTemperatureLine(const QString& path, const QString& timestamp, const QString& reading);

}  // namespace fuehlwerk
