// The main window rendered from its declaration, in step with the model.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>

#include "config/Settings.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"

using namespace treberon;

class FormViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    QVERIFY(testing::showMainWindow(*fx, view));
  }
  void cleanup() {
    view.reset();
    fx.reset();
  }

  void everyControlHasItsWidgetAtTheDeclaredGeometry() {
    QCOMPARE(view->size(), QSize(977, 632));
    QCOMPARE(view->windowTitle(), QStringLiteral("Treberon V01.62B"));
    QCOMPARE(view->windowIconText(), QStringLiteral("Treberon 21°C, 0%"));
    for (const auto& control : fx->form1().controls()) {
      QWidget* w = view->widgetFor(control->name());
      QVERIFY2(w != nullptr, control->name().c_str());
      QCOMPARE(w->objectName(), QString::fromStdString(control->name()));
      if (control->kind() == ControlKind::TabSheet) continue;
      const Rect& g = control->geometry();
      QCOMPARE(w->geometry(), QRect(g.left, g.top, g.width, g.height));
    }
    auto* tabs = qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"));
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Brauprozess"));
    QVERIFY(!tabs->isTabVisible(3));  // "Arduino" only for the Arduino
    QCOMPARE(tabs->currentIndex(), 0);
  }

  void modelChangesReachTheWidgets() {
    fx->writeTemperatureFile("x;0;64.5\r\n");
    fx->program->temperature().TemperatureTick();
    QCOMPARE(qobject_cast<QLabel*>(view->widgetFor("Panel1"))->text(), QStringLiteral("64.5 °C"));
    QCOMPARE(view->windowIconText(), QStringLiteral("Treberon 64°C, 0%"));
    fx->form1().get<Image>("Image7").setVisible(true);
    QVERIFY(view->widgetFor("Image7")->isVisible());
    fx->form1().get<PageControl>("PageControl1").setActivePage("TabSheet4");
    QCOMPARE(qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->currentIndex(), 2);
  }

  void aClickReachesTheModelAndItsHandler() {
    auto* tabs = qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"));
    auto* simulation = qobject_cast<QPushButton*>(view->widgetFor("Button20"));
    fx->form1().get<Panel>("Panel12").setVisible(true);
    QTest::mouseClick(simulation, Qt::LeftButton);
    QCOMPARE(fx->form1().get<Button>("Button20").caption(), std::string("Simulation Aus"));
    QCOMPARE(simulation->text(), QStringLiteral("Simulation Aus"));
    QVERIFY(view->widgetFor("TrackBar1")->isVisible());
    auto* slider = qobject_cast<QSlider*>(view->widgetFor("TrackBar1"));
    QCOMPARE(slider->value(), 790);
    slider->setValue(355);  // as the user drags it
    QCOMPARE(fx->form1().get<TrackBar>("TrackBar1").position(), 355);
    tabs->setCurrentIndex(1);
    QCOMPARE(fx->form1().get<PageControl>("PageControl1").activePage(), std::string("TabSheet2"));
  }

  void typingAndLeavingAFieldRunsItsExitHandler() {
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(2);
    auto* offset = qobject_cast<QLineEdit*>(view->widgetFor("Edit93"));
    view->activateWindow();
    offset->setFocus();
    QTRY_COMPARE(fx->form1().focused(), &fx->form1().get<Edit>("Edit93"));
    offset->selectAll();
    QTest::keyClicks(offset, "1.5");
    QCOMPARE(fx->form1().get<Edit>("Edit93").text(), std::string("1.5"));
    QTest::keyClick(offset, Qt::Key_Return);  // Enter moves on and leaves the field
    QVERIFY(fx->form1().focused() != &fx->form1().get<Edit>("Edit93"));
    QCOMPARE(static_cast<double>(fx->program->temperature().correctionOffset()), 1.5);
    QVERIFY(fx->notice.shown().empty());

    offset->setFocus();
    offset->selectAll();
    QTest::keyClicks(offset, "9");
    QTest::keyClick(offset, Qt::Key_Return);
    QCOMPARE(offset->text(), QStringLiteral("0.0"));
    QCOMPARE(fx->notice.shown().size(), std::size_t{1});
    QCOMPARE(fx->notice.shown()[0].message, std::string("Unerlaubte Eingabe!"));
  }

  void tabAndDeleteWorkInANumberField() {
    auto* target = qobject_cast<QLineEdit*>(view->widgetFor("Solltempwahl1"));
    view->activateWindow();
    target->setFocus();
    QTRY_COMPARE(fx->form1().focused(), &fx->form1().get<Edit>("Solltempwahl1"));
    target->setText(QStringLiteral("45"));
    target->setCursorPosition(0);
    QTest::keyClick(target, Qt::Key_Delete);
    QCOMPARE(target->text(), QStringLiteral("5"));
    QTest::keyClick(target, Qt::Key_A);
    QCOMPARE(target->text(), QStringLiteral("5"));
    QTest::keyClick(target, Qt::Key_Tab);
    QVERIFY(!target->hasFocus());
  }

  void theWindowColourOfTheSetupShowsAtStartup() {
    // A setup file that says "Fensterfarbe;rot" (its line 112), read by the startup.
    auto lines = text::splitLines(fx->program->settings().setupFileBytes());
    lines[111] = "Fensterfarbe;rot";
    fx->dir.write("Setup/Setup.txt", text::joinCrLf(lines));
    view.reset();
    fx->restart();
    fx->program->FormCreate();
    gui::FormView red(fx->form1(), fx->dir.dir());
    QCOMPARE(red.palette().color(QPalette::Window), QColor(255, 0, 0));
    QVERIFY(red.autoFillBackground());
  }

  // The thermometer is decoded and scaled to its place once per picture:
  // back on a degree it has shown, it shows the very pixmap it made then,
  // at the label's size; a picture file changed on disk is read again.
  void eachThermometerPictureIsDecodedOnceUntilItsFileChanges() {
    std::filesystem::create_directories(fx->dir / "Graphics");
    const auto save = [&](int degree, int height) {
      QImage image(20, height, QImage::Format_RGB32);
      image.fill(Qt::red);
      QVERIFY(image.save(QString::fromStdString((fx->dir / ("Graphics/Thermo" + std::to_string(degree) + ".jpg")).string()), "JPG"));
    };
    save(50, 100);
    save(51, 100);
    auto* label = qobject_cast<QLabel*>(view->widgetFor("Image1"));
    const auto showDegree = [&](const char* line) {
      fx->writeTemperatureFile(line);
      fx->program->temperature().TemperatureTick();
      return label->pixmap();
    };
    const QPixmap first50 = showDegree("x;0;50.2\r\n");
    QCOMPARE(first50.size(), label->size());
    QVERIFY(first50.toImage().pixelColor(5, 5).red() > 200);
    // Meanwhile the next degrees are decoded while the window is idle.
    QTRY_VERIFY(view->pictures().holds("Graphics/Thermo51.jpg", label->size()));
    QVERIFY(!view->pictures().holds("Graphics/Thermo49.jpg", label->size()));  // there is no such file
    const QPixmap first51 = showDegree("x;0;51.0\r\n");
    QVERIFY(first51.cacheKey() != first50.cacheKey());
    QCOMPARE(showDegree("x;0;49.8\r\n").cacheKey(), first50.cacheKey());
    QCOMPARE(showDegree("x;0;51.3\r\n").cacheKey(), first51.cacheKey());

    fx->form1().setScale(1.5);
    QCOMPARE(showDegree("x;0;50.0\r\n").size(), label->size());  // made again for the new size

    QImage blue(30, 90, QImage::Format_RGB32);  // a different size: a different stamp whatever the clock
    blue.fill(Qt::blue);
    QVERIFY(blue.save(QString::fromStdString((fx->dir / "Graphics/Thermo50.jpg").string()), "JPG"));
    std::filesystem::remove(fx->dir / "Graphics/Thermo51.jpg");
    QVERIFY2(showDegree("x;0;51.0\r\n").isNull(), "a deleted picture shows nothing");
    const QColor shown = showDegree("x;0;50.1\r\n").toImage().pixelColor(5, 5);
    QVERIFY2(shown.blue() > 200 && shown.red() < 60, "the changed file is read again");
  }

  void picturesNumberedInARowKnowTheirNeighbours() {
    using gui::PictureCache;
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/Thermo50.jpg"),
             (std::vector<std::string>{"Graphics/Thermo51.jpg", "Graphics/Thermo49.jpg"}));
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/Thermo0.jpg"), (std::vector<std::string>{"Graphics/Thermo1.jpg"}));
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/Heizung-Ein.bmp"), std::vector<std::string>{});
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/noextension5"), std::vector<std::string>{});
  }

  void theWindowScaleScalesEverything() {
    fx->form1().setScale(1.5);
    QCOMPARE(view->size(), QSize(1466, 948));  // 977 × 1.5 rounded half to even, 632 × 1.5
    QCOMPARE(view->widgetFor("Image1")->geometry(), QRect(1188, 30, 266, 681));
  }

  void theMainWindowFollowsAndReportsItsPosition() {
    fx->form1().setPosition(120, 80);
    QCOMPARE(view->frameGeometry().topLeft(), QPoint(120, 80));
    view->move(200, 150);
    QCOMPARE(fx->form1().left(), 200);
    QCOMPARE(fx->form1().top(), 150);
  }

  void closingAsksTheProgram() {
    bool asked = false;
    view->onCloseRequest = [&] {
      asked = true;
      return false;
    };
    view->close();
    QVERIFY(asked);
    QVERIFY(view->isVisible());
  }

 private:
  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;
};

QTEST_MAIN(FormViewTest)
#include "FormViewTest.moc"
