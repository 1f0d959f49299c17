// What the desktop shows of the program: during a brew the title is the
// task bar's text (temperature and progress), idle it is the caption; the
// program's icon when its file is there, none (and no error) when not.
#include <QtTest>

#include <filesystem>

#include "fakes/ProgramFixture.h"
#include "fakes/TempDir.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"
#include "gui/ProgramIcon.h"

using namespace treberon;

class WindowTitleTest : public QObject {
  Q_OBJECT

 private slots:
  void theTitleIsTheTaskBarTextWhileABrewRuns() {
    fakes::ProgramFixture fx;
    std::unique_ptr<gui::FormView> view;
    QVERIFY(testing::showMainWindow(fx, view));
    view->setTitleShowsTaskBarText([&fx] { return fx.state().processState != ProcessState::Stopped; });
    QCOMPARE(view->windowTitle(), QStringLiteral("Treberon V01.62B"));
    fx.form1().get<Button>("Button20").click();  // the simulated reading
    fx.form1().get<CheckBox>("Rastwahl1").setChecked(true);
    fx.form1().get<BitBtn>("BitBtn1").click();   // Start
    fx.scheduler.advance(2000);
    QCOMPARE(fx.state().processState, ProcessState::Running);
    QVERIFY(view->windowTitle().startsWith(QStringLiteral("Treberon ")));
    QVERIFY2(view->windowTitle().contains(QStringLiteral("°C, ")), qPrintable(view->windowTitle()));
    QCOMPARE(view->windowTitle(), QString::fromStdString(fx.form1().applicationTitle()));
    QCOMPARE(view->windowIconText(), view->windowTitle());
    fx.form1().get<BitBtn>("BitBtn3").click();  // Stop
    QCOMPARE(fx.state().processState, ProcessState::Stopped);
    // Seen at the next look, within a second, also when the temperature stays.
    QTRY_VERIFY_WITH_TIMEOUT(view->windowTitle().startsWith(QStringLiteral("Treberon V01.62B")),
                             3 * gui::FormView::kTitleCheckMs);
  }

  void theIconIsOursWhenItsFileIsThere_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("icon");
    QTest::addRow("no file") << "" << false << false;
    QTest::addRow("a picture") << "Graphics/treberon-256.png" << true << true;
    QTest::addRow("named in other case") << "graphics/Treberon-256.PNG" << true << true;
    QTest::addRow("no picture") << "Graphics/treberon-256.png" << false << false;
  }
  void theIconIsOursWhenItsFileIsThere() {
    QFETCH(QString, file);
    QFETCH(bool, picture);
    QFETCH(bool, icon);
    fakes::TempDir dir;
    if (!file.isEmpty()) {
      std::filesystem::create_directories((dir / file.toStdString()).parent_path());
      if (picture) {
        QImage image(256, 256, QImage::Format_ARGB32);
        image.fill(QColor(200, 120, 0));
        QVERIFY(image.save(QString::fromStdString((dir / file.toStdString()).string()), "PNG"));
      } else {
        dir.write(file.toStdString(), "no picture");
      }
    }
    const QIcon shown = gui::programIcon(dir.dir());
    QCOMPARE(!shown.isNull(), icon);
    if (icon) QCOMPARE(shown.availableSizes().value(0), QSize(256, 256));
  }
};

QTEST_MAIN(WindowTitleTest)
#include "WindowTitleTest.moc"
