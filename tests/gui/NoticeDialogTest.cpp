// The Qt message window: layout as handed in, keys, and the result.
#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "process/BrewerCall.h"

#include "gui/QtNoticeWindow.h"

using namespace treberon;

// Two ways into the message window are used. Tests of results and owners go through
// QtNoticeWindow, whose show blocks until a button is pressed, so the press is queued beforehand.
// Tests of geometry and text build a NoticeDialog straight from a layout and measure it.
class NoticeDialogTest : public QObject {
  Q_OBJECT

  // Opens the window modally, presses a key once it shows, returns the result.
  static int showAndPress(const NoticeLayout& layout, Qt::Key key) {
    gui::QtNoticeWindow window;
    // The timer has to be set before show, which blocks: its callback runs once the window's event
    // loop turns. The key goes to the window and not to a button, so the window's own choice of
    // button for that key is what gets tested.
    QTimer::singleShot(0, [key] {
      QWidget* dialog = QApplication::activeModalWidget();
      QVERIFY(dialog != nullptr);
      QTest::keyClick(dialog, key);
    });
    return window.show(layout);
  }

 private slots:
  // The owner is looked up at every show, not fixed when the QtNoticeWindow is made: the same
  // object first opens over the visible dialog and then, once that is hidden, over the main
  // window.
  void aDialogsMessageOpensAboveThatDialog() {
    QWidget main;
    main.show();
    QWidget dialog(&main, Qt::Window);
    // The flag is set before the dialog is shown, since changing window flags hides a widget that
    // is already visible.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    gui::QtNoticeWindow window(&main);
    // Filled in by the callback while the notice is open and compared after show has returned. A
    // failed check inside the callback would leave only the callback, not the test.
    QWidget* owner = nullptr;
    bool onTop = false;
    QTimer::singleShot(0, [&] {
      QWidget* notice = QApplication::activeModalWidget();
      QVERIFY(notice != nullptr);
      owner = notice->parentWidget();
      onTop = notice->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      QTest::keyClick(notice, Qt::Key_Return);
    });
    window.show(layoutPlacedNotice("Unerlaubte Eingabe!", NoticeKind::Warning, NoticeButtons::Ok, 50, 50, 0, 0, 1.0));
    QCOMPARE(owner, &dialog);
    // The notice has to take over the dialog's stay-on-top flag, or it could open behind the
    // dialog that it blocks.
    QVERIFY(onTop);
    dialog.hide();
    QTimer::singleShot(0, [&] {
      owner = QApplication::activeModalWidget()->parentWidget();
      QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
    });
    window.show(layoutPlacedNotice("Programm wirklich beenden?", NoticeKind::Warning, NoticeButtons::OkCancel, 50, 50,
                                   0, 0, 1.0));
    QCOMPARE(owner, &main);
  }

  void aShortMessageLeavesRoomForItsTitle_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("scale");
    QTest::addRow("information") << int(NoticeKind::Information) << 1.0;
    QTest::addRow("warning") << int(NoticeKind::Warning) << 1.0;
    QTest::addRow("information at 1.5") << int(NoticeKind::Information) << 1.5;
  }
  // The dialog is never shown: its width is already set by the constructor. The title is read from
  // the dialog itself, so the width needed follows whatever title the kind of notice brings.
  void aShortMessageLeavesRoomForItsTitle() {
    QFETCH(int, kind);
    QFETCH(double, scale);
    const auto layout = layoutPlacedNotice("Unerlaubte Eingabe!", static_cast<NoticeKind>(kind), NoticeButtons::Ok,
                                           50, 50, 0, 0, scale);
    gui::NoticeDialog dialog(layout, nullptr);
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // The title in a bold title font, and the title bar's buttons beside it.
    const int needed = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + 100;
    QVERIFY2(dialog.width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(dialog.width()).arg(needed)));
  }

  void placedFormsPressOkOnEnterAndEscape() {
    const auto warning = layoutPlacedNotice("Programm wirklich beenden?", NoticeKind::Warning,
                                            NoticeButtons::OkCancel, 350, 250, 20, 20, 1.0);
    // Results are button indexes counted from zero. Both keys give 0, so Escape does not answer
    // with the second button here, although the form has two.
    QCOMPARE(showAndPress(warning, Qt::Key_Return), 0);
    QCOMPARE(showAndPress(warning, Qt::Key_Escape), 0);
  }

  void captionedFormPressesTheThirdOnEnterAndTheSecondOnEscape() {
    const auto layout = layoutCaptionedNotice("Rast 2 ist beendet", {"A", "B", "C", "D"}, 20, 20, 1.0);
    // Counted from zero, 2 is the button "C" and 1 is "B".
    QCOMPARE(showAndPress(layout, Qt::Key_Return), 2);
    QCOMPARE(showAndPress(layout, Qt::Key_Escape), 1);
  }

  // A press from elsewhere (the LAN page's "Ruf bestätigen") closes the
  // innermost open window as the click on that button would; with no
  // window open it does nothing.
  void aPressFromElsewhereClosesTheInnermostWindow() {
    gui::QtNoticeWindow window;
    window.press(0);  // nothing open: nothing happens
    const auto call = layoutCaptionedNotice("Rast 1 ist beendet", {"OK", "B", "C", "D"}, 20, 20, 1.0);
    const auto inner = layoutPlacedNotice("Darüber", NoticeKind::Information, NoticeButtons::Ok, 0, 0, 0, 0, 1.0);
    // A start value that is no button's index, so a window that never gave a result would be
    // noticed.
    int innerResult = -2;
    // The order is what matters. This callback runs in the event loop of the call's window and
    // opens the second window, which blocks in a loop of its own. There the queued press(0) closes
    // the inner window and its show returns 0. Only then is press(3) queued, and it runs once this
    // callback has ended and the call's loop goes on, so it reaches the call. Queued any earlier,
    // it could have hit the inner window.
    QTimer::singleShot(0, [&] {
      // A second window over the call: the press closes this one first.
      QTimer::singleShot(0, [&] { window.press(0); });
      innerResult = window.show(inner);
      QTimer::singleShot(0, [&] { window.press(3); });
    });
    QCOMPARE(window.show(call), 3);
    QCOMPARE(innerResult, 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  void captionedFormTakesTheGivenGeometry() {
    const auto layout = layoutCaptionedNotice(std::string(120, 'x'), {"A", "B", "C", "D"}, 20, 20, 1.0);
    gui::NoticeDialog dialog(layout, nullptr);
    // The numbers belong together: the fourth button starts at 610 and is 190 wide, so it ends at
    // 800 and leaves 17 up to the window's right edge.
    QCOMPARE(dialog.width(), 817);
    QCOMPARE(dialog.pos(), QPoint(120, 270));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Informationen"));
    QCOMPARE(dialog.buttons().size(), std::size_t{4});
    QCOMPARE(dialog.buttons()[3]->geometry().left(), 610);
    QCOMPARE(dialog.buttons()[3]->width(), 190);
    QCOMPARE(dialog.buttons()[3]->text(), QStringLiteral("D"));
  }

  // A carriage return in the message becomes a line break of the text, which toPlainText gives
  // back as a newline.
  void aButtonClickIsTheResultAndLinesBreakAtCarriageReturns() {
    const auto layout = layoutPlacedNotice("Zeile 1\rZeile 2", NoticeKind::Information, NoticeButtons::Ok, 0, 0, 0, 0,
                                           1.0);
    gui::NoticeDialog dialog(layout, nullptr);
    QCOMPARE(dialog.message()->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    // Queued before exec, which blocks until the click has closed the dialog; pressed is read
    // after that.
    QTimer::singleShot(0, [&dialog] { QTest::mouseClick(dialog.buttons()[0], Qt::LeftButton); });
    dialog.exec();
    QCOMPARE(dialog.pressed(), 0);
  }

  // Every line of the text lies in the window above the buttons, or, where
  // the screen is too small for all of it, can be scrolled there.
  void everyLineShowsAboveTheButtons_data() {
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("message");
    // Eight lines, parted by seven carriage returns.
    const std::string instructions =
        "1. Malz einmaischen und gut verrühren\r2. Die Jodprobe nehmen\r3. Läutern vorbereiten\r"
        "4. Nachguss auf 78 °C bringen\r5. Den Treber nicht anstechen\r6. Die Würze klar laufen lassen\r"
        "7. Vorderwürze messen\r8. Den Deckel schließen und die Kochung beginnen";
    // Each text strains the layout in its own way. The long rest text has leading spaces and a
    // 40-letter word, the widest one has 600 letters without a space, so it can only fit by
    // breaking inside the word, and the last puts 80 empty lines before the instructions to force
    // scrolling.
    const std::pair<const char*, std::string> messages[] = {
        {"short", "Programm wirklich beenden?"},
        {"brewer call", BrewerCall::messageFor("Jodprobe nehmen")},
        {"long rest text", BrewerCall::messageFor(std::string(4, ' ') + std::string(40, 'W') + " " +
                                                  "Den Deckel schließen, den Hopfen abwiegen, das Thermometer "
                                                  "prüfen und die Kühlung vorbereiten, bevor es weitergeht.")},
        {"many lines", BrewerCall::messageFor(instructions)},
        {"widest rest text", BrewerCall::messageFor(std::string(600, 'W'))},
        {"more lines than the screen", BrewerCall::messageFor(std::string(80, '\r') + instructions)},
    };
    // Two scales, six messages and three forms make 36 rows; the row name carries all three, so a
    // failure can be told apart.
    for (const double scale : {1.0, 1.5}) {
      for (const auto& [name, text] : messages) {
        for (int form = 0; form < 3; ++form) {
          const QString row = QStringLiteral("%1, form %2, %3").arg(QString::fromLatin1(name)).arg(form).arg(scale);
          QTest::newRow(qPrintable(row)) << form << scale << QString::fromStdString(text);
        }
      }
    }
  }
  void everyLineShowsAboveTheButtons() {
    QFETCH(int, form);
    QFETCH(double, scale);
    QFETCH(QString, message);
    // Copied before the message is changed below, so the layout still gets the carriage returns.
    const std::string text = message.toStdString();
    NoticeLayout layout = form == 2 ? layoutCaptionedNotice(text, {"OK", "Alarm still", "Rührwerk Ein", "Heizung Aus"},
                                                            20, 20, scale)
                                    : layoutPlacedNotice(text, NoticeKind::Warning, NoticeButtons::OkCancel, 350, 250,
                                                         20, 20, scale);
    // Form 1 keeps the geometry worked out for a warning and only changes the style, so both
    // placed styles are tested on the same measures.
    if (form == 1) layout.style = NoticeStyle::Information;
    gui::NoticeDialog dialog(layout, nullptr);
    // The text is measured only after the window is up, when the view has its final size and the
    // scroll bar its range.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTextEdit& view = *dialog.message();
    // This replaces the characters in message itself, and the count of newlines further down
    // depends on it.
    QCOMPARE(view.toPlainText(), message.replace(QLatin1Char('\r'), QLatin1Char('\n')));

    // The viewport is the part that really shows text, without the frame and the scroll bar; it is
    // mapped into the dialog's coordinates so that it can be compared with the buttons.
    const QRect shown(view.viewport()->mapTo(&dialog, QPoint(0, 0)), view.viewport()->size());
    QVERIFY(dialog.rect().contains(shown));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Holds for all three forms: the buttons must not end up below the screen's edge, however long
    // the text is.
    QVERIFY(dialog.frameGeometry().bottom() <= screen.bottom());
    if (form != 2) QVERIFY(screen.contains(dialog.frameGeometry()));  // the captioned width is the caller's
    for (const QPushButton* button : dialog.buttons()) {
      QVERIFY2(shown.bottom() < button->geometry().top(), qPrintable(button->text()));
      QVERIFY(dialog.rect().contains(button->geometry()));
    }
    // Each line of the laid-out text, in the viewport's coordinates.
    const QTextDocument& doc = *view.document();
    int lines = 0;
    qreal textBottom = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
      const QTextLayout& blockLayout = *block.layout();
      const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
      for (int i = 0; i < blockLayout.lineCount(); ++i) {
        // The natural rectangle covers only the width the text takes up, so a word that sticks out
        // shows in its right edge. Line positions are relative to their block, hence the shift by
        // the block's origin.
        const QRectF line = blockLayout.lineAt(i).naturalTextRect().translated(origin);
        QVERIFY2(line.right() <= shown.width(), qPrintable(block.text()));
        textBottom = std::max(textBottom, line.bottom());
        ++lines;
      }
    }
    // Wrapping can only add lines: a text with 7 newlines has to give at least 8.
    QVERIFY(lines >= message.count(QLatin1Char('\n')) + 1);
    QScrollBar& bar = *view.verticalScrollBar();
    // Scrolled to the end, the view reaches down to its height plus the bar's maximum: 300 high
    // with a maximum of 500 shows text down to 800. With a maximum of 0 the whole text has to fit.
    QVERIFY2(textBottom <= shown.height() + bar.maximum(), "the last lines are out of reach");
    // Where scrolling is needed the reader has to be able to see that, so the bar may not be
    // hidden.
    if (bar.maximum() > 0) QVERIFY(bar.isVisible());
  }
};

QTEST_MAIN(NoticeDialogTest)
#include "NoticeDialogTest.moc"
