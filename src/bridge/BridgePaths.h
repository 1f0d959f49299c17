#pragma once
#include <QString>

namespace fuehlwerk {

// Where treberon reads the temperature by default: the brewer's folder
// (with a trailing "/") + "Temperatur/log.txt".
QString defaultTemperatureFilePath(const QString& brewerFolder);

// A path in the install folder ("C:\\Treberon\\…", "/opt/treberon/…") names the brewer's folder.
QString inBrewerFolder(const QString& path, const QString& brewerFolder);

}  // namespace fuehlwerk
