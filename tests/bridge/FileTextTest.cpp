/*
 * Checks the two text layers that the program's files pass through. One converts between QString
 * and Windows-1252 and reports whether anything was lost. The other picks an encoding for a whole
 * file text, decodes it again and splits it into lines. The cases go both ways, so a change to one
 * direction that the other does not follow shows up here.
 */
#include <gtest/gtest.h>

#include "FileText.h"
#include "Windows1252.h"

namespace fuehlwerk {
namespace {

TEST(Windows1252, MapsGermanTextAndTheEuroBothWays) {
  const QString text = QStringLiteral("Kühlung € ß °C");
  // The literal is split before C because C is a hex digit and would otherwise be read as part of
  // the \xB0 escape.
  const QByteArray bytes("K\xFChlung \x80 \xDF \xB0" "C");
  bool lossless = false;
  EXPECT_EQ(toWindows1252(text, &lossless), bytes);
  EXPECT_TRUE(lossless);
  EXPECT_EQ(fromWindows1252(bytes), text);
}

TEST(Windows1252, EveryByteReadsBackAsItself) {
  QByteArray all;
  // This includes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, to which Windows-1252 assigns no character, so
  // they too must survive the round trip.
  for (int b = 1; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Windows1252, MissingCharactersBecomeQuestionMarks) {
  bool lossless = true;
  // U+1F37A takes two UTF-16 units in a QString but must yield one question mark, not two.
  EXPECT_EQ(toWindows1252(QStringLiteral("a\u2192z\U0001F37A"), &lossless), QByteArray("a?z?"));
  EXPECT_FALSE(lossless);
}

TEST(FileText, KeepsWindows1252WhereItSufficesAndUtf8WhereItDoesNot) {
  struct Case {
    QString text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {QStringLiteral("/opt/treberon/Temperatur/log.txt"), "/opt/treberon/Temperatur/log.txt"},
      {QStringLiteral("/home/jürgen/log.txt"), "/home/j\xFCrgen/log.txt"},
      {QStringLiteral("/home/юрий/log.txt"), QStringLiteral("/home/юрий/log.txt").toUtf8()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeFileText(c.text), c.bytes) << c.text.toStdString();
    EXPECT_EQ(decodeFileText(c.bytes), c.text) << c.text.toStdString();
  }
  // A file written elsewhere in UTF-8 is read as such too.
  EXPECT_EQ(decodeFileText(QStringLiteral("/home/jürgen").toUtf8()), QStringLiteral("/home/jürgen"));
}

TEST(FileText, SplitsLinesAtEveryKindOfLineBreak) {
  struct Case {
    QString text;
    QStringList lines;
  };
  const Case cases[] = {
      {QString(), {}},
      {QStringLiteral("a"), {QStringLiteral("a")}},
      {QStringLiteral("a\r\n2\r\n"), {QStringLiteral("a"), QStringLiteral("2")}},
      {QStringLiteral("a\n2"), {QStringLiteral("a"), QStringLiteral("2")}},
      {QStringLiteral("a\r2\r"), {QStringLiteral("a"), QStringLiteral("2")}},
      {QStringLiteral("\r\n\r\n"), {QString(), QString()}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

}  // namespace
}  // namespace fuehlwerk
