#pragma once
// A picture file read into a pixmap. The formats Qt reads itself (BMP,
// PNG, the PPM family, XBM, XPM) are read without asking Qt's image
// plugins, which are then loaded only for a picture of another kind (or a
// file whose contents do not match its name).
#include <QPixmap>
#include <QString>

namespace treberon::gui {

// The picture, or a null pixmap when the file is missing or no picture.
QPixmap readPictureFile(const QString& path);

}  // namespace treberon::gui
