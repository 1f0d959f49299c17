/*
 * Keeps the names of the ten extra functions in step between the selectors on form1 and the naming
 * dialog form4. No member stores the names; the selectors' item lists hold them. Opening the
 * dialog fills its fields from ZF_HA1, its BitBtn1 writes the fields back into the thirty lists,
 * and BitBtn2 closes it without writing. Both ways out pass through hideDialog, which gives the
 * main window back.
 */
#include "links/ExtraFunctions.h"

#include "core/Numbers.h"
#include "core/WindowScale.h"

namespace treberon {
namespace {

constexpr int kDialogDx = 250;
constexpr int kDialogDy = 150;

std::string numbered(const char* prefix, int n) { return prefix + numbers::formatInt(n); }

}  // namespace

// The controls are looked up once and kept as references, and the handlers capture this: both
// forms must outlive the object, and it must not move.
ExtraFunctions::ExtraFunctions(Form& form1, Form& form4, std::function<void(bool)> mainWindowEnabled)
    : form1_(form1),
      form4_(form4),
      mainWindowEnabled_(std::move(mainWindowEnabled)),
      feature_(form1.get<CheckBox>("CheckBox31")),
      open_(form1.get<BitBtn>("BitBtn65")),
      panel_(form1.get<Panel>("Panel14")) {
  feature_.onClick = [this] { CheckBox31Click(); };
  open_.onClick = [this] { BitBtn65Click(); };
  form1.get<BitBtn>("BitBtn66").onClick = [this] { BitBtn66Click(); };
  form1.get<BitBtn>("BitBtn67").onClick = [this] { BitBtn67Click(); };
  form4.get<BitBtn>("BitBtn1").onClick = [this] { BitBtn1Click(); };
  form4.get<BitBtn>("BitBtn2").onClick = [this] { BitBtn2Click(); };
}

void ExtraFunctions::CheckBox31Click() { open_.setVisible(feature_.checked()); }
void ExtraFunctions::BitBtn65Click() { panel_.setVisible(true); }
void ExtraFunctions::BitBtn66Click() { panel_.setVisible(false); }

void ExtraFunctions::BitBtn67Click() {
  // Relative to the main window: with that at 100, 80 the dialog opens at 350, 230.
  form4_.setPosition(form1_.left() + kDialogDx, form1_.top() + kDialogDy);
  FormShow();
  // The main window is disabled first, so a desktop can make the dialog
  // modal before it shows.
  if (mainWindowEnabled_) mainWindowEnabled_(false);
  form4_.setVisible(true);
}

void ExtraFunctions::FormShow() {
  const Names names = functionNames();
  for (int k = 1; k <= kFunctions; ++k) {
    form4_.get<Edit>(numbered("Edit", k)).setText(names[static_cast<std::size_t>(k - 1)]);
  }
  // The dialog is declared at 500 x 250; the scale makes it f times that.
  form4_.setScale(windowScale(form1_));
}

void ExtraFunctions::FormHide() {
  if (mainWindowEnabled_) mainWindowEnabled_(true);
}

void ExtraFunctions::hideDialog() {
  form4_.setVisible(false);
  FormHide();
}

void ExtraFunctions::BitBtn1Click() {
  hideDialog();
  Names names;
  for (int k = 1; k <= kFunctions; ++k) {
    // The hidden dialog's fields still hold their text, so they can be read after hideDialog.
    names[static_cast<std::size_t>(k - 1)] = form4_.get<Edit>(numbered("Edit", k)).text();
  }
  ApplyFunctionNames(names);
}

void ExtraFunctions::BitBtn2Click() { hideDialog(); }

ExtraFunctions::Names ExtraFunctions::functionNames() const {
  Names names;
  const auto& items = form1_.get<ComboBox>("ZF_HA1").items();
  // Item 0 is no function and is skipped. A list of four items yields names 1 to 3; the others
  // stay empty.
  for (int k = 1; k <= kFunctions && k < static_cast<int>(items.size()); ++k) {
    names[static_cast<std::size_t>(k - 1)] = items[static_cast<std::size_t>(k)];
  }
  return names;
}

void ExtraFunctions::ApplyFunctionNames(const Names& names) {
  for (const char* prefix : {"ZF_HA", "ZF_RA", "ZF_RE"}) {
    for (int rest = 1; rest <= 10; ++rest) {
      auto& list = form1_.get<ComboBox>(numbered(prefix, rest));
      auto items = list.items();
      for (int k = 1; k <= kFunctions && k < static_cast<int>(items.size()); ++k) {
        items[static_cast<std::size_t>(k)] = names[static_cast<std::size_t>(k - 1)];
      }
      // A rest's choice is kept as an index, so it is read before the list is replaced and set
      // again afterwards.
      const int selected = list.itemIndex();
      list.setItems(std::move(items));
      list.setItemIndex(selected);
    }
  }
}

}  // namespace treberon
