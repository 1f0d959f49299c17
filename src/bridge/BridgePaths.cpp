/*
 * Builds the bridge's folder and file paths; a "/" is added only where it is lacking, so file
 * names can be appended directly.
 */
#include "BridgePaths.h"

#include <QCoreApplication>

namespace fuehlwerk {
namespace {

QString withTrailingSlash(QString folder) {
  if (!folder.endsWith(u'/')) folder.append(u'/');
  return folder;
}

}  // namespace

QString programDir() { return withTrailingSlash(QCoreApplication::applicationDirPath()); }

QString defaultTemperatureFilePath() {
  return withTrailingSlash(QString::fromUtf8(TREBERON_INSTALL_DIR)) + QStringLiteral("Temperatur/log.txt");
}

}  // namespace fuehlwerk
