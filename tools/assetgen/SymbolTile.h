#pragma once
// One symbol on a square picture of a given colour.
#include "Symbols.h"

#include <QImage>

namespace assetgen {

using SymbolDrawer = void (*)(QPainter&, const Ink&);

struct TileLook {
  int sizePx;
  QColor background;
  bool framed;       // a darker edge, for the coloured state pictures
  qreal marginPx;    // room between the picture's edge and the symbol's box
};

QImage drawTile(const TileLook& look, SymbolDrawer drawSymbol, const Ink& ink);

} // namespace assetgen
