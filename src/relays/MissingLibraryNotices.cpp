#include "relays/MissingLibraryNotices.h"

namespace treberon {

MissingLibraryNotices::MissingLibraryNotices(Scheduler& scheduler, NoticeWindow& notice)
    : notice_(notice), tell_(scheduler, "MissingLibraryNotice", 1) {
  tell_.setOnTimer([this] { tellWaiting(); });
}

void MissingLibraryNotices::report(const std::string& message) {
  if (message.empty() || !reported_.insert(message).second) return;
  waiting_.push_back(message);
  tell_.setEnabled(true);
}

void MissingLibraryNotices::tellWaiting() {
  tell_.setEnabled(false);
  // Timers go on under the modal window: a message meanwhile joins the queue
  // that the open window works through.
  if (telling_) return;
  telling_ = true;
  while (!waiting_.empty()) {
    notice_.information(waiting_.front(), kNoticeDx, kNoticeDy);
    waiting_.pop_front();
  }
  telling_ = false;
}

}  // namespace treberon
