// The state of the automatic run: stopped, running, paused, start scheduled.
#include "ImageEncoding.h"
#include "Palette.h"
#include "Pictures.h"
#include "SymbolTile.h"

namespace assetgen {

namespace {

// One row of the table below: the file, its tile colour, and the symbol with its ink.
struct StatusPicture {
  const char* fileName;
  QColor background;
  SymbolDrawer symbol;
  Ink ink;
};

} // namespace

void writeStatusPictures(const OutputFolder& out) {
  // Dark ink instead of the white of the other states, as white would hardly show on yellow.
  // darker(300) cuts the brightness to a third: (242, 194, 0) becomes about (80, 64, 0).
  const QColor pausedInk = palette::statePaused.darker(300);
  const StatusPicture pictures[] = {
      {"Automatik-inaktiv.bmp", palette::stateStopped, symbol::stop,
       {palette::white, palette::white, palette::stateStopped.darker(200), 3.5}},
      {"Automatik-aktiv.bmp", palette::stateRunning, symbol::play,
       {palette::white, palette::white, palette::stateRunning.darker(220), 3.5}},
      {"Automatik-pause.bmp", palette::statePaused, symbol::pause, {pausedInk, pausedInk, pausedInk, 0}},
      {"Automatik-timer.bmp", palette::stateScheduled, symbol::clock,
       {palette::white, palette::navyBlueDark, palette::navyBlueDark, 3.5}},
  };
  // Size 48 and the same tile settings as the load pictures, so both sets match in shape.
  for (const StatusPicture& picture : pictures)
    out.write(QStringLiteral("Graphics/") + QLatin1String(picture.fileName),
              encodeBmp(drawTile({48, picture.background, true, 7}, picture.symbol, picture.ink)));
}

} // namespace assetgen
