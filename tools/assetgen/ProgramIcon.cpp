// The program's icon: a copper mash kettle with a thermometer in it. One
// list of shapes on a 256 px square is written as SVG and painted as PNG at
// 48, 128 and 256 px (the menu's and the window's icon sizes).
#include "ImageEncoding.h"
#include "Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace assetgen {

namespace {

// Both svg() and painted() switch over the kind, so a new kind needs a case in each, or the shape
// is missing from that output. An ellipse ignores the radius.
struct Shape {
  enum class Kind { RoundedRect, Ellipse } kind;
  QRectF box;        // on the 256 px square
  double radius;     // corners of a rounded rectangle
  QColor fill;
  QColor stroke;     // no stroke when invalid
  double strokeWidth;
};

const QColor kOutline{74, 44, 20};

// The order is the painting order: later shapes cover earlier ones. The left handle spans x 10 to
// 50 and the kettle starts at 36, so the handle's inner end disappears behind the kettle. Tube,
// red column and bulb share the centre line x = 166; move them together.
std::vector<Shape> iconShapes() {
  using K = Shape::Kind;
  const QColor copper{190, 112, 52};
  const QColor copperDark{140, 78, 34};
  const QColor mash{232, 190, 92};
  const QColor glass{250, 250, 246};
  const QColor red{206, 40, 36};
  return {
      {K::Ellipse, {70, 14, 40, 26}, 0, QColor(220, 226, 232), {}, 0},        // steam
      {K::Ellipse, {96, 2, 30, 20}, 0, QColor(220, 226, 232), {}, 0},
      {K::RoundedRect, {10, 116, 40, 22}, 10, copperDark, kOutline, 6},      // handles
      {K::RoundedRect, {206, 116, 40, 22}, 10, copperDark, kOutline, 6},
      {K::RoundedRect, {36, 78, 184, 164}, 28, copper, kOutline, 8},         // kettle
      {K::RoundedRect, {50, 96, 156, 40}, 14, mash, {}, 0},                  // the mash
      {K::RoundedRect, {24, 64, 208, 28}, 12, copperDark, kOutline, 8},      // rim
      {K::RoundedRect, {148, 22, 36, 164}, 18, glass, kOutline, 6},          // thermometer
      {K::RoundedRect, {159, 70, 14, 110}, 7, red, {}, 0},
      {K::Ellipse, {140, 160, 52, 52}, 0, red, kOutline, 6},
  };
}

// Writes whole values without decimals and always with a point, whatever the locale: 92.0 becomes
// "92".
QString number(double v) { return QString::number(v, 'g', 6); }

QByteArray svg(const std::vector<Shape>& shapes) {
  QString text = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
      "  <title>Treberon</title>\n");
  for (const Shape& s : shapes) {
    // Without a stroke attribute SVG draws no outline, which matches the NoPen in painted().
    const QString paint =
        QStringLiteral("fill=\"%1\"").arg(s.fill.name()) +
        (s.stroke.isValid() ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(s.stroke.name(), number(s.strokeWidth))
                            : QString());
    switch (s.kind) {
      case Shape::Kind::RoundedRect:
        text += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                    .arg(number(s.box.x()), number(s.box.y()), number(s.box.width()), number(s.box.height()),
                         number(s.radius), paint);
        break;
      case Shape::Kind::Ellipse:
        // SVG wants centre and radii instead of a box: {140, 160, 52, 52} becomes cx 166, cy 186,
        // rx 26, ry 26.
        text += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5/>\n")
                    .arg(number(s.box.center().x()), number(s.box.center().y()), number(s.box.width() / 2),
                         number(s.box.height() / 2), paint);
        break;
    }
  }
  text += QStringLiteral("</svg>\n");
  return text.toUtf8();
}

// Does not use newCanvas(), whose RGB32 format has no alpha: the icon's surroundings must stay
// transparent.
QImage painted(const std::vector<Shape>& shapes, int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Scales the pen widths along with the shapes: at 48 px the factor is 0.1875, so a stroke of 8
  // comes out 1.5 pixels wide.
  p.scale(size / 256.0, size / 256.0);
  for (const Shape& s : shapes) {
    p.setBrush(s.fill);
    // Set anew for each shape, or the mash would inherit the outline of the kettle drawn before
    // it.
    p.setPen(s.stroke.isValid() ? QPen(s.stroke, s.strokeWidth) : QPen(Qt::NoPen));
    switch (s.kind) {
      case Shape::Kind::RoundedRect: p.drawRoundedRect(s.box, s.radius, s.radius); break;
      case Shape::Kind::Ellipse: p.drawEllipse(s.box); break;
    }
  }
  // Ends the painting before the image is returned, while the painter still refers to it.
  p.end();
  return image;
}

} // namespace

// One list feeds the SVG and the PNGs, so a changed shape shows up in all of them.
void writeProgramIcon(const OutputFolder& out) {
  const auto shapes = iconShapes();
  out.write(QStringLiteral("Graphics/treberon.svg"), svg(shapes));
  for (int size : {48, 128, 256})
    out.write(QStringLiteral("Graphics/treberon-%1.png").arg(size), encodePng(painted(shapes, size)));
}

} // namespace assetgen
