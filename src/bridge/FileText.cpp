/*
 * Converts the text of the bridge's files to and from bytes and cuts it into lines. Encoding falls
 * back to UTF-8 as soon as one character has no Windows-1252 form.
 */
#include "FileText.h"

#include <QStringDecoder>

#include <algorithm>

#include "Windows1252.h"

namespace fuehlwerk {

QByteArray encodeFileText(const QString& text) {
  bool lossless = false;
  QByteArray bytes = toWindows1252(text, &lossless);
  return lossless ? bytes : text.toUtf8();
}

QString decodeFileText(const QByteArray& bytes) {
  const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // A lone 0xFC, the "ü" of Windows-1252, is invalid UTF-8 and so falls through to the decoding
    // below.
    if (!utf8.hasError()) return text;
  }
  return fromWindows1252(bytes);
}

QStringList splitLines(const QString& text) {
  QStringList lines;
  QString current;
  bool pending = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(current);
      current.clear();
      pending = false;
      // CR LF counts as one break: "a\r\n\r\nb" gives "a", "" and "b", without extra empty lines.
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    } else {
      current.append(c);
      pending = true;
    }
  }
  if (pending) lines.append(current);
  return lines;
}

}  // namespace fuehlwerk
