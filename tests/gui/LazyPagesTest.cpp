// The pages of a window get their widgets when first shown, and then show
// what the model holds, changes made meanwhile included.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>
#include <qcustomplot.h>

#include <memory>
#include <string>
#include <vector>

#include "MainWindowUnderTest.h"
#include "core/Controls.h"
#include "fakes/ProgramFixture.h"
#include "gui/ChartMouse.h"
#include "gui/FormView.h"
#include "gui/FormViewOnDemand.h"

using namespace treberon;

// Checks that a page's widgets come into being when the page is shown or one of its controls is
// looked up, and that they then match the model. Changes made to the model beforehand must show in
// the new widgets, and later ones must follow as usual. Because a lookup through the view builds
// the page, the tests first ask with exists, which searches the widget tree only. Focus, tab
// order, chart mouse and a dialog made on demand are checked against the same late building.
class LazyPagesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;

  Form& form() { return fx->form1(); }
  // Goes through widgetFor, so asking for a page control on an unbuilt page builds that page.
  QTabWidget* tabs(const char* name) { return qobject_cast<QTabWidget*>(view->widgetFor(name)); }
  // Whether a widget of that name exists at all, without asking the view.
  bool exists(const char* name) { return view->findChild<QWidget*>(QString::fromLatin1(name)) != nullptr; }

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    QVERIFY(testing::showMainWindow(*fx, view));
  }
  // The view refers to the fixture's form, hence this order.
  void cleanup() {
    view.reset();
    fx.reset();
  }

  void onlyTheCurrentPagesHaveWidgetsAtStart() {
    struct Case {
      const char* control;
      bool built;
    };
    const std::vector<Case> cases = {
        {"PageControl1", true}, {"TabSheet2", true},   // a sheet is there for its tab
        {"Panel2", true},       {"ChartBrew", true},   // "Brauprozess"
        {"Chart1", false},      {"Chart5", false},     // "Log Auswertung"
        {"PageControl2", false}, {"Edit93", false},    // "Einstellungen"
        {"Memo1", false},                              // "Arduino", hidden
        {"WebBrowser1", false},                        // "Hilfe"
    };
    for (const Case& c : cases) {
      // The view's own answer and the widget tree are compared with the same expectation, so
      // neither can drift from the other.
      QVERIFY2(view->isBuilt(c.control) == c.built, c.control);
      QVERIFY2(exists(c.control) == c.built, c.control);
    }
    // The one plot is ChartBrew on the first page; the log charts do not exist yet.
    QCOMPARE(view->findChildren<QCustomPlot*>().size(), 1);
  }

  void showingAPageBuildsItAndOnlyTheCurrentPagesOfItsPageControls() {
    // setCurrentIndex emits the same signal as a click on the tab, so the page is built on the way
    // a user takes.
    tabs("PageControl1")->setCurrentIndex(2);  // as the brewer clicks "Einstellungen"
    struct Case {
      const char* control;
      bool built;
    };
    const std::vector<Case> cases = {
        {"PageControl2", true}, {"Edit93", true},  {"CheckBox38", true},  // "Basisparameter", in a group box
        {"PageControl3", true}, {"Edit95", false},                        // "Optik" is behind
        {"CheckBox42", false},  {"Chart1", false}, {"WebBrowser1", false},
    };
    for (const Case& c : cases) QVERIFY2(exists(c.control) == c.built, c.control);
    // The lookup comes after the loop above, since it would itself build the page and spoil the
    // check.
    QVERIFY(view->widgetFor("Edit93")->isVisible());
    // This time the change starts in the model: it must build the page and also turn the tab
    // widget to index 1.
    form().get<PageControl>("PageControl2").setActivePage("TabSheet7");  // the program shows "Optik"
    QVERIFY(exists("Edit95"));
    QVERIFY(view->widgetFor("Edit95")->isVisible());
    QCOMPARE(tabs("PageControl2")->currentIndex(), 1);
  }

  void aLookupBuildsThePageOfTheControlAndThePagesAroundIt() {
    QWidget* field = view->widgetFor("CheckBox42");  // "Rührwerkparameter" in "Einstellungen"
    QVERIFY(field != nullptr);
    QVERIFY(exists("PageControl2"));
    QVERIFY(exists("ComboBox45"));  // its page is built as a whole
    QVERIFY(!exists("Edit95"));     // a page beside it is not
    QVERIFY(!field->isVisible());   // and nothing else changes on screen
    // Building a page is not showing it: the outer tab stays at 0 and the inner page control keeps
    // its active sheet.
    QCOMPARE(tabs("PageControl1")->currentIndex(), 0);
    QCOMPARE(form().get<PageControl>("PageControl2").activePage(), std::string("TabSheet6"));
    // An unknown name gives null and is no error.
    QVERIFY(view->widgetFor("NoSuchControl") == nullptr);
  }

  void aPageBuiltLateShowsTheModelsStateWithTheChangesMadeMeanwhile() {
    // The scale is set before the page exists, so its widgets have to be created at the scaled
    // size.
    form().setScale(1.25);
    form().get<Edit>("Edit95").setText("1.25");
    form().get<ComboBox>("ComboBox54").setItems({"grau", "weiß"});
    form().get<ComboBox>("ComboBox54").setItemIndex(1);
    form().get<CheckBox>("CheckBox42").setChecked(true);
    form().get<CheckBox>("CheckBox43").setEnabled(false);
    form().get<Label>("Label148").setVisible(false);
    form().get<Edit>("Edit95").setColor(0x00FF00);
    FontStyle bold;
    bold.bold = true;
    bold.hasColor = true;
    // Colours are 0xRRGGBB, as the blue expected below shows. Green alone reads the same from both
    // ends and could not reveal swapped red and blue.
    bold.color = 0x0000C0;
    form().get<Label>("Label146").setFont(bold);
    form().get<Memo>("Memo1").addLine("erste Zeile");
    form().get<Memo>("Memo1").addLine("zweite Zeile");
    // Setting model values must not build anything; otherwise the checks below would only test
    // ordinary following.
    QVERIFY(!exists("Edit95"));
    QVERIFY(!exists("Memo1"));

    auto* scaleField = qobject_cast<QLineEdit*>(view->widgetFor("Edit95"));
    QCOMPARE(scaleField->text(), QStringLiteral("1.25"));
    QCOMPARE(scaleField->palette().color(QPalette::Base), QColor(0x00, 0xFF, 0x00));
    const Rect& g = form().get<Edit>("Edit95").geometry();
    // The model keeps the unscaled geometry; the scale is applied to the widget alone.
    QCOMPARE(scaleField->geometry().width(), qRound(g.width * 1.25));
    QCOMPARE(scaleField->geometry().left(), qRound(g.left * 1.25));
    auto* colour = qobject_cast<QComboBox*>(view->widgetFor("ComboBox54"));
    QCOMPARE(colour->count(), 2);
    QCOMPARE(colour->currentIndex(), 1);
    QCOMPARE(colour->currentText(), QStringLiteral("weiß"));
    auto* title = qobject_cast<QLabel*>(view->widgetFor("Label146"));
    QVERIFY(title->font().bold());
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xC0));
    QCOMPARE(title->text(), QStringLiteral("Fensterskalierung:"));
    QVERIFY(qobject_cast<QCheckBox*>(view->widgetFor("CheckBox42"))->isChecked());
    QVERIFY(!view->widgetFor("CheckBox43")->isEnabled());
    // A neighbour on the same page that was left alone, so the disabled state belongs to the one
    // control.
    QVERIFY(view->widgetFor("CheckBox42")->isEnabled());
    // isHidden asks for the widget's own state. On a page behind, isVisible is false for each
    // widget and would prove nothing.
    QVERIFY(view->widgetFor("Label148")->isHidden());
    QVERIFY(!view->widgetFor("Label149")->isHidden());
    auto* memo = qobject_cast<QPlainTextEdit*>(view->widgetFor("Memo1"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("erste Zeile\nzweite Zeile"));
    // Built, the page follows the model as every other.
    form().get<Edit>("Edit95").setText("1.5");
    QCOMPARE(scaleField->text(), QStringLiteral("1.5"));
    form().get<Memo>("Memo1").addLine("dritte Zeile");
    // The tab at index 3 is hidden at the start, so it has to be made visible before it can be
    // selected.
    tabs("PageControl1")->setTabVisible(3, true);
    tabs("PageControl1")->setCurrentIndex(3);
    // Polled, because the added line need not be in the widget at once.
    QTRY_COMPARE(memo->toPlainText(), QStringLiteral("erste Zeile\nzweite Zeile\ndritte Zeile"));
  }

  void theFocusGivenToAControlOnAnUnbuiltPageReachesItsWidget() {
    tabs("PageControl1")->setCurrentIndex(2);
    view->activateWindow();
    QVERIFY(!exists("Edit95"));
    // The sheet is made active first, since the focus can only go to a widget on a page that is
    // shown.
    form().get<PageControl>("PageControl2").setActivePage("TabSheet7");
    form().setFocus(&form().get<Edit>("Edit95"));
    QTRY_VERIFY(view->widgetFor("Edit95")->hasFocus());
  }

  // Tab order in Qt follows the order of creation unless it is set, so widgets made late could end
  // up in the wrong place; the model's next field must come next.
  void theTabKeyRunsThroughTheFieldsOfAPageBuiltLate() {
    tabs("PageControl1")->setCurrentIndex(2);
    form().get<PageControl>("PageControl2").setActivePage("TabSheet7");
    view->activateWindow();
    auto* scaleField = view->widgetFor("Edit95");
    scaleField->setFocus();
    QTRY_VERIFY(scaleField->hasFocus());
    QTest::keyClick(scaleField, Qt::Key_Tab);
    QTRY_VERIFY(view->widgetFor("ComboBox54")->hasFocus());
  }

  void theChartMouseTakesTheChartsWhenTheirPageIsBuilt() {
    auto* mouse = gui::attachChartMouse(*view, {"Chart1", "Chart2", "Chart3", "Chart4", "Chart5"});
    QVERIFY(mouse != nullptr);
    QVERIFY(!exists("Chart1"));  // attaching builds nothing
    // Gives the unbuilt chart a range of known extent, so that zooming has something to shrink.
    form().get<Chart>("Chart1").setBottomRange(0, 3600);
    tabs("PageControl1")->setCurrentIndex(1);
    auto* plot = qobject_cast<QCustomPlot*>(view->widgetFor("Chart1"));
    QVERIFY(plot != nullptr);
    // Mouse tracking on the new plot is the sign that the chart mouse has taken it over.
    QVERIFY(plot->hasMouseTracking());
    const double before = plot->xAxis->range().size();
    QVERIFY(before > 0);
    const QPointF at(plot->width() / 2.0, plot->height() / 2.0);
    // One notch of a usual wheel is 120, and a positive value means turned away from the user,
    // which zooms in here.
    QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the range can be compared on the next line.
    QCoreApplication::sendEvent(plot, &wheel);
    QVERIFY(plot->xAxis->range().size() < before);
    // The charts move together: the last one follows the first.
    auto* last = qobject_cast<QCustomPlot*>(view->widgetFor("Chart5"));
    QCOMPARE(last->xAxis->range().size(), plot->xAxis->range().size());
  }

  void aDialogIsRenderedWhenTheModelFirstShowsIt() {
    Form& timer = fx->program->form2();
    bool setUp = false;
    // The callback gets the view when it is made, before it is shown. Qt applies a change of
    // modality only at the next show, so this is the moment to set it.
    gui::FormViewOnDemand dialog(timer, fx->dir.dir(), view.get(), [&setUp](gui::FormView& made) {
      setUp = true;
      made.setWindowModality(Qt::ApplicationModal);
    });
    QVERIFY(dialog.view() == nullptr);
    // A changed caption alone does not render the dialog; it is kept in the model and appears as
    // the title later.
    timer.setCaption("Timer-Steuerung (geändert)");
    QVERIFY(dialog.view() == nullptr);
    timer.setVisible(true);
    QVERIFY(dialog.view() != nullptr);
    QVERIFY(setUp);
    QVERIFY(QTest::qWaitForWindowExposed(dialog.view()));
    QCOMPARE(dialog.view()->windowTitle(), QStringLiteral("Timer-Steuerung (geändert)"));
    QCOMPARE(dialog.view()->windowModality(), Qt::ApplicationModal);
    timer.setVisible(false);
    // Hiding keeps the view, so the next show needs no new one.
    QVERIFY(!dialog.view()->isVisible());
    timer.setVisible(true);
    QVERIFY(dialog.view()->isVisible());
  }
};

QTEST_MAIN(LazyPagesTest)
#include "LazyPagesTest.moc"
