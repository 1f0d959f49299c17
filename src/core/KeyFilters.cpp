#include "core/KeyFilters.h"

#include "core/Form.h"

namespace treberon {
namespace {

constexpr char32_t kEnter = U'\r';
constexpr char32_t kBackspace = U'\b';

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
  if (!digit && key != kBackspace) key = 0;
}

void textKeyFilter(Control& field, char32_t& key) { enterMovesOn(field, key); }

void attachNumericKeyFilter(Control& field) {
  field.onKeyPress = [&field](char32_t& key) { numericKeyFilter(field, key); };
}

void attachTextKeyFilter(Control& field) {
  field.onKeyPress = [&field](char32_t& key) { textKeyFilter(field, key); };
}

}  // namespace treberon
