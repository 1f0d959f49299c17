// A scaled window larger than the desktop's free area scrolls: it never
// grows past that area, and every control on it can be brought into view.
// One that fits shows no scroll bar.
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

#include "fakes/ProgramFixture.h"
#include "MainWindowUnderTest.h"
#include "gui/FormView.h"

using namespace treberon;

class WindowFitTest : public QObject {
  Q_OBJECT

  // Scrolls as the brewer would: as far as needed to see the whole of it.
  static void scrollTo(QScrollArea& scroll, const QRect& onContent) {
    const QSize room = scroll.viewport()->size();
    const auto wanted = [](int start, int length, int roomLength) {
      return std::max(0, std::min(start, start + length - roomLength));
    };
    scroll.horizontalScrollBar()->setValue(wanted(onContent.left(), onContent.width(), room.width()));
    scroll.verticalScrollBar()->setValue(wanted(onContent.top(), onContent.height(), room.height()));
  }

 private slots:
  void everyControlStaysReachable_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("scale");
    // The free area: the screen less a panel of 40 pixels.
    for (const QSize screen : {QSize(1600, 1200), QSize(1366, 768), QSize(1024, 768), QSize(800, 600)}) {
      for (const double scale : {1.0, 1.2, 1.5}) {
        QTest::addRow("%dx%d at %.1f", screen.width(), screen.height(), scale) << screen << scale;
      }
    }
  }
  void everyControlStaysReachable() {
    QFETCH(QSize, screen);
    QFETCH(double, scale);
    fakes::ProgramFixture fx;
    std::unique_ptr<gui::FormView> view;
    QVERIFY(testing::showMainWindow(fx, view));
    const QRect free(0, 0, screen.width(), screen.height() - 40);
    view->setAvailableArea(free);
    fx.form1().setScale(scale);

    const QSize content = view->content()->size();
    QCOMPARE(content, QSize(qRound(977 * scale), qRound(632 * scale)));
    QVERIFY(view->frameGeometry().width() <= free.width());
    QVERIFY(view->frameGeometry().height() <= free.height());
    QScrollArea* scroll = view->scrollArea();
    const bool fits = content.width() <= free.width() && content.height() <= free.height();
    QCOMPARE(scroll->verticalScrollBar()->isVisibleTo(view.get()), content.height() > view->height());
    if (fits) QCOMPARE(view->size(), content);

    int reached = 0;
    for (const auto& control : fx.form1().controls()) {
      QWidget* w = view->widgetFor(control->name());
      // What the sheet in front shows, and the right column.
      if (w == nullptr || !w->isVisible() || control->kind() == ControlKind::TabSheet) continue;
      scrollTo(*scroll, QRect(w->mapTo(view->content(), QPoint(0, 0)), w->size()));
      const QRect inViewport(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
      const QRect viewport = scroll->viewport()->rect();
      if (w->width() <= viewport.width() && w->height() <= viewport.height()) {
        QVERIFY2(viewport.contains(inViewport), control->name().c_str());
      } else {
        QVERIFY2(viewport.intersects(inViewport), control->name().c_str());
      }
      ++reached;
    }
    QVERIFY(reached > 100);
  }

  void theScaleGrowsAndShrinksTheWindowAgain() {
    fakes::ProgramFixture fx;
    std::unique_ptr<gui::FormView> view;
    QVERIFY(testing::showMainWindow(fx, view));
    view->setAvailableArea(QRect(0, 0, 1366, 728));
    fx.form1().setScale(1.5);
    QVERIFY(view->scrollArea()->verticalScrollBar()->isVisibleTo(view.get()));
    QVERIFY(view->height() <= 728);
    fx.form1().setScale(1.0);
    QCOMPARE(view->size(), QSize(977, 632));
    QVERIFY(!view->scrollArea()->verticalScrollBar()->isVisibleTo(view.get()));
    QVERIFY(!view->scrollArea()->horizontalScrollBar()->isVisibleTo(view.get()));
  }
};

QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
