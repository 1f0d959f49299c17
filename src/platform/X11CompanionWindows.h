#pragma once
// Asks top-level windows of other programs to close, found by their exact
// title (under X11; elsewhere there is nothing to close).
#include <string>

#include "core/Ports.h"

namespace treberon::platform {

class X11CompanionWindows : public CompanionWindowsPort {
 public:
  bool closeWindowTitled(const std::string& title) override;
};

}  // namespace treberon::platform
