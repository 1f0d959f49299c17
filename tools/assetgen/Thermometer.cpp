// Thermo0.jpg … Thermo100.jpg: a glass thermometer whose red column ends
// exactly on the scale row of its temperature, drawn at the size of the
// window's thermometer (Image1): shown as it is, never scaled, so its rows
// stay sharp and a new degree costs no scaling.
#include "Fonts.h"
#include "ImageEncoding.h"
#include "Palette.h"
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace assetgen {

namespace {

constexpr int kWidth = 177;
constexpr int kHeight = 454;

// Whole pixels per degree: every mark and every column top falls on a row,
// and on an even one, which JPEG's 2 × 2 colour blocks keep sharp.
constexpr int kRowOfZero = 412;
constexpr int kPxPerDegree = 4;
constexpr int kMaxC = 100;

constexpr int kTubeCentreX = 60;
constexpr int kBoreHalfWidth = 7;     // the liquid: 15 px wide
constexpr int kGlassHalfWidth = 11;
constexpr int kTubeTop = 4;
constexpr int kBulbCentreY = 430;
constexpr int kBulbGlassRadius = 19;
constexpr int kBulbLiquidRadius = 14;

constexpr int kTicksRightX = 76;
constexpr int kTicksLeftEndX = 45;    // left ticks end here, mirroring the right ones
constexpr int kMajorTickLength = 20;
constexpr int kMinorTickLength = 10;
constexpr int kLabelX = 100;

const QColor kGlass{228, 238, 243};
const QColor kGlassEdge{120, 138, 152};
const QColor kTickInk{32, 32, 32};

// The centre line runs through the middle of pixel column kTubeCentreX.
constexpr qreal kCentreX = kTubeCentreX + 0.5;

int rowOf(int tempC) { return kRowOfZero - kPxPerDegree * tempC; }

void drawPlate(QPainter& p) {
  p.setPen(QPen(QColor(184, 176, 160), 1.5));
  p.setBrush(QColor(251, 249, 244));
  p.drawRoundedRect(QRectF(4.5, 2.5, kWidth - 9, kHeight - 5), 10, 10);
}

void drawGlass(QPainter& p) {
  QPainterPath glass;
  glass.addRoundedRect(QRectF(kCentreX - kGlassHalfWidth, kTubeTop, 2 * kGlassHalfWidth,
                              kBulbCentreY - kTubeTop),
                       kGlassHalfWidth, kGlassHalfWidth);
  glass.addEllipse(QPointF(kCentreX, kBulbCentreY), kBulbGlassRadius, kBulbGlassRadius);
  p.setPen(QPen(kGlassEdge, 1.5));
  p.setBrush(kGlass);
  p.drawPath(glass.simplified());
}

void drawLiquid(QPainter& p, int tempC) {
  // Square-edged on whole pixels: the first red row is the mark's row.
  const int top = rowOf(tempC);
  p.fillRect(QRect(kTubeCentreX - kBoreHalfWidth, top, 2 * kBoreHalfWidth + 1, kBulbCentreY - top),
             palette::liquidRed);
  p.setPen(Qt::NoPen);
  p.setBrush(palette::liquidRed);
  p.drawEllipse(QPointF(kCentreX, kBulbCentreY), kBulbLiquidRadius, kBulbLiquidRadius);
}

void drawReflections(QPainter& p) {
  // Off the centre line, so the column reads the same along it.
  const QColor shine(255, 255, 255, 150);
  p.fillRect(QRect(kTubeCentreX - kGlassHalfWidth + 3, kTubeTop + 8, 2, kBulbCentreY - kTubeTop - 30), shine);
  p.setPen(Qt::NoPen);
  p.setBrush(shine);
  p.drawEllipse(QPointF(kCentreX - 9, kBulbCentreY - 7), 4, 6);
}

void drawScale(QPainter& p) {
  p.setFont(pictureFont(13, true));
  for (int tempC = 0; tempC <= kMaxC; tempC += 2) {
    const bool major = tempC % 10 == 0;
    const int length = major ? kMajorTickLength : kMinorTickLength;
    const int row = rowOf(tempC);
    p.fillRect(QRect(kTicksRightX, row, length, 1), kTickInk);
    p.fillRect(QRect(kTicksLeftEndX - length, row, length, 1), kTickInk);
    if (major) {
      p.setPen(kTickInk);
      p.drawText(QRectF(kLabelX, row - 10, 60, 21), Qt::AlignLeft | Qt::AlignVCenter, QString::number(tempC));
    }
  }
  p.setFont(pictureFont(16, true));
  p.drawText(QRectF(kLabelX, kBulbCentreY - 12, 60, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8("\u00B0C"));
}

QImage drawThermometer(int tempC) {
  QImage image = newCanvas(QSize(kWidth, kHeight), palette::panel);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawPlate(p);
  drawGlass(p);
  drawLiquid(p, tempC);
  drawReflections(p);
  drawScale(p);
  p.end();
  return image;
}

} // namespace

void writeThermometers(const OutputFolder& out) {
  for (int tempC = 0; tempC <= kMaxC; ++tempC)
    out.write(QStringLiteral("Graphics/Thermo%1.jpg").arg(tempC), encodeJpeg(drawThermometer(tempC), 90));
}

} // namespace assetgen
