/*
 * Both writers go through writeToExisting, which gives up quietly when the file is absent or will
 * not open.
 */
#include "TemperatureFile.h"

#include <QFile>
#include <QFileInfo>

#include "FileText.h"

namespace fuehlwerk {
namespace {

// ExistingOnly keeps a file removed meanwhile from being created again.
void writeToExisting(const QString& path, QIODevice::OpenMode mode, const QByteArray& bytes) {
  if (!temperatureFileExists(path)) return;
  QFile file(path);
  // The caller's mode decides what happens to the old content: Truncate drops it, Append keeps it
  // and writes behind it.
  if (!file.open(mode | QIODevice::WriteOnly | QIODevice::ExistingOnly)) return;
  file.write(bytes);
}

}  // namespace

bool temperatureFileExists(const QString& path) {
  // An empty path is turned away first; isFile also rejects a folder.
  return !path.isEmpty() && QFileInfo(path).isFile();
}

void resetTemperatureFile(const QString& path) {
  writeToExisting(path, QIODevice::Truncate, QByteArray(kResetLine) + kLineEnd);
}

void appendTemperatureLine(const QString& path, const QString& timestamp, const QString& reading) {
  writeToExisting(path, QIODevice::Append, encodeFileText(timestamp + u';' + reading) + kLineEnd);
}

}  // namespace fuehlwerk
