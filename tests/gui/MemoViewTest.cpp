// The Arduino's trace on its page: the lines added since the page was last
// drawn appended as blocks, the same last lines as the model, also for a
// page behind another and for one made when the model already holds lines.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>

#include <memory>
#include <string>

#include "core/Numbers.h"
#include "fakes/ProgramFixture.h"
#include "gui/FormView.h"

using namespace treberon;

class MemoViewTest : public QObject {
  Q_OBJECT

 private:
  Form& form() { return fx->form1(); }
  Memo& model() { return form().get<Memo>("Memo1"); }
  QPlainTextEdit* page() { return qobject_cast<QPlainTextEdit*>(view->widgetFor("Memo1")); }
  void choose(const char* list, const std::string& item) {
    ComboBox& box = form().get<ComboBox>(list);
    for (std::size_t i = 0; i < box.items().size(); ++i) {
      if (box.items()[i] == item) box.select(static_cast<int>(i));
    }
    QCOMPARE(box.text(), item);
  }
  void showView() {
    view = std::make_unique<gui::FormView>(form(), fx->dir.dir());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
  }
  // One reading a second, each a line of the trace.
  void readings(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      fx->scheduler.advance(1000);
      fx->udp.deliver("T04." + numbers::formatInt(static_cast<std::int64_t>(i % 10)) + "t");
    }
  }
  void showTheArduinoTab() {
    form().get<PageControl>("PageControl1").selectPage("TabSheet8");
    QVERIFY(page()->isVisible());
  }
  QStringList pageLines() {
    QStringList lines;
    const QTextDocument* doc = page()->document();
    // An empty document is one empty block: no line.
    if (doc->isEmpty() && doc->blockCount() == 1) return lines;
    for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next()) lines << b.text();
    return lines;
  }
  QStringList modelLines() {
    QStringList lines;
    for (const auto& line : model().lines()) lines << QString::fromStdString(line);
    return lines;
  }

  std::unique_ptr<fakes::ProgramFixture> fx;
  std::unique_ptr<gui::FormView> view;

 private slots:
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    fx->scheduler.setWallClock({2026, 12, 21, 4, 5, 6, 0});
    fx->program->FormCreate();
    choose("ComboBox38", "LAN / WLAN");
    choose("ComboBox39", "ARDUINO");
    fx->scheduler.advance(ArduinoLink::kSupervisionMs);
  }
  void cleanup() {
    view.reset();
    fx.reset();
  }

  void thePageShowsTheModelsLastLinesAfterManyReadings() {
    showView();
    showTheArduinoTab();
    readings(Memo::kMaxLines + 300);
    QVERIFY(model().lines().size() <= Memo::kMaxLines);
    QTRY_COMPARE(pageLines(), modelLines());
    QCOMPARE(page()->document()->blockCount(), static_cast<int>(model().lines().size()));
    // Nothing else grows with the lines: no undo history of them.
    QCOMPARE(page()->document()->availableUndoSteps(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(page()->verticalScrollBar()->value(), page()->verticalScrollBar()->maximum());
  }

  void newLinesAreAppendedToThePageNotWrittenAnew() {
    showView();
    showTheArduinoTab();
    // Three lines short of full: the oldest go among the next ten.
    readings(Memo::kMaxLines - 3 - model().lines().size());
    QTRY_COMPARE(pageLines(), modelLines());
    // A mark on the last block: a page written anew would lose it.
    page()->document()->lastBlock().setUserState(42);
    readings(10);
    QVERIFY(model().lines().size() < Memo::kMaxLines);
    QTRY_COMPARE(pageLines(), modelLines());
    QCOMPARE(page()->document()->findBlockByNumber(page()->document()->blockCount() - 11).userState(), 42);
  }

  void aPageBehindAnotherIsBroughtUpToDateWhenShown() {
    showView();
    PageControl& pages = form().get<PageControl>("PageControl1");
    const std::string first = pages.activePage();
    showTheArduinoTab();
    readings(20);
    QTRY_COMPARE(pageLines(), modelLines());
    const qsizetype shown = pageLines().size();
    pages.selectPage(first);
    QVERIFY(!page()->isVisible());
    readings(Memo::kMaxLines - 5);
    // A page out of view costs no drawing.
    QTest::qWait(3 * gui::FormView::kMemoLinesMs);
    QCOMPARE(pageLines().size(), shown);
    showTheArduinoTab();
    QCOMPARE(pageLines(), modelLines());
    QCoreApplication::processEvents();
    QCOMPARE(page()->verticalScrollBar()->value(), page()->verticalScrollBar()->maximum());
  }

  void aPageMadeLateShowsTheLinesTheModelHolds() {
    readings(Memo::kMaxLines + 300);
    showView();
    QCOMPARE(page()->document()->blockCount(), static_cast<int>(model().lines().size()));
    QCOMPARE(pageLines(), modelLines());
    readings(25);
    showTheArduinoTab();
    QCOMPARE(pageLines(), modelLines());
    QCOMPARE(pageLines().last(), QStringLiteral("UDP-IN - 21.12.2026 05:33:52 - 04.4 °C"));
  }

  void aBurstOfMoreLinesThanThePageHoldsReplacesThem() {
    showView();
    showTheArduinoTab();
    readings(30);
    QTRY_COMPARE(pageLines(), modelLines());
    readings(Memo::kMaxLines + 7);
    QTRY_COMPARE(pageLines(), modelLines());
  }

  void emptyLinesStayLines() {
    showView();
    showTheArduinoTab();
    model().setLines({});
    model().addLine("");
    model().addLine("a");
    model().addLine("");
    model().addLine("b");
    QTRY_COMPARE(pageLines(), (QStringList{"", "a", "", "b"}));
    QCOMPARE(pageLines(), modelLines());
  }
};

QTEST_MAIN(MemoViewTest)
#include "MemoViewTest.moc"
