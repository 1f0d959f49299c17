// The Qt message window: layout as handed in, keys, and the result.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "gui/QtNoticeWindow.h"

using namespace treberon;

class NoticeDialogTest : public QObject {
  Q_OBJECT

  // Opens the window modally, presses a key once it shows, returns the result.
  static int showAndPress(const NoticeLayout& layout, Qt::Key key) {
    gui::QtNoticeWindow window;
    QTimer::singleShot(0, [key] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog != nullptr);
      QTest::keyClick(dialog, key);
    });
    return window.show(layout);
  }

 private slots:
  void placedFormsPressOkOnEnterAndEscape() {
    const auto warning = layoutPlacedNotice("Programm wirklich beenden?", NoticeKind::Warning,
                                            NoticeButtons::OkCancel, 350, 250, 20, 20, 1.0);
    QCOMPARE(showAndPress(warning, Qt::Key_Return), 0);
    QCOMPARE(showAndPress(warning, Qt::Key_Escape), 0);
  }

  void captionedFormPressesTheThirdOnEnterAndTheSecondOnEscape() {
    const auto layout = layoutCaptionedNotice("Rast 2 ist beendet", {"A", "B", "C", "D"}, 20, 20, 1.0);
    QCOMPARE(showAndPress(layout, Qt::Key_Return), 2);
    QCOMPARE(showAndPress(layout, Qt::Key_Escape), 1);
  }

  void captionedFormTakesTheGivenGeometry() {
    const auto layout = layoutCaptionedNotice(std::string(120, 'x'), {"A", "B", "C", "D"}, 20, 20, 1.0);
    gui::NoticeDialog dialog(layout, nullptr);
    QCOMPARE(dialog.width(), 817);
    QCOMPARE(dialog.pos(), QPoint(120, 270));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Informationen"));
    QCOMPARE(dialog.buttons().size(), std::size_t{4});
    QCOMPARE(dialog.buttons()[3]->geometry().left(), 610);
    QCOMPARE(dialog.buttons()[3]->width(), 190);
    QCOMPARE(dialog.buttons()[3]->text(), QStringLiteral("D"));
  }

  void aButtonClickIsTheResultAndLinesBreakAtCarriageReturns() {
    const auto layout = layoutPlacedNotice("Zeile 1\rZeile 2", NoticeKind::Information, NoticeButtons::Ok, 0, 0, 0, 0,
                                           1.0);
    gui::NoticeDialog dialog(layout, nullptr);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("message"))->text(), QStringLiteral("Zeile 1\nZeile 2"));
    QTimer::singleShot(0, [&dialog] { QTest::mouseClick(dialog.buttons()[0], Qt::LeftButton); });
    dialog.exec();
    QCOMPARE(dialog.pressed(), 0);
  }
};

QTEST_MAIN(NoticeDialogTest)
#include "NoticeDialogTest.moc"
