#pragma once
// Canvases and their file encodings. Canvases are opaque RGB32, which the BMP
// writer stores as 24-bit pixels.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace assetgen {

QImage newCanvas(QSize size, const QColor& background);

QByteArray encodeBmp(const QImage& image);
QByteArray encodePng(const QImage& image);
QByteArray encodeJpeg(const QImage& image, int quality);

} // namespace assetgen
