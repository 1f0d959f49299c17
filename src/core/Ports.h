#pragma once
// Small ports of the application core to the desktop.

#include <string>

namespace treberon {

// Companion windows (sensor batch consoles, Arduino servers) that the
// program asks to close at shutdown.
class CompanionWindowsPort {
 public:
  virtual ~CompanionWindowsPort() = default;
  // Asks a window whose title is exactly `title` to close; false when there
  // is none.
  virtual bool closeWindowTitled(const std::string& title) = 0;
};

// The open file and print dialogs, moved next to the main window.
class DialogPlacementPort {
 public:
  virtual ~DialogPlacementPort() = default;
  virtual void moveOpenDialogs(int left, int top) = 0;
};

}  // namespace treberon
