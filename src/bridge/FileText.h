#pragma once
// Text of the bridge's files: Windows-1252 where it suffices, the encoding
// of every text file of the program folder; UTF-8 where it does not, so a
// path with other characters survives a save.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fuehlwerk {

QByteArray encodeFileText(const QString& text);

// UTF-8 when the bytes hold non-ASCII text that is valid UTF-8, else Windows-1252.
QString decodeFileText(const QByteArray& bytes);

// Lines split at CR LF, LF or CR; a last line without a break counts.
QStringList splitLines(const QString& text);

inline constexpr char kLineEnd[] = "\r\n";

}  // namespace fuehlwerk
