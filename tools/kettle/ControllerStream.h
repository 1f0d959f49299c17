#pragma once
// Controller messages out of the byte stream of a serial line, where a
// message may come in pieces and a line may start in the middle of one.
#include <optional>
#include <string>
#include <string_view>

#include "ArduinoWire.h"

namespace treberon::kettle {

class ControllerStream {
 public:
  void feed(std::string_view bytes);
  // The next whole message in the stream; bytes before it are dropped.
  std::optional<ControllerCommand> next();

 private:
  std::string pending_;
};

}  // namespace treberon::kettle
