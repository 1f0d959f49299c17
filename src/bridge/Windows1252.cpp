#include "Windows1252.h"

#include <QList>

#include <array>

namespace fuehlwerk {
namespace {

// 0x80 to 0x9F; the rest of the set is Latin-1. Zero marks the five unused bytes.
constexpr std::array<char16_t, 32> kHighControlBlock = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int byteFor(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  // The five unused bytes read as their own code points and write back so.
  if (c >= 0x80 && c <= 0x9F && kHighControlBlock[c - 0x80] == 0) return static_cast<int>(c);
  for (std::size_t i = 0; i < kHighControlBlock.size(); ++i) {
    if (kHighControlBlock[i] != 0 && kHighControlBlock[i] == c) return static_cast<int>(0x80 + i);
  }
  return -1;
}

}  // namespace

QByteArray toWindows1252(const QString& text, bool* lossless) {
  QByteArray bytes;
  bytes.reserve(text.size());
  bool allKnown = true;
  for (const char32_t c : text.toUcs4()) {
    const int b = byteFor(c);
    if (b < 0) allKnown = false;
    bytes.append(b < 0 ? '?' : static_cast<char>(b));
  }
  if (lossless) *lossless = allKnown;
  return bytes;
}

QString fromWindows1252(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char raw : bytes) {
    const auto b = static_cast<unsigned char>(raw);
    const char16_t mapped = (b >= 0x80 && b <= 0x9F) ? kHighControlBlock[b - 0x80] : char16_t{0};
    text.append(QChar(mapped != 0 ? mapped : char16_t{b}));
  }
  return text;
}

}  // namespace fuehlwerk
