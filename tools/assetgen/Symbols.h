#pragma once
// The symbols of loads, states and buttons, drawn as paths in a box of
// 100 × 100 units. The caller scales the painter to the picture size, so one
// drawing serves the 24- and the 48-pixel pictures alike.
#include <QColor>
#include <QPainter>

namespace assetgen {

struct Ink {
  QColor fill;
  QColor detail;        // inner parts: the flame's core, clock hands, labels
  QColor outline;
  qreal outlineWidth;   // in box units; 0 draws no outline
};

namespace symbol {

void flame(QPainter& p, const Ink& ink);
void stirrer(QPainter& p, const Ink& ink);
void pump(QPainter& p, const Ink& ink);
void snowflake(QPainter& p, const Ink& ink);
void bell(QPainter& p, const Ink& ink);

void play(QPainter& p, const Ink& ink);
void playQueue(QPainter& p, const Ink& ink);
void pause(QPainter& p, const Ink& ink);
void stop(QPainter& p, const Ink& ink);
void previous(QPainter& p, const Ink& ink);
void next(QPainter& p, const Ink& ink);
void plus(QPainter& p, const Ink& ink);
void minus(QPainter& p, const Ink& ink);

void clock(QPainter& p, const Ink& ink);
void alarmClock(QPainter& p, const Ink& ink);
void folder(QPainter& p, const Ink& ink);
void disk(QPainter& p, const Ink& ink);
void hand(QPainter& p, const Ink& ink);
void gear(QPainter& p, const Ink& ink);

} // namespace symbol
} // namespace assetgen
