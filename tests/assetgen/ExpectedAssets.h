#pragma once
// What the program folder must hold after a run, by name.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

struct PictureFile {
  QString path;         // relative to the program folder
  QByteArray format;    // as QImageReader names it
  QSize size;
};

QString thermometerPath(int tempC);
QStringList loadPictureNames();      // "Feuer-ein.bmp", "Feuer-aus.bmp", …
QStringList statusPictureNames();
QStringList glyphNames();            // rest start modes and command glyphs

std::vector<PictureFile> expectedPictures();
