#pragma once
// Chooses an item of a list by its text, as the brewer does.
#include <gtest/gtest.h>

#include <string>

#include "core/Form.h"

namespace treberon::fakes {

inline void chooseItem(Form& form, const char* list, const std::string& item) {
  ComboBox& box = form.get<ComboBox>(list);
  for (std::size_t i = 0; i < box.items().size(); ++i) {
    if (box.items()[i] == item) {
      box.select(static_cast<int>(i));
      return;
    }
  }
  ADD_FAILURE() << list << " has no item " << item;
}

}  // namespace treberon::fakes
