/*
 * Makes opaque canvases to paint on and turns finished images into file bytes in memory. The
 * public encoders share one helper, which throws AssetError when Qt cannot write the image.
 */
#include "ImageEncoding.h"

#include "AssetError.h"

#include <QBuffer>

namespace assetgen {

namespace {

// A quality of -1 leaves the choice to Qt's default for the format.
QByteArray encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality))
    throw AssetError(std::string("no image writer for ") + format + " (Qt image plugins missing?)");
  return bytes;
}

} // namespace

QImage newCanvas(QSize size, const QColor& background) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  // Fixed resolution: the header bytes must not depend on the screen.
  image.setDotsPerMeterX(3780);
  // 3780 dots per metre × 0.0254 m per inch is about 96 dpi.
  image.setDotsPerMeterY(3780);
  return image;
}

QByteArray encodePng(const QImage& image) { return encode(image, "PNG", -1); }

QByteArray encodeBmp(const QImage& image) {
  return encode(image.convertToFormat(QImage::Format_RGB32), "BMP", -1);
}

QByteArray encodeJpeg(const QImage& image, int quality) {
  return encode(image, "JPG", quality);
}

} // namespace assetgen
