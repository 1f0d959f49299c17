#pragma once
// A window of the control model that is rendered the first time the model
// shows it: a dialog the brewer may never open costs nothing until then.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "core/Form.h"
#include "gui/FormView.h"

namespace treberon::gui {

class FormViewOnDemand : public FormObserver {
 public:
  // `setUp` runs once on the new view, before it is first shown (window
  // flags, modality). The view is a window of `parent`.
  FormViewOnDemand(Form& form, std::string programDir, QWidget* parent, std::function<void(FormView&)> setUp = {});
  ~FormViewOnDemand() override;
  FormViewOnDemand(const FormViewOnDemand&) = delete;
  FormViewOnDemand& operator=(const FormViewOnDemand&) = delete;

  // The view once it exists, else null.
  FormView* view() const { return view_.get(); }
  // The view, rendered now if it was not yet.
  FormView& build();

  void controlChanged(Control& control, Property property) override;
  void formChanged(Form& form, FormProperty property) override;

 private:
  Form& form_;
  std::string programDir_;
  QPointer<QWidget> parent_;
  std::function<void(FormView&)> setUp_;
  std::unique_ptr<FormView> view_;
};

}  // namespace treberon::gui
