/*
 * Turns a form declaration into live controls and keeps the state that observers read back. The
 * constructor checks each declared control, creates it and enters it under its case-folded name
 * for find. The setters share one pattern: return when the value is unchanged, store it, then
 * notify, so an observer asking the form sees the new value. Focus moves go through setFocus,
 * which also runs the leave step of the control losing the focus.
 */
#include "core/Form.h"

#include <algorithm>

#include "core/Text.h"

namespace treberon {
namespace {

std::unique_ptr<Control> makeControl(Form& form, const ControlDecl& decl) {
  switch (decl.kind) {
    case ControlKind::Label: return std::make_unique<Label>(form, decl);
    case ControlKind::Edit: return std::make_unique<Edit>(form, decl);
    case ControlKind::Memo: return std::make_unique<Memo>(form, decl);
    case ControlKind::Button: return std::make_unique<Button>(form, decl);
    case ControlKind::BitBtn: return std::make_unique<BitBtn>(form, decl);
    case ControlKind::CheckBox: return std::make_unique<CheckBox>(form, decl);
    case ControlKind::ComboBox: return std::make_unique<ComboBox>(form, decl);
    case ControlKind::Panel: return std::make_unique<Panel>(form, decl);
    case ControlKind::GroupBox: return std::make_unique<GroupBox>(form, decl);
    case ControlKind::Image: return std::make_unique<Image>(form, decl);
    case ControlKind::Gauge: return std::make_unique<Gauge>(form, decl);
    case ControlKind::TrackBar: return std::make_unique<TrackBar>(form, decl);
    case ControlKind::UpDown: return std::make_unique<UpDown>(form, decl);
    case ControlKind::PageControl: return std::make_unique<PageControl>(form, decl);
    case ControlKind::TabSheet: return std::make_unique<TabSheet>(form, decl);
    case ControlKind::StringGrid: return std::make_unique<StringGrid>(form, decl);
    case ControlKind::Chart: return std::make_unique<Chart>(form, decl);
    case ControlKind::Browser: return std::make_unique<Browser>(form, decl);
    case ControlKind::DateTimePicker: return std::make_unique<DateTimePicker>(form, decl);
  }
  // Reached only by a value that matches no case above; a new kind needs its case here before a
  // form can declare it.
  throw std::logic_error("unknown control kind");
}

// Goes by kind alone; focusNext tests whether the control is visible and enabled at the moment.
bool takesFocus(const Control& c) {
  switch (c.kind()) {
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::Button:
    case ControlKind::BitBtn:
    case ControlKind::CheckBox:
    case ControlKind::ComboBox:
    case ControlKind::TrackBar:
    case ControlKind::UpDown:
    case ControlKind::StringGrid:
    case ControlKind::Browser:
    case ControlKind::DateTimePicker:
      return true;
    case ControlKind::Label:
    case ControlKind::Panel:
    case ControlKind::GroupBox:
    case ControlKind::Image:
    case ControlKind::Gauge:
    case ControlKind::PageControl:
    case ControlKind::TabSheet:
    case ControlKind::Chart:
      return false;
  }
  return false;
}

}  // namespace

Form::Form(const FormDecl& decl) : decl_(decl), caption_(decl.caption) {
  for (const auto& c : decl_.controls) {
    const std::string key = text::foldCase(c.name);
    if (byName_.count(key) != 0) throw std::logic_error("control " + c.name + " declared twice on " + decl_.name);
    // The parent must already be entered, so parents come before their children in the
    // declaration. A control cannot name itself, as its own name is entered only below.
    if (!c.parent.empty() && byName_.count(text::foldCase(c.parent)) == 0) {
      throw std::logic_error("control " + c.name + " names unknown parent " + c.parent);
    }
    controls_.push_back(makeControl(*this, c));
    byName_.emplace(key, controls_.back().get());
  }
}

Control* Form::find(const std::string& name) const {
  const auto it = byName_.find(text::foldCase(name));
  return it == byName_.end() ? nullptr : it->second;
}

std::vector<Control*> Form::childrenOf(const std::string& parentName) const {
  std::vector<Control*> children;
  const std::string key = text::foldCase(parentName);
  // Scanning controls_ rather than the name map keeps declaration order, which focusNext depends
  // on.
  for (const auto& c : controls_) {
    if (text::foldCase(c->parentName()) == key) children.push_back(c.get());
  }
  return children;
}

void Form::setCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  notifyForm(FormProperty::Caption);
}

void Form::setApplicationTitle(const std::string& title) {
  if (title == applicationTitle_) return;
  applicationTitle_ = title;
  notifyForm(FormProperty::ApplicationTitle);
}

void Form::setPosition(int left, int top) {
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  notifyForm(FormProperty::Position);
}

void Form::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  notifyForm(FormProperty::Scale);
}

void Form::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  notifyForm(FormProperty::Visible);
}

void Form::setColor(std::uint32_t rgb) {
  // hasColor_ is tested too, because color_ starts at 0: a first setColor(0) would otherwise pass
  // for no change.
  if (hasColor_ && rgb == color_) return;
  color_ = rgb;
  hasColor_ = true;
  notifyForm(FormProperty::Color);
}

void Form::clearColor() {
  if (!hasColor_) return;
  // color_ keeps its old value, so it counts only while hasColor_ is true; setting the same colour
  // again still notifies.
  hasColor_ = false;
  notifyForm(FormProperty::Color);
}

void Form::setFocus(Control* control) {
  if (control == focused_) return;
  Control* previous = focused_;
  // Changed before leave() runs, so code called from there already sees the new holder. A null
  // control leaves the form without a focus.
  focused_ = control;
  if (previous != nullptr) previous->leave();
  notifyForm(FormProperty::Focus);
}

void Form::focusNext(const Control& from) {
  // The next control of the same parent in declaration order that can take
  // the focus, wrapping around.
  const auto siblings = childrenOf(from.parentName());
  const auto self = std::find(siblings.begin(), siblings.end(), &from);
  if (self == siblings.end()) return;
  // With 4 siblings and `from` at index 2 the steps try 3, 0 and 1. `from` itself is not tried,
  // and when no sibling fits the focus stays.
  for (std::size_t step = 1; step < siblings.size(); ++step) {
    Control* candidate = siblings[(static_cast<std::size_t>(self - siblings.begin()) + step) % siblings.size()];
    if (takesFocus(*candidate) && candidate->visible() && candidate->enabled()) {
      setFocus(candidate);
      return;
    }
  }
}

void Form::addObserver(FormObserver* observer) { observers_.push_back(observer); }

void Form::removeObserver(FormObserver* observer) {
  // Takes out every entry of that observer, since addObserver does not check for duplicates.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Form::notify(Control& control, Property property) {
  // Runs over a copy, because an observer that adds or removes observers while being told would
  // invalidate the iterators of observers_. One added then hears from the next change on; one
  // removed then may still be called in this round and has to live until it ends.
  for (auto* o : std::vector<FormObserver*>(observers_)) o->controlChanged(control, property);
}

void Form::notifyForm(FormProperty property) {
  for (auto* o : std::vector<FormObserver*>(observers_)) o->formChanged(*this, property);
}

}  // namespace treberon
