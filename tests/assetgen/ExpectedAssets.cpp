/*
 * Builds from fixed names and numbers the list of pictures a run of the generator has to leave,
 * each with its path, format and pixel size. expectedPictures puts the name lists below Graphics/,
 * and the picture tests also use those lists alone to open files by name. A name changed here
 * therefore changes what several tests look for.
 */
#include "ExpectedAssets.h"

QString thermometerPath(int tempC) {
  return QStringLiteral("Graphics/Thermo%1.jpg").arg(tempC);
}

QStringList loadPictureNames() {
  QStringList names;
  // fromUtf8 needs these literals to be UTF-8. Ruehrwerk is spelled out and Kühlung keeps its
  // umlaut; both spellings are the real file names.
  for (const char* load : {"Feuer", "Ruehrwerk", "Pumpe", "K\u00FChlung", "Alarm"}) {
    names << QString::fromUtf8(load) + QStringLiteral("-ein.bmp");
    names << QString::fromUtf8(load) + QStringLiteral("-aus.bmp");
  }
  return names;
}

QStringList statusPictureNames() {
  return {QStringLiteral("Automatik-inaktiv.bmp"), QStringLiteral("Automatik-aktiv.bmp"),
          QStringLiteral("Automatik-pause.bmp"), QStringLiteral("Automatik-timer.bmp")};
}

QStringList glyphNames() {
  return {QStringLiteral("Feuer.bmp"),          QStringLiteral("Uhr.bmp"),
          QStringLiteral("Eis.bmp"),            QStringLiteral("play.bmp"),
          QStringLiteral("Multiplay.bmp"),      QStringLiteral("Glyph-pause.bmp"),
          QStringLiteral("Glyph-stop.bmp"),     QStringLiteral("Glyph-zurueck.bmp"),
          QStringLiteral("Glyph-vor.bmp"),      QStringLiteral("Glyph-plus.bmp"),
          QStringLiteral("Glyph-minus.bmp"),    QStringLiteral("Glyph-laden.bmp"),
          QStringLiteral("Glyph-speichern.bmp"), QStringLiteral("Glyph-timer.bmp"),
          QStringLiteral("Glyph-manuell.bmp"),  QStringLiteral("Glyph-automatik.bmp")};
}

// 101 thermometers (0 to 100), 14 state pictures, 16 glyphs, the warning and 3 icons make 135
// entries. The SVG icon is not among them.
std::vector<PictureFile> expectedPictures() {
  std::vector<PictureFile> pictures;
  for (int tempC = 0; tempC <= 100; ++tempC)
    pictures.push_back({thermometerPath(tempC), "jpeg", {177, 454}});
  for (const QString& name : loadPictureNames() + statusPictureNames())
    pictures.push_back({QStringLiteral("Graphics/") + name, "bmp", {48, 48}});
  for (const QString& name : glyphNames())
    pictures.push_back({QStringLiteral("Graphics/") + name, "bmp", {24, 24}});
  pictures.push_back({QStringLiteral("Graphics/Warnung85.bmp"), "bmp", {120, 120}});
  for (int size : {48, 128, 256})
    pictures.push_back({QStringLiteral("Graphics/treberon-%1.png").arg(size), "png", {size, size}});
  return pictures;
}
