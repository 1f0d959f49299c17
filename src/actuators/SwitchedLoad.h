#pragma once
// One load as the automatic control switches it: its state word, the LPT
// relay list whose number the state holds while on, the toggle that tells
// whether the brewer has taken the load over, and its status picture.
#include <functional>

#include "core/Form.h"

namespace treberon {

class SwitchedLoad {
 public:
  struct Names {
    const char* relayList;   // ComboBox9 …
    const char* toggle;      // Button13 …: reads "Manuell" while the load is automatic
    const char* image;       // Image2 …
    const char* onPicture;   // relative to the program folder
    const char* offPicture;
  };

  SwitchedLoad(Form& form1, int& state, Names names, std::function<void()> updateRelays);

  // False while the brewer switches the load by hand.
  bool automatic() const;
  // Both do nothing to a load under manual control.
  void switchOn();
  void switchOff();

 private:
  int relayNumber() const;

  int& state_;
  const ComboBox& relayList_;
  const Control* toggle_;  // nullptr: a window without manual operation
  Image& image_;
  Names names_;
  std::function<void()> updateRelays_;
};

}  // namespace treberon
