// The dialogs by keyboard: Enter is OK, Escape is Abbrechen, Enter on a
// button presses that button, Tab goes through the controls as they are
// laid out (read-only fields left out), F1 shows "Hilfe"; the date and time
// of "Timer-Steuerung" are picked, not typed.
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <map>
#include <string>
#include <vector>

#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"

using namespace treberon;

// The tests show a form in a FormView, send real key events to its widgets and then check the
// model, the counted presses or the widget that has the focus.
class DialogKeysTest : public QObject {
  Q_OBJECT

  Form& dialog(const QString& name) {
    if (name == QStringLiteral("Form2")) return fx->program->form2();
    if (name == QStringLiteral("Form3")) return fx->program->form3();
    // Any name other than Form2 and Form3 gives Form4.
    return fx->program->form4();
  }

  // Counts the presses of the dialog's buttons instead of their handlers.
  void countPresses(Form& form) {
    for (const auto& c : form.controls()) {
      if (c->kind() != ControlKind::BitBtn && c->kind() != ControlKind::Button) continue;
      const std::string name = c->name();
      // Takes the place of the program's handler, so a press is only counted and does not do its
      // work. The name is captured by value because it ends with the loop pass. An entry appears
      // in the map only at a first press, so an empty map means that no button was pressed.
      c->onClick = [this, name] { ++pressed[name]; };
    }
  }

  std::unique_ptr<gui::FormView> shown(Form& form) {
    auto view = std::make_unique<gui::FormView>(form, fx->dir.dir());
    view->show();
    view->activateWindow();
    // The focus and the keys sent to it depend on an active window. If it does not become active
    // the result is null, which every caller checks before going on.
    if (!QTest::qWaitForWindowActive(view.get())) return nullptr;
    return view;
  }

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    fx->program->FormCreate();
    // The test object is the same for all rows, so the counts of the last row must go.
    pressed.clear();
  }
  void cleanup() { fx.reset(); }

  void enterIsOkAndEscapeIsAbbrechen_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusOn");  // empty: what the window gives the focus
    QTest::addColumn<QString>("pressedButton");
    // "Multistart" opens with the focus on the first "Hinzufügen".
    for (const char* form : {"Form2", "Form3", "Form4"}) {
      // Enter on a focused button presses that button. Form3 opens with the focus on Button1, so
      // there Enter does not reach OK, while Escape gives BitBtn2 in all three forms.
      const char* first = QByteArray(form) == "Form3" ? "Button1" : "BitBtn1";
      QTest::addRow("%s Enter", form) << form << int(Qt::Key_Return) << "" << first;
      QTest::addRow("%s keypad Enter", form) << form << int(Qt::Key_Enter) << "" << first;
      QTest::addRow("%s Escape", form) << form << int(Qt::Key_Escape) << "" << "BitBtn2";
      QTest::addRow("%s Enter on Abbrechen", form) << form << int(Qt::Key_Return) << "BitBtn2" << "BitBtn2";
    }
    // Neither field is a button, so Enter goes on to OK; the date picker must not keep the key to
    // itself.
    QTest::addRow("Form2 Enter in the lead time") << "Form2" << int(Qt::Key_Return) << "Edit2" << "BitBtn1";
    QTest::addRow("Form2 Enter in the date") << "Form2" << int(Qt::Key_Return) << "DateTimePicker1" << "BitBtn1";
    QTest::addRow("Form3 Enter on Hinzufügen") << "Form3" << int(Qt::Key_Return) << "Button4" << "Button4";
  }
  void enterIsOkAndEscapeIsAbbrechen() {
    QFETCH(QString, form);
    QFETCH(int, key);
    QFETCH(QString, focusOn);
    QFETCH(QString, pressedButton);
    Form& model = dialog(form);
    // Must come before the key is sent, or the program's own handlers would run.
    countPresses(model);
    const auto view = shown(model);
    QVERIFY(view != nullptr);
    // With no name given, the test takes the widget that the window itself focused on opening,
    // which is part of what these rows check.
    QWidget* target = focusOn.isEmpty() ? QApplication::focusWidget() : view->widgetFor(focusOn.toStdString());
    QVERIFY(target != nullptr);
    target->setFocus();
    // A real keypad Enter carries the keypad modifier, so the event is built with it too.
    QTest::keyClick(target, static_cast<Qt::Key>(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Comparing the whole map asks for exactly one press of the expected button and none of any
    // other.
    QCOMPARE(pressed, (std::map<std::string, int>{{pressedButton.toStdString(), 1}}));
  }

  void aDisabledOkIsNotPressed() {
    Form& model = fx->program->form2();
    countPresses(model);
    model.get<BitBtn>("BitBtn1").setEnabled(false);
    const auto view = shown(model);
    QVERIFY(view != nullptr);
    // The same key in the same field presses BitBtn1 while that is enabled, as the lead time row
    // shows. Here no other button may step in for it either.
    QTest::keyClick(view->widgetFor("Edit2"), Qt::Key_Return);
    QVERIFY(pressed.empty());
  }

  // The expected order is that of the layout, not of the numbers in the names: Button4 comes
  // before Button3, and Button8 before Button7.
  void tabFollowsTheLayout_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order");
    // "Multistart": the slots are read-only; each row's buttons, row by row.
    QTest::addRow("Multistart") << "Form3"
                                << QStringList{"Button1", "Button2", "Button4", "Button3", "Button5", "Button6",
                                               "Button8", "Button7", "Button10", "Button9", "BitBtn1", "BitBtn2"};
  }
  void tabFollowsTheLayout() {
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    const auto view = shown(dialog(form));
    QVERIFY(view != nullptr);
    view->widgetFor(order.front().toStdString())->setFocus();
    QStringList seen{order.front()};
    // The first control is focused by hand, so twelve names take eleven Tab presses.
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // The focus may sit on an inner part of a control. The loop climbs the parents until it
      // meets a widget that the view knows by its name.
      QWidget* w = QApplication::focusWidget();
      while (w != nullptr && view->widgetFor(w->objectName().toStdString()) != w) w = w->parentWidget();
      // A "?" stands for a focus outside the form's controls, so a failed comparison shows at
      // which step the order broke.
      seen << (w != nullptr ? w->objectName() : QStringLiteral("?"));
    }
    QCOMPARE(seen, order);
  }

  void theMainWindowsTabSkipsTheReadOnlyFields() {
    std::unique_ptr<gui::FormView> view;
    QVERIFY(testing::showMainWindow(*fx, view));
    int readOnlyFields = 0;
    for (const auto& c : fx->form1().controls()) {
      const auto* edit = dynamic_cast<const Edit*>(c.get());
      auto* field = qobject_cast<QLineEdit*>(view->widgetFor(c->name()));
      // Passes over controls that are no Edit, are not shown by a line edit or can be typed into.
      if (edit == nullptr || field == nullptr || !edit->readOnly()) continue;
      ++readOnlyFields;
      QVERIFY2((field->focusPolicy() & Qt::TabFocus) == 0, c->name().c_str());
    }
    // Without this count the test would also pass if the loop had found no read-only field at all.
    QVERIFY(readOnlyFields > 0);
  }

  void f1ShowsTheHelpPage() {
    std::unique_ptr<gui::FormView> view;
    QVERIFY(testing::showMainWindow(*fx, view));
    view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    auto& pages = fx->form1().get<PageControl>("PageControl1");
    QCOMPARE(pages.activePage(), std::string("TabSheet1"));
    // The key goes to a button on the page, not to the window, so F1 must work from wherever the
    // focus is.
    QTest::keyClick(view->widgetFor("BitBtn1"), Qt::Key_F1);
    QCOMPARE(pages.activePage(), std::string("TabSheet3"));
    // The lines above checked the model; these check that the tab widget on the screen followed
    // it.
    auto* tabs = qobject_cast<QTabWidget*>(view->widgetFor("PageControl1"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Hilfe"));
  }

  void theDateAndTimeArePicked() {
    Form& model = fx->program->form2();
    const auto view = shown(model);
    QVERIFY(view != nullptr);
    auto* date = qobject_cast<QDateEdit*>(view->widgetFor("DateTimePicker1"));
    auto* time = qobject_cast<QTimeEdit*>(view->widgetFor("DateTimePicker2"));
    QVERIFY(date != nullptr);
    QVERIFY(time != nullptr);
    QVERIFY(date->calendarPopup());
    QCOMPARE(model.find("DateTimePicker1")->kind(), ControlKind::DateTimePicker);

    // First from the model to the picker, then further down from the picker to the model.
    model.find("DateTimePicker1")->setText("24.12.2026");
    model.find("DateTimePicker2")->setText("06:30:15");
    QCOMPARE(date->date(), QDate(2026, 12, 24));
    QCOMPARE(time->time(), QTime(6, 30, 15));
    model.find("DateTimePicker1")->setText("morgen");
    QCOMPARE(date->date(), QDate(2026, 12, 24));  // no date: the picker keeps its own

    date->setDate(QDate(2027, 1, 3));
    // The text written back has leading zeros: 3 January 2027 becomes "03.01.2027".
    QCOMPARE(model.find("DateTimePicker1")->text(), std::string("03.01.2027"));
    time->setTime(QTime(23, 5, 0));
    QCOMPARE(model.find("DateTimePicker2")->text(), std::string("23:05:00"));
  }

 private:
  // Must outlive every view built on its forms. The views are locals of the tests, so they are
  // gone before cleanup() resets it.
  std::unique_ptr<fakes::ProgramFixture> fx;
  std::map<std::string, int> pressed;
};

QTEST_MAIN(DialogKeysTest)
#include "DialogKeysTest.moc"
