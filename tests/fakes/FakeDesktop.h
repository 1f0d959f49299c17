#pragma once
// Fakes of the desktop ports: companion windows and dialog placement.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Ports.h"

namespace treberon::fakes {

class FakeCompanionWindows : public CompanionWindowsPort {
 public:
  // A window with this title is open; `ignores` close requests it ignores.
  void open(const std::string& title, int ignores = 0) { windows_[title] = ignores; }
  bool closeWindowTitled(const std::string& title) override;
  bool isOpen(const std::string& title) const { return windows_.count(title) != 0; }
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::map<std::string, int> windows_;
  std::vector<std::string> requests_;
};

class FakeDialogPlacement : public DialogPlacementPort {
 public:
  void moveOpenDialogs(int left, int top) override { moves.emplace_back(left, top); }
  std::vector<std::pair<int, int>> moves;
};

}  // namespace treberon::fakes
