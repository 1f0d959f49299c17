/*
 * Builds the texts of number lists in rising order, both ends included; a last value below the
 * first gives an empty list.
 */
#include "core/forms/ListItems.h"

namespace treberon::forms {

std::vector<std::string> tenthsList(int firstTenths, int lastTenths) {
  std::vector<std::string> items;
  // Counting whole tenths avoids rounding: 25 gives "2" and "5", so "2.5". Negative tenths would
  // not format properly.
  for (int t = firstTenths; t <= lastTenths; ++t) items.push_back(std::to_string(t / 10) + "." + std::to_string(t % 10));
  return items;
}

std::vector<std::string> wholeList(int first, int last) {
  std::vector<std::string> items;
  for (int n = first; n <= last; ++n) items.push_back(std::to_string(n));
  return items;
}

std::vector<std::string> numberedList(const std::string& prefix, int count) {
  std::vector<std::string> items;
  for (int n = 1; n <= count; ++n) items.push_back(prefix + std::to_string(n));
  return items;
}

}  // namespace treberon::forms
