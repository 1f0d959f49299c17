/*
 * Reads a picture file into a pixmap, first with the reader its suffix names, then with Qt's own
 * detection; the result is null when neither can read it.
 */
#include "gui/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>

#include <array>

namespace treberon::gui {
namespace {

constexpr std::array kBuiltInFormats = {"bmp", "png", "pbm", "pgm", "ppm", "xbm", "xpm"};

// Compares exactly, so the suffix must already be in lower case.
bool builtIn(const QByteArray& suffix) {
  for (const char* format : kBuiltInFormats) {
    if (suffix == format) return true;
  }
  return false;
}

}  // namespace

QPixmap readPictureFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  if (builtIn(suffix)) {
    // With the format given and no guessing, Qt's own reader takes the file.
    QImageReader reader(path, suffix);
    reader.setAutoDetectImageFormat(false);
    if (QImage image = reader.read(); !image.isNull()) return QPixmap::fromImage(std::move(image));
  }
  // Reached by other suffixes such as jpg, and by files whose content doesn't match their suffix.
  QPixmap picture;
  picture.load(path);
  return picture;
}

}  // namespace treberon::gui
