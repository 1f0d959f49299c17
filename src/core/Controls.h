#pragma once
// The headless control model: the window's controls with the properties and
// events the program uses. A control's text or caption is its value. Setting
// a property from code fires the same change handler as a user's edit.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChartData.h"
#include "core/GridCells.h"

namespace treberon {

class Form;

enum class ControlKind {
  Label,
  Edit,
  Memo,
  Button,
  BitBtn,
  CheckBox,
  ComboBox,
  Panel,
  GroupBox,
  Image,
  Gauge,
  TrackBar,
  UpDown,
  PageControl,
  TabSheet,
  StringGrid,
  Chart,
  Browser,
  DateTimePicker,
};

const char* controlKindName(ControlKind kind);

// What a date-time picker picks: a day ("dd.mm.yyyy") or a time of day
// ("hh:mm:ss"), held as that text.
enum class PickerKind { Date, Time };

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// Which property changed, for observers (the renderer).
enum class Property {
  Text,
  Checked,
  Items,
  ItemIndex,
  Visible,
  Enabled,
  Hint,
  Color,
  Picture,
  Position,
  Range,
  Geometry,
  ActivePage,
  Lines,
  Cells,
  Font,
  ReadOnly,
  Series,
  Axes,
  Document,
  // A memo's new last line: the lines before it are as they were, but for
  // the oldest, which may have gone (Memo::kDroppedLines of them).
  LineAdded,
};

struct FontStyle {
  int sizePx = 0;             // 0: the form's font
  bool bold = false;
  std::uint32_t color = 0;    // 0xRRGGBB; 0 with `hasColor` false: default
  bool hasColor = false;
  std::string family;         // empty: the form's font
  bool operator==(const FontStyle&) const = default;
};

// Declaration of one control: what the form is built from.
struct ControlDecl {
  ControlKind kind = ControlKind::Label;
  std::string name;
  std::string parent;          // empty: the form's client area
  Rect geometry;               // at window scale 1.0, relative to the parent
  std::string caption;         // caption, text or form default
  std::vector<std::string> items;
  std::string hint;
  int min = 0;
  int max = 100;
  int position = 0;
  int itemIndex = -1;          // combo boxes: -1 means "from caption"
  bool visible = true;
  bool enabled = true;
  bool checked = false;
  bool readOnly = false;
  bool masked = false;         // edits: the text is shown masked (passwords)
  bool editableList = false;   // combo box whose text may be typed freely
  std::string picture;         // picture file relative to the program folder
  bool captionShown = true;    // picture buttons: false when the caption is a value the picture stands for
  std::uint32_t color = 0;     // 0xRRGGBB background
  bool hasColor = false;
  FontStyle font;
  ChartDecl chart;             // charts: series, axes, legend
  PickerKind picker = PickerKind::Date;  // date-time pickers: what they pick
};

class Control {
 public:
  Control(Form& form, const ControlDecl& decl);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& form() const { return form_; }
  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  const std::string& parentName() const { return parent_; }

  const std::string& text() const { return text_; }
  // Same value as text; the caption of buttons, labels and panels.
  const std::string& caption() const { return text_; }
  virtual void setText(const std::string& text);
  void setCaption(const std::string& caption) { setText(caption); }

  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const std::string& hint() const { return hint_; }
  void setHint(const std::string& hint);
  // The hint stays visible 50 ms per character.
  int hintDisplayMs() const;
  std::uint32_t color() const { return color_; }
  bool hasColor() const { return hasColor_; }
  void setColor(std::uint32_t rgb);
  // Back to the normal colour of its kind.
  void clearColor();
  const FontStyle& font() const { return font_; }
  void setFont(const FontStyle& font);
  const Rect& geometry() const { return geometry_; }
  void setGeometry(const Rect& geometry);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // Counts the changes observers were told of: a reader that saw the same
  // count last time sees the same control.
  std::uint64_t revision() const { return revision_; }

  // Events, as the window fires them.
  std::function<void()> onChange;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onExit;
  std::function<void()> onMouseUp;
  // The handler may replace the key; setting it to 0 swallows it.
  std::function<void(char32_t& key)> onKeyPress;

  // What a user does: these fire the handlers as the window would.
  void click();
  void doubleClick();
  void mouseUp();
  void leave();
  // Returns the key after the handler; 0 means swallowed.
  char32_t keyPress(char32_t key);
  // From code: runs the change handler as after a change, the value as it is.
  void runChange() { fireChange(); }

 protected:
  void notify(Property property);
  void fireChange();

  Form& form_;
  ControlKind kind_;
  std::string name_;
  std::string parent_;
  std::string text_;
  Rect geometry_;
  std::string hint_;
  bool visible_;
  bool enabled_;
  std::uint32_t color_;
  bool hasColor_;
  FontStyle font_;
  int tag_ = 0;
  std::uint64_t revision_ = 0;
};

class Label : public Control { using Control::Control; };
class Button : public Control { using Control::Control; };
class Panel : public Control { using Control::Control; };
class GroupBox : public Control { using Control::Control; };
class TabSheet : public Control { using Control::Control; };

class BitBtn : public Control {
 public:
  BitBtn(Form& form, const ControlDecl& decl);
  const std::string& picture() const { return picture_; }
  void setPicture(const std::string& picture);
  bool captionShown() const { return captionShown_; }

 private:
  std::string picture_;
  bool captionShown_;
};

class Edit : public Control {
 public:
  Edit(Form& form, const ControlDecl& decl);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  bool masked() const { return masked_; }

 private:
  bool readOnly_;
  bool masked_;
};

// An edit whose text is a date or a time of day, picked from a calendar
// or a clock on screen; the engine reads and sets its text as an edit's.
class DateTimePicker : public Edit {
 public:
  DateTimePicker(Form& form, const ControlDecl& decl) : Edit(form, decl), picker_(decl.picker) {}
  PickerKind picker() const { return picker_; }

 private:
  PickerKind picker_;
};

// A memo keeps at most its last kMaxLines lines: a trace that runs for days
// costs the same for each line, and as little memory, at its end as at its
// start. The oldest go kDroppedLines at a time, so that a page showing them
// is shifted once for that many lines, not for each.
class Memo : public Control {
 public:
  static constexpr std::size_t kMaxLines = 5000;
  static constexpr std::size_t kDroppedLines = 100;
  using Lines = std::deque<std::string>;

  Memo(Form& form, const ControlDecl& decl);
  const Lines& lines() const { return lines_; }
  // Appends a line (dropping the oldest kDroppedLines when kMaxLines are
  // held); observers hear of Property::LineAdded, so a view adds the one
  // line and drops as many of its first as the model did.
  void addLine(const std::string& line);
  void clear();
  // All lines anew (the last kMaxLines of them): Property::Lines.
  void setLines(std::vector<std::string> lines);

 private:
  Lines lines_;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, const ControlDecl& decl);
  bool checked() const { return checked_; }
  // Fires onClick when the state changes, as the window does.
  void setChecked(bool checked);

 private:
  bool checked_;
};

class ComboBox : public Control {
 public:
  ComboBox(Form& form, const ControlDecl& decl);
  const std::vector<std::string>& items() const { return items_; }
  void setItems(std::vector<std::string> items);
  int itemIndex() const { return itemIndex_; }
  // From code: selects the item without firing onChange.
  void setItemIndex(int index);
  // From code: the text; in a fixed list it selects the matching item (or
  // none). Fires no onChange.
  void setText(const std::string& text) override;
  bool editableList() const { return editable_; }
  // What a user does: picks an item of the list; fires onChange, then
  // onClick (which typing into an editable list does not fire).
  void select(int index);

 private:
  std::vector<std::string> items_;
  int itemIndex_;
  bool editable_;
};

class RangeControl : public Control {
 public:
  RangeControl(Form& form, const ControlDecl& decl);
  int min() const { return min_; }
  int max() const { return max_; }
  int position() const { return position_; }
  void setRange(int min, int max);
  // Clamped to the range; fires onChange when it changes.
  void setPosition(int position);

 private:
  int min_;
  int max_;
  int position_;
};

class Gauge : public RangeControl { using RangeControl::RangeControl; };
class TrackBar : public RangeControl { using RangeControl::RangeControl; };
class UpDown : public RangeControl { using RangeControl::RangeControl; };

class Image : public Control {
 public:
  Image(Form& form, const ControlDecl& decl);
  // Picture file, absolute or relative to the program folder.
  const std::string& picture() const { return picture_; }
  void setPicture(const std::string& picture);

 private:
  std::string picture_;
};

class PageControl : public Control {
 public:
  PageControl(Form& form, const ControlDecl& decl);
  // Name of the shown tab sheet.
  const std::string& activePage() const { return activePage_; }
  // From code: shows the sheet without firing onChange (as the window does).
  void setActivePage(const std::string& sheetName);
  // What a user does: shows the sheet and fires onChange.
  void selectPage(const std::string& sheetName);

 private:
  std::string activePage_;
};

class StringGrid : public Control {
 public:
  StringGrid(Form& form, const ControlDecl& decl);
  int rowCount() const { return cells_.rowCount(); }
  int colCount() const { return cells_.colCount(); }
  void setSize(int rows, int cols);
  // Valid until the table changes.
  std::string_view cell(int col, int row) const { return cells_.cell(col, row); }
  void rowCells(int row, std::string_view* out, int count) const { cells_.rowCells(row, out, count); }
  void setCell(int col, int row, std::string_view value);
  // All rows at once; one notice. The cells held before are given back.
  void setRows(GridCells rows);

 private:
  // The table rebuilt at this size with one cell (if any) replaced.
  void rebuild(int rows, int cols, int changedCol = -1, int changedRow = -1, std::string_view value = {});
  GridCells cells_;
};

class Chart : public Control {
 public:
  Chart(Form& form, const ControlDecl& decl);
  const std::vector<ChartSeries>& series() const { return series_; }
  // The series of that name, as declared; throws when there is none.
  const ChartSeries& series(const std::string& name) const;
  void setSeriesPoints(const std::string& name, std::vector<ChartPoint> points);
  // The points added at the end of the series (one change told, as by
  // setSeriesPoints); the points before stay where they are.
  void appendSeriesPoints(const std::string& name, std::initializer_list<ChartPoint> points);
  // The legend text of a series, blanks kept.
  void setSeriesTitle(const std::string& name, const std::string& title);
  const ChartAxis& bottomAxis() const { return bottom_; }
  const ChartAxis& leftAxis() const { return left_; }
  void setBottomRange(double min, double max);
  void setLeftRange(double min, double max);
  bool legend() const { return legend_; }

 private:
  ChartSeries& find(const std::string& name);
  std::vector<ChartSeries> series_;
  ChartAxis bottom_;
  ChartAxis left_;
  bool legend_;
};

// Shows an HTML file.
class Browser : public Control {
 public:
  using Control::Control;
  const std::string& document() const { return document_; }
  // Loads the file afresh, also when it is the one already shown.
  void navigate(const std::string& path);

 private:
  std::string document_;
};

}  // namespace treberon
