#include "gui/FormViewOnDemand.h"

#include <utility>

namespace treberon::gui {

FormViewOnDemand::FormViewOnDemand(Form& form, std::string programDir, QWidget* parent,
                                   std::function<void(FormView&)> setUp)
    : form_(form), programDir_(std::move(programDir)), parent_(parent), setUp_(std::move(setUp)) {
  form_.addObserver(this);
  // A window the model shows before the event loop runs is rendered at once.
  if (form_.visible()) build().setVisible(true);
}

FormViewOnDemand::~FormViewOnDemand() {
  if (!view_) form_.removeObserver(this);
}

FormView& FormViewOnDemand::build() {
  if (view_) return *view_;
  // The view follows the model from here on; this one has nothing left to do.
  form_.removeObserver(this);
  view_ = std::make_unique<FormView>(form_, programDir_, parent_.data());
  if (setUp_) setUp_(*view_);
  // The control the model gave the focus meanwhile has it when the window is up.
  if (form_.focused() != nullptr) view_->formChanged(form_, FormProperty::Focus);
  return *view_;
}

void FormViewOnDemand::controlChanged(Control&, Property) {}

void FormViewOnDemand::formChanged(Form& form, FormProperty property) {
  switch (property) {
    case FormProperty::Visible:
      // The new view missed the change that made it.
      if (form.visible()) build().setVisible(true);
      break;
    case FormProperty::Caption:
    case FormProperty::ApplicationTitle:
    case FormProperty::Position:
    case FormProperty::Scale:
    case FormProperty::Focus:
    case FormProperty::Color: break;  // the view takes them from the model when it is made
  }
}

}  // namespace treberon::gui
