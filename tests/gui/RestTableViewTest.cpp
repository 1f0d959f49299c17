// The rest table on screen: the overlays come to the front when shown, the
// mode buttons show only their pictures, and the recipe dialogs are Qt's
// own with the program's filters.
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"
#include "gui/QtFileDialog.h"

using namespace treberon;

class RestTableViewTest : public QObject {
  Q_OBJECT

  // The widget of the topmost control at a point of the sheet "Brauprozess".
  QString topmostAt(int x, int y) const {
    QWidget* sheet = view->widgetFor("TabSheet1");
    QWidget* w = sheet->childAt(x, y);
    // The name of the control, not of an inner part of its widget.
    while (w != nullptr && w->objectName().isEmpty()) w = w->parentWidget();
    return w == nullptr ? QString() : w->objectName();
  }

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    QVERIFY(testing::showMainWindow(*fx, view));
  }
  void cleanup() {
    view.reset();
    fx.reset();
  }

  void overlaysCoverTheRowsWhileShown() {
    // A point on the message edit of row 1, over the target field of row 1.
    const int x = 170, y = 130 + 20;
    QCOMPARE(topmostAt(x, y), QStringLiteral("Solltempwahl1"));
    fx->program->mashSchedule().views.Button29Click();
    QCOMPARE(topmostAt(x, y), QStringLiteral("RastMeldeWahl1"));
    QCOMPARE(topmostAt(12, y), QStringLiteral("Rastwahl1"));  // the tick square stays free
    fx->program->mashSchedule().views.Button30Click();
    QCOMPARE(topmostAt(x, y), QStringLiteral("Solltempwahl1"));
    fx->program->views().BitBtn10Click();  // the manual view
    QCOMPARE(topmostAt(x, y), QStringLiteral("Panel12"));
    QCOMPARE(topmostAt(560, y), QStringLiteral("Panel12"));  // the row tools are covered too
    fx->program->views().BitBtn11Click();
    QCOMPARE(topmostAt(x, y), QStringLiteral("Solltempwahl1"));
  }

  void modeButtonsShowTheirPictureButNoText() {
    auto* button = qobject_cast<QPushButton*>(view->widgetFor("RastTypBtn3"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QString());
    fx->form1().get<BitBtn>("RastTypBtn3").click();
    QCOMPARE(button->text(), QString());
    QCOMPARE(fx->form1().get<BitBtn>("RastTypBtn3").text(), std::string("Bei Rasttemperaturunterschreitung"));
    QCOMPARE(qobject_cast<QPushButton*>(view->widgetFor("BitBtn8"))->text(), QStringLiteral("  Laden    "));
  }

  void theRecipeFiltersReadAsTheProgramNamesThem() {
    QCOMPARE(gui::QtFileDialog::nameFilters("Rezept-Datei|*.rzt|Alle Dateien|*.*"),
             (QStringList{QStringLiteral("Rezept-Datei (*.rzt)"), QStringLiteral("Alle Dateien (*)")}));
    QFileDialog dialog;
    gui::QtFileDialog::configure(dialog, {.kind = FileDialogKind::Save,
                                          .folder = fx->dir.dir() + "Rezepte",
                                          .fileName = "",
                                          .filter = "Rezept-Datei|*.rzt|Alle Dateien|*.*",
                                          .defaultExtension = "rzt"});
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(dialog.defaultSuffix(), QStringLiteral("rzt"));
  }

  void aNameTypedWithoutExtensionGetsRzt() {
    std::filesystem::create_directories(fx->dir / "Rezepte");
    gui::QtFileDialog files;
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Speichern unter"));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name != nullptr);
      name->setText(QStringLiteral("Weizen"));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = files.show({.kind = FileDialogKind::Save,
                                    .folder = fx->dir.dir() + "Rezepte",
                                    .fileName = "",
                                    .filter = "Rezept-Datei|*.rzt|Alle Dateien|*.*",
                                    .defaultExtension = "rzt"});
    QVERIFY(chosen.has_value());
    QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(fx->dir.dir() + "Rezepte/Weizen.rzt"));
  }

 private:
  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;
};

QTEST_MAIN(RestTableViewTest)
#include "RestTableViewTest.moc"
