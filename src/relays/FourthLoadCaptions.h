#pragma once
// The captions of the relay and batch pages that name the fourth load.
#include <string>

namespace treberon {

class FourthLoadCaptions {
 public:
  virtual void showFourthLoadRole(const std::string& role) = 0;

 protected:
  ~FourthLoadCaptions() = default;
};

}  // namespace treberon
