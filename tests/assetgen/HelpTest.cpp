// Help/Help.html: UTF-8 that a text browser reads, naming what the brewer sees.
#include "GeneratorRun.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace {

class HelpTest : public GeneratedAssets {
protected:
  QByteArray page() const { return readBytes(pathOf(QStringLiteral("Help/Help.html"))); }
};

TEST_F(HelpTest, IsItsSourceWithTheVersionOfTheBuild) {
  QByteArray source = readBytes(QStringLiteral(TREBERON_HELP_SOURCE));
  ASSERT_TRUE(source.contains("@TREBERON_VERSION@"));
  EXPECT_EQ(page(), source.replace("@TREBERON_VERSION@", TREBERON_VERSION));
  EXPECT_TRUE(page().contains("Version " TREBERON_VERSION "</p>"));
}

TEST_F(HelpTest, IsUtf8AndDeclaresIt) {
  const QByteArray bytes = page();
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(bytes);
  EXPECT_FALSE(decoder.hasError());
  EXPECT_TRUE(bytes.contains("<meta charset=\"utf-8\">"));
  // Umlauts as UTF-8, not as Latin-1 read twice.
  EXPECT_TRUE(text.contains(QString::fromUtf8("R\u00FChrwerk")));
  EXPECT_FALSE(text.contains(QString::fromUtf8("\u00C3")));
}

TEST_F(HelpTest, NamesTheTabsAndTheWordsOnScreen) {
  QTextDocument document;
  document.setHtml(QString::fromUtf8(page()));
  const QString shown = document.toPlainText();
  for (const char* words : {"Brauprozess", "Log Auswertung", "Einstellungen", "Arduino", "KBH Rezept Import",
                            "Hilfe", "Simulation Ein", "Simulation Aus", "Temperaturkorrekturwert",
                            "Temperaturkorrekturfaktor", "Programm wirklich beenden?", "Fuehlwerk",
                            "Temperatur/", "85 \u00B0C"}) {
    EXPECT_TRUE(shown.contains(QString::fromUtf8(words))) << words;
  }
}

// What a crash or a power cut can take from the brew log, as it is: lines
// are written at once but not forced to disk.
TEST_F(HelpTest, SaysWhatAPowerCutCanTakeFromTheLog) {
  QTextDocument document;
  document.setHtml(QString::fromUtf8(page()));
  const QString shown = document.toPlainText().simplified();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("können die Zeilen der letzten etwa 30 Sekunden fehlen")));
  EXPECT_FALSE(shown.contains(QString::fromUtf8("stürzt der Rechner ab, fehlt höchstens die letzte")));
  // The question at the close has the buttons "OK" and "Abbrechen".
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Nach „OK“ schaltet es alle Verbraucher ab")));
}

} // namespace
