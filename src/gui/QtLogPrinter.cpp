/*
 * Prints a page of charts and texts through one QPrinter, which is made on first use and then
 * kept. choosePrinter() sets that printer up and reports its measures in device pixels,
 * textHeight() measures fonts against it, and print() draws on it. Choosing comes first, since the
 * measures and the positions on the page depend on the printer's settings.
 */
#include "gui/QtLogPrinter.h"

#include <QFontMetrics>
#include <QPrintDialog>
#include <qcustomplot.h>

#include "gui/ChartPlot.h"

namespace treberon::gui {
namespace {

QFont qtFont(const PageFont& f) {
  QFont font(QString::fromStdString(f.family));
  font.setPointSize(f.pointSize);
  font.setBold(f.bold);
  font.setUnderline(f.underline);
  return font;
}

}  // namespace

QtLogPrinter::QtLogPrinter(QWidget* mainWindow, Chooser chooser) : mainWindow_(mainWindow), chooser_(std::move(chooser)) {}

QPrinter& QtLogPrinter::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool QtLogPrinter::showPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  return dialog.exec() == QDialog::Accepted;
}

std::optional<PrinterMetrics> QtLogPrinter::choosePrinter(const std::string& documentName) {
  // The print dialog offers a PDF file of this name in the working folder.
  printer().setDocName(QString::fromStdString(documentName));
  // A chooser given to the constructor takes the place of the dialog.
  const bool chosen = chooser_ ? chooser_(printer()) : showPrintDialog(printer(), mainWindow_);
  if (!chosen) return std::nullopt;
  // Set after the choice, so that portrait wins over what was picked there, and before the
  // rectangles are read, which turn with the page.
  printer().setPageOrientation(QPageLayout::Portrait);
  const QRect paper = printer().paperRect(QPrinter::DevicePixel).toRect();
  const QRect printable = printer().pageRect(QPrinter::DevicePixel).toRect();
  // The top offset is the unprintable strip: paper from 0 and a printable area from 100 give 100.
  return PrinterMetrics{.dpiX = printer().logicalDpiX(),
                        .dpiY = printer().logicalDpiY(),
                        .physicalWidth = paper.width(),
                        .physicalHeight = paper.height(),
                        .physicalOffsetTop = printable.top() - paper.top()};
}

int QtLogPrinter::textHeight(const PageFont& font, const std::string& /*text*/) {
  // The height of a line in that font, whatever letters it holds.
  return QFontMetrics(qtFont(font), &printer()).height();
}

void QtLogPrinter::print(const PrintedPage& page) {
  // The job begins with the painter and ends with it, whatever is drawn.
  QCPPainter painter;
  if (!painter.begin(&printer())) return;
  painter.setMode(QCPPainter::pmVectorized);
  for (const PageChart& placed : page.charts) {
    if (placed.chart == nullptr) continue;
    const Rect& r = placed.rect;
    renderChart(painter, *placed.chart, QRect(r.left, r.top, r.width, r.height));
  }
  // Texts come after the charts and so lie on top where the two overlap.
  for (const PageText& t : page.texts) {
    painter.setFont(qtFont(t.font));
    painter.setPen(Qt::black);
    // Left and top place the text. The printer's full size as the extent only leaves it room.
    painter.drawText(QRect(t.left, t.top, printer().width(), printer().height()), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(t.text));
  }
  painter.end();
}

}  // namespace treberon::gui
