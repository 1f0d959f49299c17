#pragma once
// The Arduino's extra functions as the brewer sees them: the switch that
// shows them, the panel of the thirty per-rest selectors and the dialog
// Form4 that names the ten functions. The sequencer raises the requests.
#include <array>
#include <functional>
#include <string>

#include "core/Form.h"

namespace treberon {

class ExtraFunctions {
 public:
  static constexpr int kFunctions = 10;
  using Names = std::array<std::string, kFunctions>;  // functions 1..10

  // `mainWindowEnabled` enables or disables the main window while the
  // dialog is open.
  ExtraFunctions(Form& form1, Form& form4, std::function<void(bool)> mainWindowEnabled);

  void CheckBox31Click();
  void BitBtn65Click();
  void BitBtn66Click();
  void BitBtn67Click();
  // Form4.
  void FormShow();
  void FormHide();
  void BitBtn1Click();
  void BitBtn2Click();

  // Items 1..10 of all thirty selectors := the names; the selections stay.
  void ApplyFunctionNames(const Names& names);
  // The names as the first rest's heating selector holds them.
  Names functionNames() const;

 private:
  void hideDialog();

  Form& form1_;
  Form& form4_;
  std::function<void(bool)> mainWindowEnabled_;
  CheckBox& feature_;
  BitBtn& open_;
  Panel& panel_;
};

}  // namespace treberon
