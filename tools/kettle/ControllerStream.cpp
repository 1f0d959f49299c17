/*
 * Collects bytes until a message is complete; each call of next takes at most one out, so several
 * buffered messages need several calls.
 */
#include "ControllerStream.h"

namespace treberon::kettle {

void ControllerStream::feed(std::string_view bytes) { pending_.append(bytes); }

std::optional<ControllerCommand> ControllerStream::next() {
  for (;;) {
    const std::size_t start = pending_.find('C');
    if (start == std::string::npos) {
      pending_.clear();
      return std::nullopt;
    }
    pending_.erase(0, start);
    // Too short to judge yet, so the beginning waits for more bytes.
    if (pending_.size() < kMessageSize) return std::nullopt;
    if (const auto command = decodeControllerMessage(std::string_view(pending_).substr(0, kMessageSize))) {
      pending_.erase(0, kMessageSize);
      return command;
    }
    // A 'C' that starts no message: look for the next one.
    pending_.erase(0, 1);
  }
}

}  // namespace treberon::kettle
