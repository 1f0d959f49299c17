// The main window rendered from its declaration, in step with the model.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config/Settings.h"
#include "core/Text.h"
#include "links/ArduinoLink.h"
#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"

using namespace treberon;

// Drives a rendered main window and the program model behind it, and checks both directions: model
// changes show in the widgets, while clicks, typing, focus changes and window moves reach the
// model and its handlers. A fresh fixture and window are made for each test, so nothing carries
// over between them. The picture tests write small one-coloured JPEG files, move the temperature
// with a tick and read the colour back from the thermometer label. Decoding a new picture is left
// to the event loop, so where processEvents stands between a tick and a check is part of what
// those tests prove.
class FormViewTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each test function and each of its data rows; if the QVERIFY fails
  // here, that test is not run.
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    QVERIFY(testing::showMainWindow(*fx, view));
  }
  // The view renders the fixture's form and follows it, so it has to go before the fixture does.
  void cleanup() {
    view.reset();
    fx.reset();
  }

  void everyControlHasItsWidgetAtTheDeclaredGeometry() {
    QCOMPARE(view->size(), QSize(977, 632));
    QCOMPARE(view->windowTitle(), QStringLiteral("Treberon V01.62B"));
    // No temperature tick has run in this test, so dashes stand where the degree will be.
    QCOMPARE(view->windowIconText(), QStringLiteral("Treberon --°C, 0%"));
    for (const auto& control : fx->form1().controls()) {
      QWidget* w = view->widgetFor(control->name());
      // QVERIFY2 leaves the test at the first control without a widget, which keeps the
      // dereferences below valid and names the control in the message.
      QVERIFY2(w != nullptr, control->name().c_str());
      QCOMPARE(w->objectName(), QString::fromStdString(control->name()));
      // A sheet is laid out by its QTabWidget, so its place is not the declared one; name and
      // existence are still checked above.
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
    // Writing the file changes nothing by itself; the tick on the next line reads it.
    fx->writeTemperatureFile("x;0;64.5\r\n");
    fx->program->TemperatureTick();
    QCOMPARE(qobject_cast<QLabel*>(view->widgetFor("Panel1"))->text(), QStringLiteral("64.5 °C"));
    // The icon text shows whole degrees: 64.5 appears as 64 here, while the panel keeps its
    // decimal.
    QCOMPARE(view->windowIconText(), QStringLiteral("Treberon 64°C, 0%"));
    fx->form1().get<Image>("Image7").setVisible(true);
    QVERIFY(view->widgetFor("Image7")->isVisible());
    // Sheet numbers are not tab positions: TabSheet4 sits at index 2.
    fx->form1().get<PageControl>("PageControl1").setActivePage("TabSheet4");
    QCOMPARE(qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->currentIndex(), 2);
  }

  void aClickReachesTheModelAndItsHandler() {
    auto* tabs = qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"));
    auto* simulation = qobject_cast<QPushButton*>(view->widgetFor("Button20"));
    fx->form1().get<Panel>("Panel12").setVisible(true);
    QTest::mouseClick(simulation, Qt::LeftButton);
    // The caption is checked in the model and then on the widget, so the click has gone to the
    // handler and its effect has come back.
    QCOMPARE(fx->form1().get<Button>("Button20").caption(), std::string("Simulation Aus"));
    QCOMPARE(simulation->text(), QStringLiteral("Simulation Aus"));
    QVERIFY(view->widgetFor("TrackBar1")->isVisible());
    auto* slider = qobject_cast<QSlider*>(view->widgetFor("TrackBar1"));
    // By the formula in tickAt, position 790 is (1000 - 790) / 10 = 21.0 degrees.
    QCOMPARE(slider->value(), 790);
    slider->setValue(355);  // as the user drags it
    QCOMPARE(fx->form1().get<TrackBar>("TrackBar1").position(), 355);
    tabs->setCurrentIndex(1);
    QCOMPARE(fx->form1().get<PageControl>("PageControl1").activePage(), std::string("TabSheet2"));
  }

  // Covers two ways out of the same field: an accepted value is taken over silently, a refused one
  // resets the field and raises one notice.
  void typingAndLeavingAFieldRunsItsExitHandler() {
    // The field lies on the page at index 2; a widget on a page behind cannot take the keyboard
    // focus.
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(2);
    auto* offset = qobject_cast<QLineEdit*>(view->widgetFor("Edit93"));
    view->activateWindow();
    offset->setFocus();
    // Window activation is asynchronous, so the focus is polled for. Typing before it arrives
    // would miss the enter step that the later exit depends on.
    QTRY_COMPARE(fx->form1().focused(), &fx->form1().get<Edit>("Edit93"));
    offset->selectAll();
    QTest::keyClicks(offset, "1.5");
    // The text is in the model after the keystrokes, before Enter has run the exit handler.
    QCOMPARE(fx->form1().get<Edit>("Edit93").text(), std::string("1.5"));
    QTest::keyClick(offset, Qt::Key_Return);  // Enter moves on and leaves the field
    QVERIFY(fx->form1().focused() != &fx->form1().get<Edit>("Edit93"));
    QCOMPARE(static_cast<double>(fx->program->temperature().correctionOffset()), 1.5);
    // No notice so far, so the single one counted further down belongs to the second entry.
    QVERIFY(fx->notice.shown().empty());

    offset->setFocus();
    offset->selectAll();
    QTest::keyClicks(offset, "9");
    QTest::keyClick(offset, Qt::Key_Return);
    // After a refused entry the field falls back to 0.0, not to the 1.5 accepted before.
    QCOMPARE(offset->text(), QStringLiteral("0.0"));
    QCOMPARE(fx->notice.shown().size(), std::size_t{1});
    QCOMPARE(fx->notice.shown()[0].message, std::string("Unerlaubte Eingabe!"));
  }

  // A number field refuses letters, but the editing and navigation keys must still get through.
  void tabAndDeleteWorkInANumberField() {
    auto* target = qobject_cast<QLineEdit*>(view->widgetFor("Solltempwahl1"));
    view->activateWindow();
    target->setFocus();
    QTRY_COMPARE(fx->form1().focused(), &fx->form1().get<Edit>("Solltempwahl1"));
    target->setText(QStringLiteral("45"));
    // With the cursor before the 4, Delete takes away that digit and leaves "5".
    target->setCursorPosition(0);
    QTest::keyClick(target, Qt::Key_Delete);
    QCOMPARE(target->text(), QStringLiteral("5"));
    // The letter is dropped, so the text stays as Delete left it.
    QTest::keyClick(target, Qt::Key_A);
    QCOMPARE(target->text(), QStringLiteral("5"));
    QTest::keyClick(target, Qt::Key_Tab);
    QVERIFY(!target->hasFocus());
  }

  // The Arduino's "Port:": each keystroke reaches the model, none connects;
  // Enter connects once (and adds no item to the list), as does leaving the
  // field with another port.
  void theArduinosUsbPortIsTakenOnEnterOrLeavingNotOnEachKeystroke() {
    // A reference to the model's form, used for what the test reads and sets there; the keystrokes
    // go to the widgets instead.
    Form& form = fx->form1();
    for (const auto& [list, item] : {std::pair{"ComboBox38", 1}, std::pair{"ComboBox39", 2}}) {
      form.get<ComboBox>(list).select(item);  // "USB", "ARDUINO"
    }
    // Moving the fake clock on by one supervision interval lets the link make its first
    // connection, the "COM4" at the head of the list below.
    fx->scheduler.advance(ArduinoLink::kSupervisionMs);
    // A reference to the fake line's own record, so later size checks see new connections without
    // fetching it again.
    auto& connects = fx->serialLine->connects;
    QCOMPARE(connects.size(), std::size_t{1});
    // The port has to be present before Enter is pressed, or the connection to it could not
    // succeed.
    fx->serialLine->presentPorts.insert("/dev/ttyACM0");
    qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"))->setCurrentIndex(2);
    // The field is two levels down: the outer page is chosen through the widget, the inner one
    // through the model.
    form.get<PageControl>("PageControl3").setActivePage("TabSheet15");
    auto* port = qobject_cast<QComboBox*>(view->widgetFor("ComboBox40"));
    QVERIFY(port->isVisible());
    // An editable QComboBox by default adds the typed text to its list on Enter; the count is kept
    // to show that this one does not.
    const int items = port->count();
    view->activateWindow();
    port->setFocus();
    QTRY_COMPARE(form.focused(), &form.get<ComboBox>("ComboBox40"));
    port->lineEdit()->selectAll();
    QTest::keyClicks(port, "/dev/ttyACM0");
    QCOMPARE(form.get<ComboBox>("ComboBox40").text(), std::string("/dev/ttyACM0"));
    // Twelve characters have been typed and the count is still the one from the supervision.
    QCOMPARE(connects.size(), std::size_t{1});
    QTest::keyClick(port, Qt::Key_Return);
    QCOMPARE(connects, (std::vector<std::string>{"COM4", "/dev/ttyACM0"}));
    QCOMPARE(port->count(), items);
    QCOMPARE(port->currentText(), QStringLiteral("/dev/ttyACM0"));

    // The second round types another port without pressing Enter, so that only the loss of focus
    // can trigger the connection.
    port->lineEdit()->selectAll();
    QTest::keyClicks(port, "COM4");
    QCOMPARE(connects.size(), std::size_t{2});
    auto* portType = view->widgetFor("ComboBox38");
    portType->setFocus();
    QTRY_COMPARE(form.focused(), &form.get<ComboBox>("ComboBox38"));
    QCOMPARE(connects, (std::vector<std::string>{"COM4", "/dev/ttyACM0", "COM4"}));
    const auto& trace = form.get<Memo>("Memo1").lines();
    // One "Connected" line for each of the three connections; the check after it rules out lines
    // that begin with "No ".
    QCOMPARE(std::count(trace.begin(), trace.end(), std::string("Connected")), 3);
    QVERIFY(std::none_of(trace.begin(), trace.end(), [](const std::string& l) { return l.rfind("No ", 0) == 0; }));
  }

  void theWindowColourOfTheSetupShowsAtStartup() {
    // A setup file that says "Fensterfarbe;rot" (its line 112), read by the startup.
    auto lines = text::splitLines(fx->program->settings().setupFileBytes());
    lines[111] = "Fensterfarbe;rot";
    fx->dir.write("Setup/Setup.txt", text::joinCrLf(lines));
    // No window spans the restart: the old one is dropped first, and a new one is made from the
    // form the fixture hands out afterwards.
    view.reset();
    fx->restart();
    fx->program->FormCreate();
    gui::FormView red(fx->form1(), fx->dir.dir());
    QCOMPARE(red.palette().color(QPalette::Window), QColor(255, 0, 0));
    // The palette only names the colour; with this flag set, Qt fills the widget's background with
    // it.
    QVERIFY(red.autoFillBackground());
  }

  // The thermometer is decoded and scaled to its place once per picture:
  // back on a degree it has shown, it shows the very pixmap it made then,
  // at the label's size; a picture file changed on disk is read again.
  void eachThermometerPictureIsDecodedOnceUntilItsFileChanges() {
    saveThermometer(50, Qt::red);
    saveThermometer(51, Qt::red);
    // Runs the event loop after the tick, so a picture that still has to be decoded is in the
    // label when its pixmap is returned.
    const auto showDegree = [&](const char* line) {
      fx->writeTemperatureFile(line);
      fx->program->TemperatureTick();
      QCoreApplication::processEvents();
      return thermometer()->pixmap();
    };
    const QPixmap first50 = showDegree("x;0;50.2\r\n");
    QCOMPARE(first50.size(), thermometer()->size());
    QCOMPARE(shownColour(), Qt::red);
    // Meanwhile the next degrees are decoded while the window is idle.
    QTRY_VERIFY(view->pictures().holds("Graphics/Thermo51.jpg", thermometer()->size()));
    QVERIFY(!view->pictures().holds("Graphics/Thermo49.jpg", thermometer()->size()));  // there is no such file
    const QPixmap first51 = showDegree("x;0;51.0\r\n");
    // Both files are the same red, so the colour could not tell the pictures apart. Equal cache
    // keys mean the same pixmap data, not just the same look.
    QVERIFY(first51.cacheKey() != first50.cacheKey());
    // 49.8 picks the picture for 50, so the nearest degree counts and not the whole part.
    QCOMPARE(showDegree("x;0;49.8\r\n").cacheKey(), first50.cacheKey());
    QCOMPARE(showDegree("x;0;51.3\r\n").cacheKey(), first51.cacheKey());

    fx->form1().setScale(1.5);
    QCOMPARE(showDegree("x;0;50.0\r\n").size(), thermometer()->size());  // made again for the new size

    saveThermometer(50, Qt::blue, QSize(30, 90));  // a different size: a different stamp whatever the clock
    std::filesystem::remove(fx->dir / "Graphics/Thermo51.jpg");
    QVERIFY2(showDegree("x;0;51.0\r\n").isNull(), "a deleted picture shows nothing");
    showDegree("x;0;50.1\r\n");
    QVERIFY2(shownColour() == Qt::blue, "the changed file is read again");
  }

  // The tick switches the heater and must not wait for a JPEG: a picture
  // not decoded yet shows once the window's event loop has run, a kept one
  // within the tick.
  void aNewPictureShowsRightAfterTheTickAKeptOneWithinIt() {
    saveThermometer(40, Qt::red);
    saveThermometer(60, Qt::blue);
    // The key of whatever the label shows before the tick, so that "unchanged" can be checked
    // afterwards.
    const qint64 before = thermometer()->pixmap().cacheKey();
    tickAt(40);
    // The model names the new picture at once, while the label still shows the old one.
    QCOMPARE(fx->form1().get<Image>("Image1").picture(), std::string("Graphics/Thermo40.jpg"));
    QCOMPARE(thermometer()->pixmap().cacheKey(), before);
    QVERIFY(!view->pictures().holds("Graphics/Thermo40.jpg", thermometer()->size()));
    QCoreApplication::processEvents();
    QCOMPARE(shownColour(), Qt::red);
    QCOMPARE(thermometer()->pixmap().size(), thermometer()->size());
    const qint64 red = thermometer()->pixmap().cacheKey();

    // Going to 60 in between makes the return to 40 a real change of picture.
    tickAt(60);
    QCoreApplication::processEvents();
    QCOMPARE(shownColour(), Qt::blue);
    tickAt(40);
    // No processEvents since the tick, so the kept pixmap must have been set within it.
    QCOMPARE(thermometer()->pixmap().cacheKey(), red);
  }

  void theLastOfTwoQuickChangesIsShown_data() {
    QTest::addColumn<int>("keptDegree");  // shown before the two changes; 0 for none
    QTest::addColumn<int>("lastDegree");
    QTest::addColumn<Qt::GlobalColor>("lastColour");
    // Both decodings wait in the event loop; the one for 40 must not end up over the one for 70.
    QTest::newRow("neither picture decoded yet") << 0 << 70 << Qt::green;
    // 60 is kept and can show at once, while 40 still waits and must not replace it later.
    QTest::newRow("the last picture kept") << 60 << 60 << Qt::blue;
  }
  void theLastOfTwoQuickChangesIsShown() {
    QFETCH(int, keptDegree);
    QFETCH(int, lastDegree);
    QFETCH(Qt::GlobalColor, lastColour);
    saveThermometer(40, Qt::red);
    saveThermometer(60, Qt::blue);
    saveThermometer(70, Qt::green);
    // Brings the last picture into the cache; in this row the kept degree is also the last, so its
    // colour is lastColour too.
    if (keptDegree != 0) {
      tickAt(keptDegree);
      QCoreApplication::processEvents();
      QCOMPARE(shownColour(), lastColour);
    }
    tickAt(40);
    // The case needs the picture for 40 to be still undecoded; otherwise no late result could get
    // in the way.
    QVERIFY(!view->pictures().holds("Graphics/Thermo40.jpg", thermometer()->size()));
    tickAt(lastDegree);
    QCoreApplication::processEvents();
    QCOMPARE(shownColour(), lastColour);
  }

  void aWindowGoneBeforeItsPictureIsDecodedLeavesTheOthersShowingIt() {
    saveThermometer(40, Qt::red);
    // A second window on the same form, so one change of picture concerns both.
    auto second = std::make_unique<gui::FormView>(fx->form1(), fx->dir.dir());
    tickAt(40);  // both windows leave the decoding to the event loop
    // The window goes while its decoding is pending; running the events must neither touch it nor
    // skip the remaining one.
    second.reset();
    QCoreApplication::processEvents();
    QCOMPARE(shownColour(), Qt::red);
  }

  void picturesNumberedInARowKnowTheirNeighbours() {
    using gui::PictureCache;
    // The higher neighbour comes first, then the lower one.
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/Thermo50.jpg"),
             (std::vector<std::string>{"Graphics/Thermo51.jpg", "Graphics/Thermo49.jpg"}));
    // There is no neighbour below 0, so one name is left.
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/Thermo0.jpg"), (std::vector<std::string>{"Graphics/Thermo1.jpg"}));
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/Heizung-Ein.bmp"), std::vector<std::string>{});
    // A number counts only if it stands right before an extension.
    QCOMPARE(PictureCache::numberedNeighbours("Graphics/noextension5"), std::vector<std::string>{});
  }

  void theWindowScaleScalesEverything() {
    fx->form1().setScale(1.5);
    QCOMPARE(view->size(), QSize(1466, 948));  // 977 × 1.5 rounded half to even, 632 × 1.5
    // Position and size are scaled alike: the height is 454 × 1.5 = 681, the width 177 × 1.5 =
    // 265.5, rounded to 266.
    QCOMPARE(view->widgetFor("Image1")->geometry(), QRect(1188, 30, 266, 681));
  }

  // Works both ways: the model moves the window, and a window moved by the user writes its place
  // back. Qt's move and frameGeometry both include the frame, so the numbers match without
  // correction.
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
      // False refuses the close, so the window must still be visible below.
      return false;
    };
    view->close();
    QVERIFY(asked);
    QVERIFY(view->isVisible());
  }

 private:
  // A thermometer picture in one plain colour, in the program folder.
  void saveThermometer(int degree, Qt::GlobalColor colour, QSize size = QSize(20, 100)) {
    // Does nothing when the folder is already there, so repeated calls are fine.
    std::filesystem::create_directories(fx->dir / "Graphics");
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const auto path = fx->dir / ("Graphics/Thermo" + std::to_string(degree) + ".jpg");
    // A failing QVERIFY in a helper marks the test as failed but returns only from the helper, not
    // from the calling test.
    QVERIFY(image.save(QString::fromStdString(path.string()), "JPG"));
  }
  // The sensor reads `degree` and the tick takes it; the event loop does not run.
  // Through the slider: a jump of many degrees from the file is refused.
  void tickAt(int degree) {
    // The button toggles the simulation, so it is clicked only while that is off; a second click
    // would end it.
    if (!fx->program->temperature().simulationOn()) fx->form1().get<Button>("Button20").click();
    // The slider runs downwards in tenths of a degree: 40 gives 1000 - 400 - 2 = 598, which is
    // 40.2. The two extra tenths keep the reading just above the whole degree, which still picks
    // picture 40.
    fx->form1().get<TrackBar>("TrackBar1").setPosition(1000 - degree * 10 - 2);
    fx->program->TemperatureTick();
  }
  QLabel* thermometer() const { return qobject_cast<QLabel*>(view->widgetFor("Image1")); }
  // The plain colour that the thermometer shows (JPEG shifts it a little):
  // transparent for no picture, gray for any other colour.
  Qt::GlobalColor shownColour() const {
    const QPixmap pixmap = thermometer()->pixmap();
    if (pixmap.isNull()) return Qt::transparent;
    const QColor shown = pixmap.toImage().pixelColor(5, 5);
    for (const Qt::GlobalColor plain : {Qt::red, Qt::green, Qt::blue}) {
      const QColor c(plain);
      // The distance is the sum of the three channel differences. Two of the plain colours are 510
      // apart, so with a limit of 90 at most one can match.
      if (std::abs(shown.red() - c.red()) + std::abs(shown.green() - c.green()) + std::abs(shown.blue() - c.blue()) < 90) {
        return plain;
      }
    }
    return Qt::gray;
  }

  // Members are destroyed in reverse order, so declared this way the view also goes first without
  // cleanup.
  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;
};

// Supplies main with a QApplication; the moc file is included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(FormViewTest)
#include "FormViewTest.moc"
