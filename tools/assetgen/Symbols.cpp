/*
 * Turns box coordinates, with y growing downwards, into painted symbols. A symbol function builds
 * its silhouette from simple paths, mostly united into one, and hands it to drawShape, which fills
 * and outlines it; drawDetail then lays inner parts on top without an outline. What is painted
 * later covers what came before, so the order of the calls is part of each picture. The painter is
 * the only shared state: its pen and brush are set anew before a path is drawn and are not
 * restored afterwards, while its transform is left to the caller.
 */
#include "Symbols.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace assetgen::symbol {

namespace {

void drawShape(QPainter& p, const QPainterPath& shape, const QColor& fill, const Ink& ink) {
  // Width 0 needs its own branch, because Qt draws a pen of width 0 as a one-pixel line instead of
  // none. Other widths scale with the painter and straddle the edge, half of the line lying
  // outside the shape.
  if (ink.outlineWidth > 0)
    p.setPen(QPen(ink.outline, ink.outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  else
    p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(shape);
}

void drawDetail(QPainter& p, const QPainterPath& shape, const Ink& ink) {
  p.setPen(Qt::NoPen);
  p.setBrush(ink.detail);
  p.drawPath(shape);
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(points)));
  path.closeSubpath();
  return path;
}

QPainterPath roundedRect(qreal x, qreal y, qreal w, qreal h, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  return path;
}

QPainterPath circle(QPointF centre, qreal radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// Thin lines become filled shapes, so they get the same outline as the rest.
QPainterPath strokeToShape(const QPainterPath& lines, qreal width) {
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // Simplifying merges the overlapping strokes; otherwise the outline would also run through the
  // places where lines cross.
  return stroker.createStroke(lines).simplified();
}

// Angles run clockwise from the top, hence the minus before the cosine. From (50, 50) with radius
// 44, 0 degrees gives (50, 6) and 90 degrees gives (94, 50).
QPointF polar(QPointF centre, qreal radius, qreal degreesFromTop) {
  const qreal rad = degreesFromTop * std::numbers::pi / 180.0;
  return {centre.x() + radius * std::sin(rad), centre.y() - radius * std::cos(rad)};
}

// The long hand points to twelve and the short one, at 120 degrees, to four. Scale 1 fits a face
// of radius 42, which is why clockFace divides its radius by 42.
QPainterPath clockHands(QPointF centre, qreal scale) {
  QPainterPath hands;
  hands.moveTo(polar(centre, 30 * scale, 0));
  hands.lineTo(centre);
  hands.lineTo(polar(centre, 20 * scale, 120));
  return strokeToShape(hands, 8 * scale);
}

void clockFace(QPainter& p, const Ink& ink, QPointF centre, qreal radius) {
  drawShape(p, circle(centre, radius), ink.fill, ink);
  QPainterPath marks;
  for (int quarter = 0; quarter < 4; ++quarter) {
    // The round caps add 0.06 of the radius to each end, so a mark reaches 0.98 of it and stays
    // just inside the rim.
    marks.moveTo(polar(centre, radius * 0.78, quarter * 90));
    marks.lineTo(polar(centre, radius * 0.92, quarter * 90));
  }
  drawDetail(p, strokeToShape(marks, radius * 0.12), ink);
  drawDetail(p, clockHands(centre, radius / 42.0), ink);
}

QPainterPath playTriangle(qreal left, qreal right, qreal top, qreal bottom) {
  return polygon({{left, top}, {right, (top + bottom) / 2}, {left, bottom}});
}

} // namespace

void flame(QPainter& p, const Ink& ink) {
  QPainterPath outer;
  outer.moveTo(52, 4);
  outer.cubicTo(58, 26, 84, 38, 82, 66);
  outer.cubicTo(80, 86, 66, 96, 50, 96);
  outer.cubicTo(33, 96, 18, 85, 18, 66);
  outer.cubicTo(18, 50, 28, 42, 32, 28);
  outer.cubicTo(38, 36, 40, 42, 42, 48);
  outer.cubicTo(44, 32, 42, 18, 52, 4);
  outer.closeSubpath();
  drawShape(p, outer, ink.fill, ink);

  QPainterPath core;
  core.moveTo(50, 46);
  core.cubicTo(56, 60, 68, 66, 66, 79);
  core.cubicTo(65, 88, 58, 92, 50, 92);
  core.cubicTo(42, 92, 34, 87, 34, 78);
  core.cubicTo(34, 66, 46, 62, 50, 46);
  core.closeSubpath();
  drawDetail(p, core, ink);
}

void stirrer(QPainter& p, const Ink& ink) {
  // Motor on top, shaft, and a two-bladed paddle seen from the side.
  QPainterPath shape = roundedRect(32, 4, 36, 20, 4);
  // The parts must overlap to unite into one contour: the shaft starts at 20 while the motor
  // reaches down to 24. Without the union each part would get an outline of its own.
  shape = shape.united(roundedRect(45, 20, 10, 56, 2));
  QPainterPath blades;
  blades.moveTo(50, 78);
  blades.cubicTo(40, 62, 14, 62, 6, 74);
  blades.cubicTo(12, 90, 40, 92, 50, 78);
  blades.cubicTo(60, 92, 88, 90, 94, 74);
  blades.cubicTo(86, 62, 60, 62, 50, 78);
  blades.closeSubpath();
  shape = shape.united(blades);
  shape = shape.united(circle({50, 78}, 8));
  drawShape(p, shape, ink.fill, ink);
  drawDetail(p, circle({50, 78}, 4), ink);
}

void pump(QPainter& p, const Ink& ink) {
  // Housing with the outlet leaving tangentially, standing on a foot.
  QPainterPath shape = circle({44, 54}, 32);
  // The outlet's upper edge at 22 is also the top of the circle, 54 - 32, so the two meet without
  // a step.
  shape = shape.united(roundedRect(44, 22, 50, 20, 2));
  shape = shape.united(polygon({{24, 80}, {64, 80}, {76, 96}, {12, 96}}));
  drawShape(p, shape, ink.fill, ink);
  drawDetail(p, playTriangle(30, 64, 36, 72), ink);
}

void snowflake(QPainter& p, const Ink& ink) {
  const QPointF centre(50, 50);
  QPainterPath lines;
  for (int spoke = 0; spoke < 6; ++spoke) {
    const qreal angle = spoke * 60.0;
    lines.moveTo(centre);
    lines.lineTo(polar(centre, 44, angle));
    // The side branches end about 38 units from the centre, 28 + 14 × cos 45°, and so stay short
    // of the spoke's tip at 44.
    const QPointF fork = polar(centre, 28, angle);
    lines.moveTo(fork);
    lines.lineTo(polar(fork, 14, angle - 45));
    lines.moveTo(fork);
    lines.lineTo(polar(fork, 14, angle + 45));
  }
  drawShape(p, strokeToShape(lines, 9), ink.fill, ink);
}

void bell(QPainter& p, const Ink& ink) {
  QPainterPath body;
  body.moveTo(50, 12);
  body.cubicTo(30, 12, 24, 30, 24, 48);
  body.lineTo(24, 62);
  body.cubicTo(24, 70, 14, 72, 10, 80);
  body.lineTo(90, 80);
  body.cubicTo(86, 72, 76, 70, 76, 62);
  body.lineTo(76, 48);
  body.cubicTo(76, 30, 70, 12, 50, 12);
  body.closeSubpath();
  // Knob and clapper reach from 3 down to 96, and their inner parts vanish in the body.
  QPainterPath shape = body.united(circle({50, 10}, 7)).united(circle({50, 86}, 10));
  drawShape(p, shape, ink.fill, ink);
}

void play(QPainter& p, const Ink& ink) {
  drawShape(p, playTriangle(24, 86, 14, 86), ink.fill, ink);
}

void playQueue(QPainter& p, const Ink& ink) {
  // A row of starts: one brew after the other.
  for (int i = 0; i < 3; ++i) {
    // The left edges are 4, 35 and 66 and the tips 38, 69 and 100. Each tip thus reaches 3 units
    // into the next triangle, which is painted over it, and the last one just touches the edge of
    // the box.
    const qreal left = 4 + i * 31;
    drawShape(p, playTriangle(left, left + 34, 24, 76), ink.fill, ink);
  }
}

void pause(QPainter& p, const Ink& ink) {
  drawShape(p, roundedRect(22, 16, 20, 68, 4).united(roundedRect(58, 16, 20, 68, 4)), ink.fill, ink);
}

void stop(QPainter& p, const Ink& ink) {
  drawShape(p, roundedRect(18, 18, 64, 64, 6), ink.fill, ink);
}

void previous(QPainter& p, const Ink& ink) {
  QPainterPath shape = roundedRect(12, 18, 14, 64, 3);
  // The tip at 30 leaves a gap of 4 units to the bar, which ends at 26. The symbol of next is the
  // mirror image, each x becoming 100 - x, so a change here belongs there too.
  shape = shape.united(polygon({{88, 18}, {88, 82}, {30, 50}}));
  drawShape(p, shape, ink.fill, ink);
}

void next(QPainter& p, const Ink& ink) {
  QPainterPath shape = roundedRect(74, 18, 14, 64, 3);
  shape = shape.united(polygon({{12, 18}, {12, 82}, {70, 50}}));
  drawShape(p, shape, ink.fill, ink);
}

void plus(QPainter& p, const Ink& ink) {
  // Uniting the bars keeps outlines out of the crossing.
  drawShape(p, roundedRect(40, 12, 20, 76, 4).united(roundedRect(12, 40, 76, 20, 4)), ink.fill, ink);
}

void minus(QPainter& p, const Ink& ink) {
  drawShape(p, roundedRect(12, 40, 76, 20, 4), ink.fill, ink);
}

void clock(QPainter& p, const Ink& ink) {
  clockFace(p, ink, {50, 50}, 44);
}

void alarmClock(QPainter& p, const Ink& ink) {
  // Two bells on top and two feet tell it from the plain clock.
  QPainterPath extras;
  extras.addEllipse(QPointF(20, 20), 15, 15);
  extras.addEllipse(QPointF(80, 20), 15, 15);
  QPainterPath feet;
  feet.moveTo(30, 82);
  feet.lineTo(20, 96);
  feet.moveTo(70, 82);
  feet.lineTo(80, 96);
  extras = extras.united(strokeToShape(feet, 9));
  // Bells and feet are painted first, because the face has to cover their inner ends.
  drawShape(p, extras, ink.detail, ink);
  clockFace(p, ink, {50, 56}, 38);
}

void folder(QPainter& p, const Ink& ink) {
  const QPainterPath back = polygon({{6, 20}, {36, 20}, {44, 28}, {84, 28}, {84, 82}, {6, 82}});
  drawShape(p, back, ink.detail, ink);
  // The front shares the lower corners (84, 82) and (6, 82) with the back and leans to the right,
  // leaving a strip of the back visible above it.
  const QPainterPath front = polygon({{22, 42}, {97, 42}, {84, 82}, {6, 82}});
  drawShape(p, front, ink.fill, ink);
}

void disk(QPainter& p, const Ink& ink) {
  const QPainterPath body = polygon({{8, 8}, {78, 8}, {92, 22}, {92, 92}, {8, 92}});
  drawShape(p, body, ink.fill, ink);
  drawDetail(p, roundedRect(24, 8, 44, 28, 2), ink);
  // The slot in the label takes the body's colour again, so the brush that drawDetail left behind
  // must be replaced.
  p.setBrush(ink.fill);
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(52, 14, 10, 18));
  drawDetail(p, roundedRect(18, 50, 64, 36, 3), ink);
}

void hand(QPainter& p, const Ink& ink) {
  // An open palm, fingers up.
  QPainterPath shape = roundedRect(24, 46, 54, 48, 18);
  shape = shape.united(roundedRect(26, 18, 12, 44, 6));
  shape = shape.united(roundedRect(39, 8, 12, 50, 6));
  shape = shape.united(roundedRect(52, 12, 12, 48, 6));
  shape = shape.united(roundedRect(65, 22, 11, 40, 5.5));
  // The thumb is built around the origin because the rotation turns about that point. Its path is
  // rotated first and moved to (22, 72) afterwards; the negative angle tilts the upper end to the
  // left.
  QPainterPath thumb = roundedRect(-6, -28, 12, 40, 6);
  thumb = QTransform().translate(22, 72).rotate(-48).map(thumb);
  shape = shape.united(thumb);
  drawShape(p, shape, ink.fill, ink);
}

void gear(QPainter& p, const Ink& ink) {
  const QPointF centre(50, 50);
  QPainterPath shape = circle(centre, 34);
  for (int tooth = 0; tooth < 8; ++tooth) {
    // Before its rotation a tooth spans 25 to 47 units above the centre. The inner end lies within
    // the disc of radius 34, so 13 units stand out and no gap opens at the root.
    const QPainterPath block = roundedRect(-9, -47, 18, 22, 3);
    shape = shape.united(QTransform().translate(centre.x(), centre.y()).rotate(tooth * 45.0).map(block));
  }
  // The hole is cut last, after all the teeth are joined, and its rim gets the same outline as the
  // outside.
  shape = shape.subtracted(circle(centre, 14));
  drawShape(p, shape, ink.fill, ink);
}

} // namespace assetgen::symbol
