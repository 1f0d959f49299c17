// The page "Basisparameter" as each temperature source shows it: the groups
// of the source stand clear of every other control shown, and the DS18B20
// group's texts show whole, at the window scales 1.0 and 1.5.
#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QtTest>

#include "fakes/ProgramFixture.h"
#include "gui/FormView.h"
#include "links/W1SensorSetup.h"

using namespace treberon;

namespace {

const char* kSheet = "TabSheet6";

// Chooses an item of a list by its text, as the brewer does.
void choose(Form& form, const char* list, const std::string& item) {
  // The index is the distance from the list's start to the match. A text that is not in the list
  // gives items.size(), one past the last item, and nothing here reports it; the first test
  // therefore compares the box's text after choosing.
  ComboBox& box = form.get<ComboBox>(list);
  const auto& items = box.items();
  box.select(static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin()));
}

// The size the text takes when nothing limits it. The rectangle is far larger than any label and
// no word wrap is asked for, so lines break only where the text itself breaks them.
QSize labelNeed(const QLabel* label) {
  return QFontMetrics(label->font())
      .boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, label->text())
      .size();
}

}  // namespace

// Each run builds its own fixture and view, so no choice or sensor file carries over from one
// scale to the next. The scale is set before the view is built, and all sizes are then read from
// the real widgets.
class SensorSettingsPageTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds the rows by this name, the test's own with _data added, so the two must be
  // renamed together.
  void theShownControlsOfEachSourceStandClear_data() { scales(); }
  void theShownControlsOfEachSourceStandClear() {
    QFETCH(double, scale);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    Form& form = fx.form1();
    form.setScale(scale);
    gui::FormView view(form, fx.dir.dir());
    // One program goes through all three sources, so the groups of the source before must also
    // disappear again.
    for (const char* source : {"Textdatei", "DIGITEMP", "ARDUINO"}) {
      choose(form, "ComboBox39", source);
      QCOMPARE(form.get<ComboBox>("ComboBox39").text(), std::string(source));
      std::vector<Control*> shown;
      for (Control* c : form.childrenOf(kSheet)) {
        if (c->visible()) shown.push_back(c);
      }
      // Starting j at i + 1 compares each pair once: four controls give six pairs. Geometry is
      // relative to the parent widget, so the comparison needs widgets of one parent; edges that
      // touch without sharing a pixel pass.
      for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          const QRect a = view.widgetFor(shown[i]->name())->geometry();
          const QRect b = view.widgetFor(shown[j]->name())->geometry();
          QVERIFY2(!a.intersects(b), qPrintable(QStringLiteral("%1: %2 covers %3")
                                                    .arg(QLatin1String(source), QString::fromStdString(shown[i]->name()),
                                                         QString::fromStdString(shown[j]->name()))));
        }
      }
      // ARDUINO matches neither name, so all three groups must be hidden for it.
      const bool textFile = std::string(source) == "Textdatei";
      QCOMPARE(form.get<GroupBox>("GroupBoxW1").visible(), textFile);
      QCOMPARE(form.get<GroupBox>("GroupBox20").visible(), textFile);
      QCOMPARE(form.get<GroupBox>("GroupBox21").visible(), std::string(source) == "DIGITEMP");
    }
  }

  void theDS18B20TextsShowWhole_data() { scales(); }
  void theDS18B20TextsShowWhole() {
    QFETCH(double, scale);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    Form& form = fx.form1();
    form.setScale(scale);
    gui::FormView view(form, fx.dir.dir());
    auto* label = qobject_cast<QLabel*>(view.widgetFor("LabelW1State"));
    auto* list = qobject_cast<QComboBox*>(view.widgetFor("ComboBoxW1Sensor"));
    QVERIFY(label != nullptr && list != nullptr);
    // Measures the label anew at each call, so it follows the text through the three states below.
    const auto fits = [&] {
      const QSize need = labelNeed(label);
      return need.width() <= label->contentsRect().width() && need.height() <= label->contentsRect().height();
    };
    QVERIFY2(fits(), qPrintable(label->text() + QStringLiteral(" needs %1, has %2").arg(labelNeed(label).width()).arg(label->contentsRect().width())));  // searching
    // The sensor files are written only after this answer, so the first search ends with none
    // found.
    fx.w1.answer();
    QVERIFY2(fits(), qPrintable(label->text() + QStringLiteral(" needs %1, has %2").arg(labelNeed(label).width()).arg(label->contentsRect().width())));  // none found: what to check
    QCOMPARE(label->text(), QString::fromUtf8(W1SensorSetup::kNoneFound));
    // Three sensors, the one used refused: the longest text the group shows.
    fx.dir.write("w1/28-0316a2795dff/w1_slave",
                 "00 00 00 00 00 00 00 00 00 : crc=00 YES\n00 00 00 00 00 00 00 00 00 t=0\n");
    fx.dir.write("w1/28-0316a2795e00/w1_slave",
                 "5e ff 4b 46 7f ff 02 10 d8 : crc=d8 YES\n5e ff 4b 46 7f ff 02 10 d8 t=-10125\n");
    fx.dir.write("w1/28-0316a2795e01/w1_slave",
                 "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=100000\n");
    form.get<Button>("ButtonW1Search").click();
    fx.w1.answer();
    QVERIFY2(fits(), qPrintable(label->text() + QStringLiteral(" needs %1, has %2").arg(labelNeed(label).width()).arg(label->contentsRect().width())));
    // Shows that the text just measured was the one for the refused sensor, not a shorter one.
    QVERIFY(label->text().contains(QStringLiteral("nur Nullen")));
    QStyleOptionComboBox opt;
    opt.initFrom(list);
    opt.rect = list->rect();
    // The part of the box left for text, without the arrow; measuring against the whole width
    // would let long entries run under it.
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i) {
      QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)) <= field.width() - 2,
               qPrintable(list->itemText(i)));
    }
  }

 private:
  // The column's name and type must match the QFETCH in both tests.
  static void scales() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.5") << 1.5;
  }
};

QTEST_MAIN(SensorSettingsPageTest)
#include "SensorSettingsPageTest.moc"
