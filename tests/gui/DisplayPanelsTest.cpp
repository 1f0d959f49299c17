// The big temperature displays: the digits stand free of their small
// "IST"/"SOLL" labels and of the sensor and target up/down controls.
#include <QLabel>
#include <QStyle>
#include <QtTest>

#include <memory>

#include "fakes/ProgramFixture.h"
#include "gui/FormView.h"

using namespace treberon;

namespace {

// Where a centred caption's glyphs fall inside the panel.
QRect captionGlyphs(const QLabel& panel) {
  const QFontMetrics fm(panel.font());
  const QRect inner = panel.contentsRect();
  // The box that the whole line of text takes when centred, advance wide and line height tall; the
  // glyphs themselves fill only part of it.
  const QRect laidOut = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                            QSize(fm.horizontalAdvance(panel.text()), fm.height()), inner);
  // tightBoundingRect counts from the baseline, with negative y above it. With the box at top 10
  // and an ascent of 30 the baseline is at 40, so a glyph top of -22 lands at 18.
  return fm.tightBoundingRect(panel.text()).translated(laidOut.left(), laidOut.top() + fm.ascent());
}

}  // namespace

class DisplayPanelsTest : public QObject {
  Q_OBJECT

 private slots:
  void digitsStandFreeOfLabelsAndUpDowns_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("caption");
    for (const double scale : {1.0, 1.5}) {
      for (const char* caption : {"21.0 °C", "100.0 °C", "-10.5 °C"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(scale).arg(QString::fromUtf8(caption))))
            << scale << QString::fromUtf8(caption);
      }
    }
  }
  void digitsStandFreeOfLabelsAndUpDowns() {
    QFETCH(double, scale);
    QFETCH(QString, caption);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    Form& form = fx.form1();
    // The scale is set before the view is built, the captions after it, so the texts have to reach
    // the widgets through the view.
    form.setScale(scale);
    gui::FormView view(form, fx.dir.dir());
    struct Display { const char* panel; const char* label; const char* labelText; const char* upDown; };
    for (const Display& d : {Display{"Panel1", "Label63", "IST S9", "UpDown1"}, Display{"Panel4", "Label64", "SOLL", "UpDown2"}}) {
      form.get<Panel>(d.panel).setCaption(caption.toStdString());
      form.get<Label>(d.label).setCaption(d.labelText);
      form.find(d.upDown)->setVisible(true);  // as during a brew
      auto* panel = qobject_cast<QLabel*>(view.widgetFor(d.panel));
      const QRect digits = captionGlyphs(*panel);
      // Digits cut off by the panel's edge fail here, before any neighbour is looked at.
      QVERIFY2(panel->contentsRect().contains(digits), d.panel);
      // The label's own text, not its whole box, must keep a pixel away.
      auto* label = qobject_cast<QLabel*>(view.widgetFor(d.label));
      const QFontMetrics labelFm(label->font());
      // geometry() counts in the label's parent, the digits in the panel, so the comparison needs
      // the label to sit in the panel itself; the same goes for the up/down control below.
      const QRect labelText(label->geometry().topLeft(), labelFm.size(0, label->text()));
      QVERIFY2(!labelText.adjusted(-1, -1, 1, 1).intersects(digits), d.label);
      QVERIFY2(label->rect().contains(QRect(QPoint(0, 0), labelText.size())), d.label);
      QVERIFY2(!view.widgetFor(d.upDown)->geometry().adjusted(-1, -1, 1, 1).intersects(digits), d.upDown);
    }
  }
};

QTEST_MAIN(DisplayPanelsTest)
#include "DisplayPanelsTest.moc"
