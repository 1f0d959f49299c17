#include "core/KeyFilters.h"

#include "core/Form.h"

namespace treberon {
namespace {

constexpr char32_t kEnter = U'\r';
constexpr char32_t kPaste = U'\x16';  // Ctrl+V

// Tab, Backspace, Delete (DEL, as X11 delivers it) and the other control
// characters edit or move; they pass. Pasting would bring in what the
// filter keeps out.
bool controlKey(char32_t key) { return (key < U' ' && key != kPaste) || key == U'\x7f'; }

// True when the key was Enter: it is swallowed and the focus moves on.
bool enterMovesOn(Control& field, char32_t& key) {
  if (key != kEnter) return false;
  key = 0;
  field.form().focusNext(field);
  return true;
}

}  // namespace

void numericKeyFilter(Control& field, char32_t& key) {
  if (enterMovesOn(field, key)) return;
  const bool digit = key >= U'0' && key <= U'9';
  if (!digit && !controlKey(key)) key = 0;
}

void textKeyFilter(Control& field, char32_t& key) { enterMovesOn(field, key); }

void attachNumericKeyFilter(Control& field) {
  field.onKeyPress = [&field](char32_t& key) { numericKeyFilter(field, key); };
}

void attachTextKeyFilter(Control& field) {
  field.onKeyPress = [&field](char32_t& key) { textKeyFilter(field, key); };
}

}  // namespace treberon
