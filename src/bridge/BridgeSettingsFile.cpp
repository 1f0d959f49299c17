/*
 * Reads and writes the bridge's two-line settings file. read() fills in whatever it could take and
 * puts a failure into errorMessage, so a caller may use the path although the index was bad.
 * write() reports its failure as a returned text instead.
 */
#include "BridgeSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "FileText.h"

namespace fuehlwerk {
namespace {

// Two short lines; more than this is not a settings file of ours.
constexpr qint64 kMaxBytesRead = 1 << 20;

QString notAnIntegerMessage(const QString& text) {
  return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

}  // namespace

BridgeSettingsFile::BridgeSettingsFile(const QString& folder)
    : path_(QDir(folder).filePath(QString::fromLatin1(kBridgeSettingsFileName))) {}

bool BridgeSettingsFile::exists() const { return QFileInfo::exists(path_); }

BridgeSettingsReading BridgeSettingsFile::read() const {
  BridgeSettingsReading reading;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) {
    reading.errorMessage =
        QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(path_, file.errorString());
    return reading;
  }
  const QStringList lines = splitLines(decodeFileText(file.read(kMaxBytesRead)));
  // A missing line reads as empty text, which is no integer either.
  reading.temperatureFilePath = lines.value(0);
  const QString indexText = lines.value(1);
  bool isInteger = false;
  // Blanks around the number are accepted, so " 2 " gives 2, while "2.5" or an empty line is an
  // error. The range is not checked here: "7" comes back as 7, and the caller must compare it with
  // its list.
  const int index = indexText.trimmed().toInt(&isInteger, 10);
  if (isInteger) {
    reading.sensorIndex = index;
  } else {
    reading.errorMessage = notAnIntegerMessage(indexText);
  }
  return reading;
}

std::optional<QString> BridgeSettingsFile::write(const BridgeSettings& settings) const {
  QSaveFile file(path_);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(encodeFileText(settings.temperatureFilePath) + kLineEnd);
    file.write(QByteArray::number(settings.sensorIndex) + kLineEnd);
    // The new content replaces the old file only at commit(), which also fails if an earlier write
    // did; the results of the two writes therefore need no check.
    if (file.commit()) return std::nullopt;
  }
  return QStringLiteral("Die Datei %1 kann nicht gespeichert werden: %2").arg(path_, file.errorString());
}

}  // namespace fuehlwerk
