#pragma once
// Fakes of the desktop ports: companion windows, dialog placement, and a
// relay channel that records what it was sent.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Ports.h"
#include "relays/RelayOutput.h"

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

class RecordingRelayChannel : public RelayChannel {
 public:
  void write(const LoadStates& loads) override { writes.push_back(loads); }
  std::vector<LoadStates> writes;
};

}  // namespace treberon::fakes
