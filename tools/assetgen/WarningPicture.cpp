// Warnung85.bmp: shown over the thermometer after a reading of exactly
// 85 °C was refused, the value a DS18B20 reports right after power-on.
#include "Fonts.h"
#include "ImageEncoding.h"
#include "Palette.h"
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace assetgen {

namespace {

const QColor kWarningYellow{255, 210, 31};

QImage drawWarning() {
  QImage image = newCanvas(QSize(120, 120), palette::panel);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  p.setPen(QPen(palette::ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kWarningYellow);
  p.drawPolygon(QPolygonF({QPointF(60, 6), QPointF(112, 80), QPointF(8, 80)}));

  p.setPen(Qt::NoPen);
  p.setBrush(palette::ink);
  p.drawRoundedRect(QRectF(55, 28, 10, 30), 4, 4);
  p.drawEllipse(QPointF(60, 68), 5.5, 5.5);

  p.setPen(palette::ink);
  p.setFont(pictureFont(24, true));
  p.drawText(QRectF(0, 84, 120, 32), Qt::AlignCenter, QString::fromUtf8("85 \u00B0C?"));
  p.end();
  return image;
}

} // namespace

void writeWarningPicture(const OutputFolder& out) {
  out.write(QStringLiteral("Graphics/Warnung85.bmp"), encodeBmp(drawWarning()));
}

} // namespace assetgen
