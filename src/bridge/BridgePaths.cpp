/*
 * Converts between QString and std::string around treberon's own path mapping; the default
 * temperature path is built on the install folder name, then sent through that same mapping.
 */
#include "BridgePaths.h"

#include "home/InstallFolderNames.h"

namespace fuehlwerk {

QString defaultTemperatureFilePath(const QString& brewerFolder) {
  return inBrewerFolder(QString::fromStdString(std::string(treberon::home::kInstallFolderName)) +
                            QStringLiteral("Temperatur\\log.txt"),
                        brewerFolder);
}

QString inBrewerFolder(const QString& path, const QString& brewerFolder) {
  return QString::fromStdString(treberon::home::inBrewerFolder(path.toStdString(), brewerFolder.toStdString()));
}

}  // namespace fuehlwerk
