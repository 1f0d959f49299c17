/*
 * Checks that the Qt window mirrors the form and passes user actions back to it. The view is built
 * on a form that has not started yet, so everything the start changes must reach the widgets
 * through updates. Widgets are looked up by object name, and the tests trigger signals and events
 * directly, without a user or a running event loop. The form stays the owner of the state: the
 * tests act on one side and read the result on the other.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "BridgeTestSupport.h"
#include "HIDtestFormView.h"

namespace fuehlwerk::testing {
namespace {

class HIDtestFormViewTest : public BridgeFormTest {
 protected:
  void SetUp() override {
    BridgeFormTest::SetUp();
    hid.devices = {{"AVR Temp Sensor"}};
    // The view comes first, so the device list printed by FormCreate has to reach a window that
    // already exists.
    view = std::make_unique<HIDtestFormView>(form());
    form().FormCreate();
  }
  // The view works on the fixture's form, so it is destroyed while that form still exists.
  void TearDown() override { view.reset(); }

  // Finds a widget by type and object name. A failed lookup is recorded with the name, which tells
  // a renamed control from a wrong value.
  template <typename W>
  W* control(const char* name) const {
    W* widget = view->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // Labels are compared by their texts, so the tests do not depend on object names for them.
  QStringList labelTexts() const {
    QStringList texts;
    for (const QLabel* l : view->findChildren<QLabel*>()) texts.append(l->text());
    return texts;
  }

  std::unique_ptr<HIDtestFormView> view;
};

TEST_F(HIDtestFormViewTest, ShowsTheFormsCaptionsAndTexts) {
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Fuehlwerk"));
  EXPECT_EQ(view->size(), QSize(321, 375));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(view->minimumSize(), view->maximumSize());
  EXPECT_EQ(control<QPushButton>("Button1")->text(), QStringLiteral("Speichern"));
  EXPECT_EQ(control<QPushButton>("Button2")->text(), QStringLiteral("Starten"));
  EXPECT_FALSE(control<QPushButton>("Button2")->isEnabled());
  EXPECT_EQ(control<QPushButton>("Button3")->text(), QStringLiteral("Stoppen"));
  EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Sensor 1"));
  EXPECT_EQ(control<QComboBox>("ComboBox1")->count(), 4);
  EXPECT_EQ(control<QLineEdit>("Edit5")->text(), defaultTemperatureFile());
  EXPECT_EQ(control<QLineEdit>("Edit3")->text(), QStringLiteral("0.0"));
  const QStringList labels = labelTexts();
  for (const char* text : {"Sensor 1:", "Sensor 2:", "Sensor 3:", "Sensor 4:", "Temperatur-Log-Datei:", "Device output:"}) {
    EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
  }
  // One unit label for each of the four temperature fields.
  EXPECT_EQ(labels.count(QStringLiteral("°C")), 4);
  QPlainTextEdit* output = control<QPlainTextEdit>("InputWindow");
  EXPECT_EQ(output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  const QFontMetrics metrics(output->font());
  // Four narrow and four wide letters take the same width only in a fixed-pitch font, which the
  // aligned colons of the device blocks need. The family name in the message shows which font was
  // really chosen.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")))
      << QFontInfo(output->font()).family().toStdString();
}

TEST_F(HIDtestFormViewTest, FollowsTheFormAndHandsUserActionsToIt) {
  QPlainTextEdit* output = control<QPlainTextEdit>("InputWindow");
  // The start wrote these lines after the view was built, so the match proves that the view
  // followed along.
  EXPECT_EQ(output->toPlainText(), form().InputWindow().lines.join(u'\n'));

  hid.send(sensorReport(4, 4, 0x7B, 0x02));
  EXPECT_EQ(control<QLineEdit>("Edit4")->text(), QStringLiteral("63.5"));
  EXPECT_TRUE(output->toPlainText().endsWith(QStringLiteral("\nSensor 4/4 - 63.5 °C")));

  // The click travels from the widget to the form, and the changed enabled states travel back to
  // both buttons.
  control<QPushButton>("Button3")->click();
  EXPECT_FALSE(form().Timer1().enabled);
  EXPECT_TRUE(control<QPushButton>("Button2")->isEnabled());
  EXPECT_FALSE(control<QPushButton>("Button3")->isEnabled());

  QComboBox* combo = control<QComboBox>("ComboBox1");
  // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
  // emits it itself.
  emit combo->activated(3);
  EXPECT_EQ(form().ComboBox1().itemIndex, 3);
}

TEST_F(HIDtestFormViewTest, LeavingEdit5AppliesItsRuleButSwitchingWindowsDoesNot) {
  QLineEdit* edit5 = control<QLineEdit>("Edit5");
  edit5->setText(inFolder(QStringLiteral("missing.txt")));
  // setText does not emit textEdited, so the signal is sent by hand to tell the form about the
  // typed path.
  emit edit5->textEdited(edit5->text());

  // Losing focus because another window became active is not leaving the field. The user may be
  // off to look up the path, so the unfinished text must stay.
  QFocusEvent toOtherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(edit5, &toOtherWindow);
  EXPECT_EQ(form().Edit5().text, inFolder(QStringLiteral("missing.txt")));

  // Now the focus moves within the window. The missing file is replaced by the fallback, and the
  // field has to show the new path as well.
  QFocusEvent toButton(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(edit5, &toButton);
  EXPECT_EQ(form().Edit5().text, programDir() + "log.txt");
  EXPECT_EQ(edit5->text(), programDir() + "log.txt");
}

TEST_F(HIDtestFormViewTest, TimersRunAsTheFormSays) {
  QList<QTimer*> timers = view->findChildren<QTimer*>();
  ASSERT_EQ(timers.size(), 2);
  // The two timers are told apart by their intervals, 5000 ms for writing and 20 ms for moving the
  // window.
  const auto timerWithInterval = [&](int ms) -> QTimer* {
    for (QTimer* t : timers) if (t->interval() == ms) return t;
    return nullptr;
  };
  QTimer* timer1 = timerWithInterval(5000);
  QTimer* appMover = timerWithInterval(20);
  ASSERT_TRUE(timer1 && appMover);
  EXPECT_TRUE(timer1->isActive());
  EXPECT_TRUE(appMover->isActive());

  // Called on the form and not through the button, so the running QTimer must follow the form's
  // flag.
  form().Button3Click();
  EXPECT_FALSE(timer1->isActive());
  // One tick moves the window to 30, 30 and switches its own timer off.
  form().AppMoverTimer();
  EXPECT_FALSE(appMover->isActive());
  EXPECT_EQ(view->pos(), QPoint(30, 30));
}

}  // namespace
}  // namespace fuehlwerk::testing
