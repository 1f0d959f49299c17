/*
 * Plays windows that may ignore close requests: true means the title was found, not that the
 * window closed.
 */
#include "fakes/FakeDesktop.h"

namespace treberon::fakes {

bool FakeCompanionWindows::closeWindowTitled(const std::string& title) {
  auto it = windows_.find(title);
  if (it == windows_.end()) return false;
  requests_.push_back(title);
  if (it->second > 0) {
    --it->second;
  } else {
    windows_.erase(it);
  }
  return true;
}

}  // namespace treberon::fakes
