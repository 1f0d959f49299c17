#include "core/Controls.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/Form.h"
#include "core/Text.h"

namespace treberon {

const char* controlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label: return "Label";
    case ControlKind::Edit: return "Edit";
    case ControlKind::Memo: return "Memo";
    case ControlKind::Button: return "Button";
    case ControlKind::BitBtn: return "BitBtn";
    case ControlKind::CheckBox: return "CheckBox";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::Panel: return "Panel";
    case ControlKind::GroupBox: return "GroupBox";
    case ControlKind::Image: return "Image";
    case ControlKind::Gauge: return "Gauge";
    case ControlKind::TrackBar: return "TrackBar";
    case ControlKind::UpDown: return "UpDown";
    case ControlKind::PageControl: return "PageControl";
    case ControlKind::TabSheet: return "TabSheet";
    case ControlKind::StringGrid: return "StringGrid";
    case ControlKind::Chart: return "Chart";
    case ControlKind::Browser: return "Browser";
    case ControlKind::DateTimePicker: return "DateTimePicker";
  }
  return "?";
}

Control::Control(Form& form, const ControlDecl& decl)
    : form_(form),
      kind_(decl.kind),
      name_(decl.name),
      parent_(decl.parent),
      text_(decl.caption),
      geometry_(decl.geometry),
      hint_(decl.hint),
      visible_(decl.visible),
      enabled_(decl.enabled),
      color_(decl.color),
      hasColor_(decl.hasColor),
      font_(decl.font) {}

// The revision goes up before the form is told, so a form that reads it during the notice gets the
// new count. Setters that raise several notices raise it several times.
void Control::notify(Property property) {
  ++revision_;
  form_.notify(*this, property);
}

void Control::fireChange() {
  if (onChange) {
    // Runs a copy, because a handler may assign onChange itself, which would otherwise destroy the
    // callable while it is still running. The test before it matters too: calling an empty
    // std::function throws.
    auto handler = onChange;
    handler();
  }
}

void Control::setText(const std::string& text) {
  // Besides saving a notice, this ends recursion: a handler that sets the same text again returns
  // here.
  if (text == text_) return;
  text_ = text;
  notify(Property::Text);
  fireChange();
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  notify(Property::Visible);
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  notify(Property::Enabled);
}

void Control::setHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  notify(Property::Hint);
}

int Control::hintDisplayMs() const { return 50 * static_cast<int>(text::characterCount(hint_)); }

void Control::setColor(std::uint32_t rgb) {
  // The flag is tested as well because clearColor leaves the old value in color_. Setting that
  // same colour after a clear must still count as a change, and so must 0 (black) on a control
  // that had no colour.
  if (hasColor_ && rgb == color_) return;
  color_ = rgb;
  hasColor_ = true;
  notify(Property::Color);
}

void Control::clearColor() {
  if (!hasColor_) return;
  hasColor_ = false;
  notify(Property::Color);
}

void Control::setFont(const FontStyle& font) {
  if (font == font_) return;
  font_ = font;
  notify(Property::Font);
}

void Control::setGeometry(const Rect& geometry) {
  if (geometry == geometry_) return;
  geometry_ = geometry;
  notify(Property::Geometry);
}

namespace {
void call(const std::function<void()>& f) {
  if (f) {
    auto handler = f;
    handler();
  }
}
}  // namespace

void Control::click() { call(onClick); }
void Control::doubleClick() { call(onDblClick); }
void Control::mouseUp() { call(onMouseUp); }
void Control::leave() { call(onExit); }

// The handler gets a reference to this local copy, so its replacement reaches the caller only
// through the return value. Without a handler the key comes back unchanged.
char32_t Control::keyPress(char32_t key) {
  if (onKeyPress) {
    auto handler = onKeyPress;
    handler(key);
  }
  return key;
}

BitBtn::BitBtn(Form& form, const ControlDecl& decl)
    : Control(form, decl), picture_(decl.picture), captionShown_(decl.captionShown) {}

void BitBtn::setPicture(const std::string& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  notify(Property::Picture);
}

Edit::Edit(Form& form, const ControlDecl& decl)
    : Control(form, decl), readOnly_(decl.readOnly), masked_(decl.masked) {}

void Edit::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  notify(Property::ReadOnly);
}

Memo::Memo(Form& form, const ControlDecl& decl) : Control(form, decl) {}

void Memo::addLine(const std::string& line) {
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kDroppedLines);
  lines_.push_back(line);
  notify(Property::LineAdded);
}

void Memo::clear() {
  if (lines_.empty()) return;
  lines_.clear();
  notify(Property::Lines);
}

void Memo::setLines(std::vector<std::string> lines) {
  const std::size_t dropped = lines.size() > kMaxLines ? lines.size() - kMaxLines : 0;
  lines_.assign(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(dropped)),
                std::make_move_iterator(lines.end()));
  notify(Property::Lines);
}

CheckBox::CheckBox(Form& form, const ControlDecl& decl) : Control(form, decl), checked_(decl.checked) {}

void CheckBox::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  notify(Property::Checked);
  // Both code and user changes run onClick through here, after the state is stored. A handler that
  // sets the same state again stops at the comparison above.
  click();
}

ComboBox::ComboBox(Form& form, const ControlDecl& decl)
    : Control(form, decl), items_(decl.items), itemIndex_(decl.itemIndex), editable_(decl.editableList) {
  // With no declared index the caption picks the item: items "A", "B" and caption "B" give index
  // 1. A declared index within the list works the other way and overwrites the caption with the
  // item's text. Nothing is notified during construction.
  if (itemIndex_ < 0) {
    const auto it = std::find(items_.begin(), items_.end(), text_);
    itemIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  } else if (itemIndex_ < static_cast<int>(items_.size())) {
    text_ = items_[static_cast<std::size_t>(itemIndex_)];
  }
  // A fixed list can't show a text that isn't one of its items, so an unmatched caption is
  // dropped; an editable box keeps it.
  if (itemIndex_ < 0 && !editable_) text_.clear();
}

void ComboBox::setItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The old index would point into the new list, so the selection is dropped even if the same text
  // occurs there. All three fields are settled before the first notice, so no observer sees a new
  // list with an old index.
  itemIndex_ = -1;
  if (!editable_) text_.clear();
  notify(Property::Items);
  notify(Property::ItemIndex);
  notify(Property::Text);
}

void ComboBox::setItemIndex(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size())) index = -1;
  // Index -1 empties a fixed list but leaves the typed text of an editable box alone.
  const std::string newText = index >= 0 ? items_[static_cast<std::size_t>(index)] : (editable_ ? text_ : "");
  if (index == itemIndex_ && newText == text_) return;
  itemIndex_ = index;
  text_ = newText;
  notify(Property::ItemIndex);
  notify(Property::Text);
}

void ComboBox::setText(const std::string& text) {
  // Finds the first match, so of duplicate items the lowest index is selected.
  const auto it = std::find(items_.begin(), items_.end(), text);
  const int index = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  const std::string newText = (index >= 0 || editable_) ? text : "";
  // The index alone doesn't tell: two different typed texts in an editable box both have index -1.
  if (index == itemIndex_ && newText == text_) return;
  itemIndex_ = index;
  text_ = newText;
  notify(Property::ItemIndex);
  notify(Property::Text);
}

void ComboBox::select(int index) {
  setItemIndex(index);
  fireChange();
  click();
}

RangeControl::RangeControl(Form& form, const ControlDecl& decl)
    : Control(form, decl), min_(decl.min), max_(decl.max), position_(std::clamp(decl.position, decl.min, decl.max)) {}

void RangeControl::setRange(int min, int max) {
  if (min == min_ && max == max_) return;
  min_ = min;
  // Keeps max_ from falling below min_, which std::clamp in setPosition requires: setRange(10, 5)
  // stores 10 to 10.
  max_ = std::max(min, max);
  notify(Property::Range);
  // Fits the old position into the new range. At position 80, setRange(0, 50) moves it to 50 and
  // fires onChange; at position 30 only the range notice goes out.
  setPosition(position_);
}

void RangeControl::setPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  notify(Property::Position);
  fireChange();
}

Image::Image(Form& form, const ControlDecl& decl) : Control(form, decl), picture_(decl.picture) {}

void Image::setPicture(const std::string& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  notify(Property::Picture);
}

// The declared caption serves as the name of the first sheet shown.
PageControl::PageControl(Form& form, const ControlDecl& decl) : Control(form, decl), activePage_(decl.caption) {}

void PageControl::setActivePage(const std::string& sheetName) {
  if (sheetName == activePage_) return;
  activePage_ = sheetName;
  notify(Property::ActivePage);
}

void PageControl::selectPage(const std::string& sheetName) {
  setActivePage(sheetName);
  fireChange();
}

StringGrid::StringGrid(Form& form, const ControlDecl& decl) : Control(form, decl) {}

// Copies the whole table into a new one, swapping in `value` at the changed cell; the defaults of
// -1 match no cell. The old table must stay in place until the loops end, because they read from
// it.
void StringGrid::rebuild(int rows, int cols, int changedCol, int changedRow, std::string_view value) {
  GridCells cells(cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) cells.addCell(r == changedRow && c == changedCol ? value : cells_.cell(c, r));
    cells.endRow();
  }
  cells_ = std::move(cells);
  notify(Property::Cells);
}

void StringGrid::setSize(int rows, int cols) { rebuild(std::max(rows, 0), std::max(cols, 0)); }

void StringGrid::setRows(GridCells rows) {
  cells_ = std::move(rows);
  notify(Property::Cells);
}

void StringGrid::setCell(int col, int row, std::string_view value) {
  if (row < 0 || col < 0) return;
  // Grows the table when the cell lies outside it but never shrinks it: in a grid of 2 rows and 2
  // columns, setCell(3, 0, ...) gives 2 rows and 4 columns. Each call rebuilds everything, so
  // setRows suits bulk changes better.
  rebuild(std::max(row + 1, rowCount()), std::max(col + 1, colCount()), col, row, value);
}

Chart::Chart(Form& form, const ControlDecl& decl)
    : Control(form, decl), series_(decl.chart.series), bottom_(decl.chart.bottom), left_(decl.chart.left),
      legend_(decl.chart.legend) {}

ChartSeries& Chart::find(const std::string& name) {
  for (auto& s : series_) {
    if (s.name == name) return s;
  }
  throw std::out_of_range("no series " + name + " in " + name_);
}

// The cast lets the const accessor share the lookup; find itself changes nothing.
const ChartSeries& Chart::series(const std::string& name) const { return const_cast<Chart*>(this)->find(name); }

void Chart::setSeriesPoints(const std::string& name, std::vector<ChartPoint> points) {
  // An unknown name throws before the notice. Points aren't compared with the old ones, so each
  // successful call notifies.
  find(name).points = std::move(points);
  notify(Property::Series);
}

void Chart::appendSeriesPoints(const std::string& name, std::initializer_list<ChartPoint> points) {
  std::vector<ChartPoint>& series = find(name).points;
  series.insert(series.end(), points);
  notify(Property::Series);
}

void Chart::setSeriesTitle(const std::string& name, const std::string& title) {
  ChartSeries& s = find(name);
  if (s.title == title) return;
  s.title = title;
  notify(Property::Series);
}

void Chart::setBottomRange(double min, double max) {
  if (min == bottom_.min && max == bottom_.max) return;
  bottom_.min = min;
  bottom_.max = max;
  notify(Property::Axes);
}

void Chart::setLeftRange(double min, double max) {
  if (min == left_.min && max == left_.max) return;
  left_.min = min;
  left_.max = max;
  notify(Property::Axes);
}

void Browser::navigate(const std::string& path) {
  // Stored and notified without comparison, so navigating to the same path still raises the
  // revision.
  document_ = path;
  notify(Property::Document);
}

}  // namespace treberon
