#pragma once
// The values of the window's controls, as the window's logic sees them.
#include <QString>
#include <QStringList>
#include <optional>

namespace fuehlwerk {

struct EditControl {
  QString text;
};

// A line of text; `warning` while it tells of something the brewer must see.
struct LabelControl {
  QString caption;
  bool warning = false;
};

struct ButtonControl {
  QString caption;
  bool enabled = true;
};

struct ComboBoxControl {
  QStringList items;
  int itemIndex = -1;
  QString text() const { return items.value(itemIndex); }
};

struct TimerControl {
  int intervalMs = 1000;
  bool enabled = true;
};

// A multi-line log. It keeps its newest lines only, so a bridge left running
// for weeks does not grow without end; linesAdded counts every line ever added.
struct MemoControl {
  static constexpr qsizetype kMaxLines = 10000;
  QStringList lines;
  qint64 linesAdded = 0;

  void add(const QString& line) {
    lines.append(line);
    ++linesAdded;
    if (lines.size() > kMaxLines) lines.removeFirst();
  }
};

struct WindowPlacement {
  std::optional<int> left;  // empty while the window sits where it was first shown
  std::optional<int> top;
};

}  // namespace fuehlwerk
