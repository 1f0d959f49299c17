#pragma once
#include <string>

namespace treberon {

// The captions of the relay and batch pages that name the fourth load.
class FourthLoadCaptions {
 public:
  virtual void showFourthLoadRole(const std::string& role) = 0;

 protected:
  ~FourthLoadCaptions() = default;
};

}  // namespace treberon
