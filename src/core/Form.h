#pragma once
// A window of the control model: built once from its declaration, finds its
// controls by name without regard to case, and tells observers (the
// renderer) what changed.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Controls.h"

namespace treberon {

struct FormDecl {
  std::string name;
  std::string caption;
  int clientWidth = 0;
  int clientHeight = 0;
  bool fixedSize = true;
  int fontSizePt = 9;
  std::string fontFamily = "Arial";
  std::vector<ControlDecl> controls;
};

// Form-level properties observers hear of.
enum class FormProperty { Caption, ApplicationTitle, Position, Scale, Visible, Focus, Color };

class FormObserver {
 public:
  virtual ~FormObserver() = default;
  virtual void controlChanged(Control& control, Property property) = 0;
  virtual void formChanged(Form& form, FormProperty property) = 0;
};

class Form {
 public:
  // Copies the declaration.
  explicit Form(const FormDecl& decl);
  // Shares a declaration that nobody changes (the program's own windows,
  // declared once per process).
  explicit Form(std::shared_ptr<const FormDecl> decl);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const FormDecl& declaration() const { return *decl_; }
  const std::string& name() const { return decl_->name; }

  // The control of that name, any case; nullptr when there is none.
  Control* find(const std::string& name) const;
  // The control of that name and kind; throws when missing, so a name that
  // does not match fails loudly.
  template <typename T>
  T& get(const std::string& name) const {
    Control* c = find(name);
    if (c == nullptr) throw std::out_of_range("no control " + name + " on " + decl_->name);
    T* typed = dynamic_cast<T*>(c);
    if (typed == nullptr) throw std::logic_error("control " + name + " is a " + controlKindName(c->kind()));
    return *typed;
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  std::vector<Control*> childrenOf(const std::string& parentName) const;

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // The application's task bar text (Form1 only).
  const std::string& applicationTitle() const { return applicationTitle_; }
  void setApplicationTitle(const std::string& title);

  // Top-left corner of the window on the screen.
  int left() const { return left_; }
  int top() const { return top_; }
  void setPosition(int left, int top);

  double scale() const { return scale_; }
  void setScale(double scale);

  bool visible() const { return visible_; }
  void setVisible(bool visible);

  std::uint32_t color() const { return color_; }
  bool hasColor() const { return hasColor_; }
  void setColor(std::uint32_t rgb);
  // Back to the platform's standard colour.
  void clearColor();

  // Keyboard focus: the control that has it, and moving it on as Enter does.
  Control* focused() const { return focused_; }
  void setFocus(Control* control);
  void focusNext(const Control& from);

  void addObserver(FormObserver* observer);
  void removeObserver(FormObserver* observer);

  // Used by controls.
  void notify(Control& control, Property property);

 private:
  void notifyForm(FormProperty property);

  std::shared_ptr<const FormDecl> decl_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unordered_map<std::string, Control*> byName_;
  std::string caption_;
  std::string applicationTitle_;
  int left_ = 0;
  int top_ = 0;
  double scale_ = 1.0;
  bool visible_ = false;
  std::uint32_t color_ = 0;
  bool hasColor_ = false;
  Control* focused_ = nullptr;
  std::vector<FormObserver*> observers_;
};

}  // namespace treberon
