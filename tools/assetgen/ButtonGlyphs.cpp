// Small pictures for buttons: the rest start modes and the command glyphs.
// They sit on the button face colour, which is also their bottom-left pixel,
// so a button may treat that colour as transparent.
#include "ImageEncoding.h"
#include "Palette.h"
#include "Pictures.h"
#include "SymbolTile.h"

namespace assetgen {

namespace {

struct Glyph {
  const char* fileName;
  SymbolDrawer symbol;
  Ink ink;
};

constexpr qreal kOutline = 5;   // about one pixel at 24 × 24

} // namespace

void writeButtonGlyphs(const OutputFolder& out) {
  using namespace palette;
  const Ink green{playGreen, playGreen, playGreenDark, kOutline};
  const Ink red{stopRed, stopRed, stopRedDark, kOutline};
  const Ink navy{navyBlue, navyBlue, navyBlueDark, kOutline};
  const Ink clockFace{white, navyBlueDark, navyBlueDark, kOutline};
  const Glyph glyphs[] = {
      // Rest start modes: reached from below, at once, reached from above.
      {"Feuer.bmp", symbol::flame, {flameRed, flameYellow, stopRedDark, kOutline}},
      {"Uhr.bmp", symbol::clock, clockFace},
      {"Eis.bmp", symbol::snowflake, {iceBlue, iceBlue, iceBlueDark, 3}},
      // Commands.
      {"play.bmp", symbol::play, green},
      {"Multiplay.bmp", symbol::playQueue, green},
      {"Glyph-pause.bmp", symbol::pause, {pauseAmber, pauseAmber, pauseAmberDark, kOutline}},
      {"Glyph-stop.bmp", symbol::stop, red},
      {"Glyph-zurueck.bmp", symbol::previous, navy},
      {"Glyph-vor.bmp", symbol::next, navy},
      {"Glyph-plus.bmp", symbol::plus, green},
      {"Glyph-minus.bmp", symbol::minus, red},
      {"Glyph-laden.bmp", symbol::folder, {QColor(242, 193, 78), QColor(212, 154, 34), QColor(128, 84, 0), kOutline}},
      {"Glyph-speichern.bmp", symbol::disk, {navyBlue, QColor(221, 227, 234), navyBlueDark, kOutline}},
      {"Glyph-timer.bmp", symbol::alarmClock, clockFace},
      {"Glyph-manuell.bmp", symbol::hand, {QColor(241, 194, 125), QColor(241, 194, 125), QColor(138, 90, 43), kOutline}},
      {"Glyph-automatik.bmp", symbol::gear, {QColor(106, 116, 128), QColor(106, 116, 128), QColor(47, 54, 64), kOutline}},
  };
  for (const Glyph& glyph : glyphs)
    out.write(QStringLiteral("Graphics/") + QLatin1String(glyph.fileName),
              encodeBmp(drawTile({24, buttonFace, false, 1}, glyph.symbol, glyph.ink)));
}

} // namespace assetgen
