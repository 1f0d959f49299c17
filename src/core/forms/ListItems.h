#pragma once
// Item lists that several settings share.
#include <string>
#include <vector>

namespace treberon::forms {

// "first" … "last" in steps of 0.1, written with one decimal: (0, 30) gives
// "0.0", "0.1", … "3.0".
std::vector<std::string> tenthsList(int firstTenths, int lastTenths);
// "first" … "last" as whole numbers.
std::vector<std::string> wholeList(int first, int last);
// prefix + "1" … prefix + count ("COM1" … "COM10").
std::vector<std::string> numberedList(const std::string& prefix, int count);

}  // namespace treberon::forms
