// The printed brew documentation on a real printer that writes a PDF file,
// checked as the picture pdftoppm makes of it; and the print dialog.
#include <QApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <filesystem>

#include "fakes/ProgramFixture.h"
#include "gui/QtLogPrinter.h"
#include "logging/LogPrintout.h"

using namespace treberon;

namespace {

// Keeps the page on its way to the printer.
class PageRecorder : public PrintPort {
 public:
  // The printer is held by reference, so it has to outlive the recorder.
  explicit PageRecorder(PrintPort& printer) : printer_(printer) {}
  std::optional<PrinterMetrics> choosePrinter(const std::string& documentName) override {
    // The value of the assignment is what gets returned, so an empty answer is recorded and handed
    // on as well.
    return metrics = printer_.choosePrinter(documentName);
  }
  int textHeight(const PageFont& font, const std::string& text) override { return printer_.textHeight(font, text); }
  void print(const PrintedPage& page) override {
    pages.push_back(page);
    printer_.print(page);
  }
  std::optional<PrinterMetrics> metrics;
  std::vector<PrintedPage> pages;

 private:
  PrintPort& printer_;
};

std::string brewLog() {
  std::string log;
  for (int i = 0; i < 240; ++i) {
    const int s = 30 * i;
    char line[96];
    // Heater, stirrer and pump each on for a part, one brewer call.
    std::snprintf(line, sizeof line, "05.03.2016;%02d:%02d:%02d;%d;%d;%d;%d;%.1f;%d;\r\n", 9 + s / 3600, s / 60 % 60,
                  s % 60, i < 100 ? 1 : 0, i % 4 < 3 ? 1 : 0, i > 200 ? 1 : 0, i > 120 && i < 130 ? 1 : 0,
                  40 + 0.1 * i, i < 120 ? 63 : 72);
    log += line;
  }
  return log;
}

struct Counts {
  int red = 0;
  int green = 0;
  int dark = 0;
};

// Sorts by thresholds, not exact colours, because smoothed edges blend into the paper. The area is
// clipped to the image first: a rectangle may run past the edge, and one wholly outside gives
// zeros.
Counts countIn(const QImage& image, const QRect& area) {
  Counts c;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (p.red() > 180 && p.green() < 90 && p.blue() < 90) ++c.red;
      if (p.green() > 90 && p.red() < 80 && p.blue() < 80) ++c.green;
      // Black text, grey where its thin strokes are smoothed.
      const int spread = std::max({p.red(), p.green(), p.blue()}) - std::min({p.red(), p.green(), p.blue()});
      // The spread between the channels keeps colours out: a green of (0, 128, 0) has a spread of
      // 128 and is not dark, a grey of (120, 120, 120) has 0 and counts.
      if (p.red() < 170 && spread < 40) ++c.dark;
    }
  }
  return c;
}

}  // namespace

class LogPrintTest : public QObject {
  Q_OBJECT

 private slots:
  // The log is in place before the startup runs. The output folder lives as long as the test
  // object, so a page left by an earlier test has to be removed here or it would pass for a new
  // one.
  void init() {
    fx = std::make_unique<fakes::ProgramFixture>();
    std::filesystem::create_directories(fx->dir / "log");
    fx->dir.write("log/Test-Log.log", brewLog());
    fx->program->FormCreate();
    QVERIFY(out.isValid());
    pdf = out.filePath(QStringLiteral("page.pdf"));
    QFile::remove(pdf);
  }
  void cleanup() { fx.reset(); }

  void thePageHasTheTitleTheFiveChartsAndTheFooter() {
    // The callback takes the place of the print dialog: it sets up the printer and its true means
    // that printing goes ahead.
    gui::QtLogPrinter printer(nullptr, [this](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      // An unprintable strip of 12 points all round, as on an ink-jet printer.
      p.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Point);
      return true;
    });
    PageRecorder recorder(printer);
    LogPrintout printout(fx->form1(), fx->program->logging().viewer(), recorder, fx->program->dialogOpenings());
    // The printout is reached through the button only, so it has to stay alive until the click has
    // returned.
    fx->form1().get<BitBtn>("BitBtn13").click();
    QVERIFY(QFileInfo::exists(pdf));
    QCOMPARE(recorder.pages.size(), std::size_t{1});
    // Relies on choosePrinter having run during the click and having given a value.
    const PrinterMetrics& m = *recorder.metrics;
    QCOMPARE(m.dpiX, 1200);
    QCOMPARE(m.physicalWidth, 9917);  // A4, 595 points
    QCOMPARE(m.physicalOffsetTop, 200);
    QCOMPARE(recorder.pages[0].texts[0].top, 600 + 200);  // half an inch, moved by the top strip

    // The words of the page.
    QProcess text;
    // The last argument, a dash, sends the text to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(words.contains(QStringLiteral("Dokumentation des Brauvorgangs vom 05.03.2016")), qPrintable(words));
    QVERIFY2(words.contains(QStringLiteral("Aufzeichnung vom 05.03.2016, 09:00:30 bis 05.03.2016, 10:59:00")),
             qPrintable(words));
    QVERIFY(words.contains(QStringLiteral("Ist Temp")));
    QVERIFY(words.contains(QStringLiteral("Alarm")));

    // The picture of the page, at 75 dots per inch.
    constexpr int dpi = 75;
    QProcess raster;
    // With -singlefile no page number is added to the name, so the picture is found as page.png
    // below.
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                  out.filePath(QStringLiteral("page"))});
    QVERIFY(raster.waitForFinished(30000));
    QImage image(out.filePath(QStringLiteral("page.png")));
    QVERIFY(!image.isNull());
    QVERIFY2(std::abs(image.width() - 620) <= 1, "A4 portrait: 8.27 inches wide");
    // Device units of the page to pixels of the picture: the painter starts
    // at the printable area.
    const double k = static_cast<double>(dpi) / m.dpiX;
    // Written by hand for the margin set above: 12 / 72 * 1200 = 200. It has to change together
    // with that margin or the resolution.
    const int printableLeft = 200;  // 12 points
    // The scale is 75 / 1200 = 0.0625. The title's top of 800 lies 1000 units below the paper's
    // edge, which is 62.5 and rounds to pixel row 63.
    const auto px = [&](const Rect& r) {
      return QRect(qRound((r.left + printableLeft) * k), qRound((r.top + m.physicalOffsetTop) * k), qRound(r.width * k),
                   qRound(r.height * k));
    };
    // A text has a position but no size here, so the band starts as an empty rectangle and is
    // widened by a width and height given in pixels, not in device units.
    const auto at = [&](const PageText& t, int width, int height) { return px({t.left, t.top, 0, 0}).adjusted(0, 0, width, height); };
    const PrintedPage& page = recorder.pages[0];
    const PageText& title = page.texts[0];
    const QRect titleBand = at(title, 450, 24);
    QVERIFY2(countIn(image, titleBand).dark > 200, "the title in black");

    struct Expect { bool red; bool green; };
    // One entry for each chart from the top down. The comparison works both ways: a colour that is
    // missing fails, and so does one that shows where false is expected.
    const Expect colours[] = {{true, true}, {false, true}, {false, true}, {false, true}, {true, false}};
    int bottom = 0;
    for (int n = 0; n < 5; ++n) {
      const QRect chart = px(page.charts[static_cast<std::size_t>(n)].rect);
      // Each chart has to start below the end of the one before, so they neither overlap nor
      // change places.
      QVERIFY(chart.top() > bottom);
      bottom = chart.bottom();
      const Counts inside = countIn(image, chart);
      QVERIFY2((inside.red > 20) == colours[n].red, qPrintable(QStringLiteral("red in chart %1: %2").arg(n + 1).arg(inside.red)));
      QVERIFY2((inside.green > 20) == colours[n].green,
               qPrintable(QStringLiteral("green in chart %1: %2").arg(n + 1).arg(inside.green)));
    }
    // A4 at 75 dots per inch is about 877 rows high, so the last chart has to end above row 584 or
    // so.
    QVERIFY2(bottom < image.height() * 2 / 3, "one page, charts in the upper part");
    const PageText& footer = page.texts[1];
    const QRect footerBand = at(footer, 380, 16);
    QVERIFY(footerBand.top() > bottom);
    QVERIFY2(countIn(image, footerBand).dark > 50, "the footer");
    // The brew report under the footer, in black.
    const Counts below = countIn(image, QRect(0, footerBand.bottom() + 1, image.width(), image.height()));
    QVERIFY(below.dark > 200);
    // The counted area runs from under the footer to the paper's end, so no part of a chart may
    // have slipped down there.
    QCOMPARE(below.red + below.green, 0);
    for (const char* line : {"Rezept: Test-Log", "Erreicht um", "63.0 °C", "72.0 °C", "nicht erreicht",
                             "Einschaltzeiten (hh:mm:ss)", "Heizung:", "Gesamt:"}) {
      QVERIFY2(words.contains(QString::fromUtf8(line)), line);
    }
    // Saved under the recipe's name and the brew's date.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    // The title takes the recipe from the log's file name without its extension, and turns the
    // log's 05.03.2016 round to 2016-03-05.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Brauprotokoll Test-Log 2016-03-05")));
  }

  void aCancelledDialogPrintsNothing() {
    // A false from the callback stands for a dialog that was cancelled.
    gui::QtLogPrinter printer(nullptr, [](QPrinter&) { return false; });
    LogPrintout printout(fx->form1(), fx->program->logging().viewer(), printer, fx->program->dialogOpenings());
    fx->form1().get<BitBtn>("BitBtn13").click();
    QVERIFY(!QFileInfo::exists(pdf));
  }

  void thePrintDialogIsTitledDrucken() {
    QString title;
    // Armed before the dialog opens, because showPrintDialog does not return until it is closed;
    // the callback runs inside the dialog's own event loop. The title is copied before the reject,
    // while the dialog is sure to exist.
    QTimer::singleShot(200, [&title] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog != nullptr && dialog->isVisible()) {
          title = dialog->windowTitle();
          dialog->reject();
        }
      }
    });
    QPrinter printer;
    // The rejected dialog has to come back as false.
    QVERIFY(!gui::QtLogPrinter::showPrintDialog(printer, nullptr));
    QCOMPARE(title, QStringLiteral("Drucken"));
  }

 private:
  std::unique_ptr<fakes::ProgramFixture> fx;
  QTemporaryDir out;
  QString pdf;
};

QTEST_MAIN(LogPrintTest)
#include "LogPrintTest.moc"
