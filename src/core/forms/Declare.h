/*
 * Builds control declarations as single chained expressions. A factory function fixes the
 * control's kind and fills in name, parent, rectangle and caption; chained setters then change
 * single properties of the same builder, and the builder turns into a ControlDecl where one is
 * expected, as in a push_back onto a vector of them. Controls refer to their parent by name only,
 * and nothing here checks that such a parent exists.
 */
#pragma once
// One-line control declarations: Declare(kind, name, parent, geometry,
// caption) plus what differs from the defaults.
#include <string>
#include <vector>

#include "core/Controls.h"

namespace treberon::declare {

// Holds one ControlDecl under construction; whatever no setter touches keeps the default that
// ControlDecl gives it. Each setter returns the same object, so calls chain, and since they write
// separate fields their order does not matter, except among repeated calls of one setter.
class D {
 public:
  D(ControlKind kind, std::string name, std::string parent, Rect geometry, std::string caption = {}) {
    d_.kind = kind;
    d_.name = std::move(name);
    d_.parent = std::move(parent);
    d_.geometry = geometry;
    d_.caption = std::move(caption);
  }
  D& picks(PickerKind k) { d_.picker = k; return *this; }
  D& hidden() { d_.visible = false; return *this; }
  D& disabled() { d_.enabled = false; return *this; }
  D& checked() { d_.checked = true; return *this; }
  D& readOnly() { d_.readOnly = true; return *this; }
  D& masked() { d_.masked = true; return *this; }
  D& editable() { d_.editableList = true; return *this; }
  D& hint(std::string h) { d_.hint = std::move(h); return *this; }
  D& items(std::vector<std::string> i) { d_.items = std::move(i); return *this; }
  // Stored as given, without a look at the items, so it may come before or after them in the
  // chain.
  D& itemIndex(int i) { d_.itemIndex = i; return *this; }
  D& range(int min, int max, int position) { d_.min = min; d_.max = max; d_.position = position; return *this; }
  D& picture(std::string p) { d_.picture = std::move(p); return *this; }
  // The caption text stays in the declaration; only its display is switched off.
  D& pictureOnly() { d_.captionShown = false; return *this; }
  // The flag marks the colour as given, so color(0), black, still counts as a chosen colour.
  D& color(std::uint32_t rgb) { d_.color = rgb; d_.hasColor = true; return *this; }
  D& font(int sizePx, bool bold, std::uint32_t rgb, std::string family = {}) {
    // Filled by position: the order here must follow FontStyle's members.
    d_.font = FontStyle{sizePx, bold, rgb, true, std::move(family)};
    return *this;
  }
  // Appends, unlike the other setters, which overwrite: two calls give two series, in call order.
  D& series(ChartSeries s) { d_.chart.series.push_back(std::move(s)); return *this; }
  D& bottomAxis(ChartAxis a) { d_.chart.bottom = std::move(a); return *this; }
  D& leftAxis(ChartAxis a) { d_.chart.left = std::move(a); return *this; }
  // Implicit on purpose, so that a chain such as edit(...).readOnly() can go straight into
  // push_back. It copies the declaration and leaves the builder unchanged.
  operator ControlDecl() const { return d_; }  // NOLINT: declarations read as one line each

 private:
  ControlDecl d_;
};

// The factories return the builder by value, and the temporary lives to the end of the full
// expression, long enough for the setters and the conversion. Kinds without a caption parameter
// get an empty caption.
inline D label(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::Label, std::move(n), std::move(p), g, std::move(c)}; }
inline D edit(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::Edit, std::move(n), std::move(p), g, std::move(c)}; }
inline D memo(std::string n, std::string p, Rect g) { return {ControlKind::Memo, std::move(n), std::move(p), g}; }
inline D button(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::Button, std::move(n), std::move(p), g, std::move(c)}; }
inline D bitBtn(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::BitBtn, std::move(n), std::move(p), g, std::move(c)}; }
inline D checkBox(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::CheckBox, std::move(n), std::move(p), g, std::move(c)}; }
inline D comboBox(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::ComboBox, std::move(n), std::move(p), g, std::move(c)}; }
inline D panel(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::Panel, std::move(n), std::move(p), g, std::move(c)}; }
inline D groupBox(std::string n, std::string p, Rect g, std::string c = {}) { return {ControlKind::GroupBox, std::move(n), std::move(p), g, std::move(c)}; }
inline D image(std::string n, std::string p, Rect g) { return {ControlKind::Image, std::move(n), std::move(p), g}; }
inline D gauge(std::string n, std::string p, Rect g) { return {ControlKind::Gauge, std::move(n), std::move(p), g}; }
inline D trackBar(std::string n, std::string p, Rect g) { return {ControlKind::TrackBar, std::move(n), std::move(p), g}; }
inline D upDown(std::string n, std::string p, Rect g) { return {ControlKind::UpDown, std::move(n), std::move(p), g}; }
// The caption of a page control is the name of the sheet shown first.
inline D pageControl(std::string n, std::string p, Rect g, std::string firstSheet) { return {ControlKind::PageControl, std::move(n), std::move(p), g, std::move(firstSheet)}; }
// Takes no rectangle: the sheet is declared with an empty one.
inline D tabSheet(std::string n, std::string p, std::string c) { return {ControlKind::TabSheet, std::move(n), std::move(p), Rect{}, std::move(c)}; }
inline D stringGrid(std::string n, std::string p, Rect g) { return {ControlKind::StringGrid, std::move(n), std::move(p), g}; }
inline D chart(std::string n, std::string p, Rect g, std::string title = {}) { return {ControlKind::Chart, std::move(n), std::move(p), g, std::move(title)}; }
// The setter returns a reference to the local d, but the return type is a value, so the builder is
// copied out before d ends.
inline D datePicker(std::string n, std::string p, Rect g) { D d{ControlKind::DateTimePicker, std::move(n), std::move(p), g}; return d.picks(PickerKind::Date); }
inline D timePicker(std::string n, std::string p, Rect g) { D d{ControlKind::DateTimePicker, std::move(n), std::move(p), g}; return d.picks(PickerKind::Time); }
inline D browser(std::string n, std::string p, Rect g) { return {ControlKind::Browser, std::move(n), std::move(p), g}; }

}  // namespace treberon::declare
