#pragma once
// Descriptors that a library opens without close-on-exec, so that started
// scripts would inherit them: taken note of before the library's call and
// marked afterwards.
#include <set>

namespace treberon::platform {

// The descriptors this process holds now.
std::set<int> openDescriptors();
// Marks close-on-exec every descriptor opened since `before` was taken.
void markOpenedSinceCloseOnExec(const std::set<int>& before);

}  // namespace treberon::platform
