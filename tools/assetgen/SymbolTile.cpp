/*
 * Paints the background, an optional frame and then one symbol, whose 100-unit box is scaled to
 * the room the margin leaves.
 */
#include "SymbolTile.h"

#include "ImageEncoding.h"

namespace assetgen {

QImage drawTile(const TileLook& look, SymbolDrawer drawSymbol, const Ink& ink) {
  QImage image = newCanvas(QSize(look.sizePx, look.sizePx), look.background);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (look.framed) {
    p.setPen(QPen(look.background.darker(140), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, look.sizePx - 2, look.sizePx - 2));
  }
  const qreal boxPx = look.sizePx - 2 * look.marginPx;
  // The shift precedes the scaling, so the margin counts in pixels, not in box units.
  p.translate(look.marginPx, look.marginPx);
  p.scale(boxPx / 100.0, boxPx / 100.0);
  drawSymbol(p, ink);
  p.end();
  return image;
}

} // namespace assetgen
