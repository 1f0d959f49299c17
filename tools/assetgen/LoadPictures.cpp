// The load pictures: green while a load is on, orange while it is off.
#include "Palette.h"
#include "Pictures.h"
#include "ImageEncoding.h"
#include "SymbolTile.h"

#include <array>

namespace assetgen {

namespace {

enum class Load { Heater, Stirrer, Pump, Cooling, Alarm };

// writeLoadPictures walks this list, so a new Load needs an entry here as well as a case in
// lookOf; without the entry it gets no pictures.
constexpr std::array kLoads{Load::Heater, Load::Stirrer, Load::Pump, Load::Cooling, Load::Alarm};

struct LoadLook {
  QString baseName;
  SymbolDrawer symbol;
  bool warmCore;   // the flame keeps its yellow core; other holes show the ground
};

LoadLook lookOf(Load load) {
  switch (load) {
  case Load::Heater: return {QStringLiteral("Feuer"), symbol::flame, true};
  case Load::Stirrer: return {QStringLiteral("Ruehrwerk"), symbol::stirrer, false};
  case Load::Pump: return {QStringLiteral("Pumpe"), symbol::pump, false};
  case Load::Cooling: return {QString::fromUtf8("K\u00FChlung"), symbol::snowflake, false};
  case Load::Alarm: return {QStringLiteral("Alarm"), symbol::bell, false};
  }
  // Reached only by a value outside the enum; the look then has no name and no symbol.
  return {};
}

QImage drawLoad(const LoadLook& look, bool on) {
  const QColor background = on ? palette::loadOn : palette::loadOff;
  // A detail in the ground colour looks like a hole in the white symbol, so it has to follow the
  // on or off colour.
  const QColor detail = look.warmCore ? palette::flameYellow : background;
  const Ink ink{palette::white, detail, background.darker(220), 3.5};
  return drawTile({48, background, true, 7}, look.symbol, ink);
}

} // namespace

void writeLoadPictures(const OutputFolder& out) {
  for (const Load load : kLoads) {
    const LoadLook look = lookOf(load);
    // The name and the flag must agree: Feuer-ein.bmp is the green tile, Feuer-aus.bmp the orange
    // one.
    out.write(QStringLiteral("Graphics/%1-ein.bmp").arg(look.baseName), encodeBmp(drawLoad(look, true)));
    out.write(QStringLiteral("Graphics/%1-aus.bmp").arg(look.baseName), encodeBmp(drawLoad(look, false)));
  }
}

} // namespace assetgen
