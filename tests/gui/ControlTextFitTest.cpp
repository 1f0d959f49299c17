// Every caption and list item of every window shows whole in its control,
// at the window scale 1.0 and 1.5 and with the fonts the machine has, and no
// two shown controls of a page cover each other.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "fakes/ProgramFixture.h"
#include "home/InstallFolderNames.h"
#include "gui/FormView.h"

using namespace treberon;

namespace {

// Room for the text of a control and the texts it must show whole.
struct TextRoom {
  QSize room;
  QStringList texts;
  // A panel's caption is measured by its glyphs: the big digits of the
  // displays fill their panel without the room for descenders.
  bool glyphs = false;
};

QSize textSize(const QFontMetrics& fm, const QString& text, bool glyphs) {
  if (glyphs) return fm.tightBoundingRect(text).size();
  return fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text).size();
}

std::optional<TextRoom> roomFor(QWidget* w) {
  if (auto* box = qobject_cast<QCheckBox*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.text = box->text();
    return TextRoom{box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).size(), {box->text()}};
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.rect = combo->rect();
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    if (combo->isEditable()) items << combo->currentText();
    // The label is drawn one pixel in from each side of the edit field.
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    return TextRoom{field.adjusted(1, 0, -1, 0).size(), items};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    int width = button->width() - 2 * margin;
    if (!button->icon().isNull()) width -= button->iconSize().width() + 4;
    return TextRoom{QSize(width, button->height() - 4), {button->text()}};
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.rect = group->rect();
    opt.text = group->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
    // The title rectangle is the text's own; it must stay inside the frame.
    return TextRoom{QSize(group->width() - title.left() - 4, title.height()), {group->title()}};
  }
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (label->pixmap().isNull() == false || label->text().isEmpty()) return std::nullopt;
    return TextRoom{label->contentsRect().size(), {label->text()}, label->frameShape() != QFrame::NoFrame};
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // The same inner margins as QLineEdit's own drawing.
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    return TextRoom{inner.adjusted(2, 1, -2, -1).size(), {edit->text()}};
  }
  return std::nullopt;
}

QString where(const Form& form, const ControlDecl& decl, double scale) {
  return QStringLiteral("%1.%2 at %3").arg(QString::fromStdString(form.name()), QString::fromStdString(decl.name)).arg(scale);
}

// Every fault of a run at once, so that one run lists all of them.
void verifyNone(const QStringList& faults) {
  for (const QString& fault : faults) qWarning().noquote() << fault;
  QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

}  // namespace

class ControlTextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsAndItemsFitTheirControls_data() { scales(); }
  void captionsAndItemsFitTheirControls() {
    QFETCH(double, scale);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    QStringList faults;
    for (Form* form : {&fx.program->form1(), &fx.program->form2(), &fx.program->form3(), &fx.program->form4()}) {
      form->setScale(scale);
      gui::FormView view(*form, fx.dir.dir());
      for (const ControlDecl& decl : form->declaration().controls) {
        if (decl.caption.empty() && decl.items.empty()) continue;
        QWidget* w = view.widgetFor(decl.name);
        QVERIFY(w != nullptr);
        auto room = roomFor(w);
        if (!room) continue;
        const QFontMetrics fm(w->font());
        // A path in the brewer's folder is as long as the folder's name and
        // scrolls in its field: the default as declared must fit.
        if (decl.caption.rfind(home::kInstallFolderName, 0) == 0) room->texts = {QString::fromStdString(decl.caption)};
        for (const QString& text : room->texts) {
          const QSize need = textSize(fm, text, room->glyphs);
          if (need.width() > room->room.width() || need.height() > room->room.height()) {
            faults << QStringLiteral("%1: \"%2\" needs %3×%4, has %5×%6")
                          .arg(where(*form, decl, scale), text)
                          .arg(need.width()).arg(need.height())
                          .arg(room->room.width()).arg(room->room.height());
          }
        }
      }
    }
    verifyNone(faults);
  }

  void everyTabShowsWithoutScrolling_data() { scales(); }
  void everyTabShowsWithoutScrolling() {
    QFETCH(double, scale);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    fx.form1().setScale(scale);
    gui::FormView view(fx.form1(), fx.dir.dir());
    for (const char* name : {"PageControl1", "PageControl2", "PageControl3"}) {
      auto* tabs = qobject_cast<QTabWidget*>(view.widgetFor(name));
      QVERIFY(tabs != nullptr);
      for (int i = 0; i < tabs->count(); ++i) tabs->setTabVisible(i, true);
      QVERIFY2(tabs->tabBar()->sizeHint().width() <= tabs->width(), name);
    }
  }

  // Siblings shown at the same time never cover each other; controls
  // declared hidden lie over others by design and are left out.
  void shownControlsOfAPageDoNotOverlap_data() { scales(); }
  void shownControlsOfAPageDoNotOverlap() {
    QFETCH(double, scale);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    QStringList faults;
    for (Form* form : {&fx.program->form1(), &fx.program->form2(), &fx.program->form3(), &fx.program->form4()}) {
      form->setScale(scale);
      gui::FormView view(*form, fx.dir.dir());
      const auto& decls = form->declaration().controls;
      for (std::size_t i = 0; i < decls.size(); ++i) {
        if (!decls[i].visible || decls[i].kind == ControlKind::TabSheet) continue;
        for (std::size_t j = i + 1; j < decls.size(); ++j) {
          if (!decls[j].visible || decls[j].parent != decls[i].parent || decls[j].kind == ControlKind::TabSheet) continue;
          const QRect a = view.widgetFor(decls[i].name)->geometry();
          const QRect b = view.widgetFor(decls[j].name)->geometry();
          if (a.intersects(b)) {
            faults << QStringLiteral("%1 covers %2").arg(where(*form, decls[i], scale), QString::fromStdString(decls[j].name));
          }
        }
      }
    }
    verifyNone(faults);
  }

 private:
  static void scales() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.5") << 1.5;
  }
};

QTEST_MAIN(ControlTextFitTest)
#include "ControlTextFitTest.moc"
