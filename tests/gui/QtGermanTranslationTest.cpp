// Qt's own dialogs speak German, whatever the system's language is.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "config/FileDialogPort.h"
#include "gui/QtFileDialog.h"
#include "gui/QtGermanTranslation.h"

using namespace treberon;

// Installs the German translation once for the application and then reads texts back in two ways:
// from the child widgets of a configured file dialog, and straight from the translator. Both tests
// depend on initTestCase, which Qt Test runs before them.
class QtGermanTranslationTest : public QObject {
  Q_OBJECT

  static QStringList labelTexts(const QWidget& w) {
    // Collects captions as they are stored, with the "&" that marks the shortcut letter, so the
    // expected texts carry it too.
    QStringList texts;
    for (const auto* label : w.findChildren<QLabel*>()) texts << label->text();
    for (const auto* button : w.findChildren<QPushButton*>()) texts << button->text();
    return texts;
  }

 private slots:
  void initTestCase() {
    // Environment and default locale are set to C before the installation, so German texts can't
    // come from the machine's own settings.
    qputenv("LANG", "C");
    QLocale::setDefault(QLocale::c());
    QVERIFY(gui::installQtGermanTranslation(*QCoreApplication::instance()));
  }

  void theFileDialogOfTheProgramIsGerman() {
    QFileDialog dialog;
    gui::QtFileDialog::configure(dialog, FileDialogRequest{.kind = FileDialogKind::Open,
                                                           .folder = QDir::tempPath().toStdString(),
                                                           .fileName = "",
                                                           .filter = "Log-Datei|*.log|Alle Dateien|*.*",
                                                           .defaultExtension = ""});
    const QStringList texts = labelTexts(dialog);
    for (const char* german : {"Suchen in:", "Datei&name:", "Dateien des Typs:", "&Öffnen", "Abbrechen"}) {
      QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(QStringLiteral(" | ")) + " lacks " + german));
    }
    // The English texts are checked as well, since a label left untranslated elsewhere in the
    // dialog would pass the first loop.
    for (const char* english : {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"}) {
      QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);
    }
  }

  void qtsOwnWarningsAreGerman() {
    // The lookup needs the context as well as the source text; an untranslated one would come back
    // as "Print".
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
  }
};

QTEST_MAIN(QtGermanTranslationTest)
#include "QtGermanTranslationTest.moc"
