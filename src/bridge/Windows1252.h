#pragma once
// The 8-bit character set of the bridge's files and device records.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace fuehlwerk {

// Windows-1252 bytes of the text; a character the set lacks becomes "?".
// When lossless is given it tells whether every character had a byte.
QByteArray toWindows1252(const QString& text, bool* lossless = nullptr);

QString fromWindows1252(QByteArrayView bytes);

}  // namespace fuehlwerk
