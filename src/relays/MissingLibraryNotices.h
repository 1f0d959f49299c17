#pragma once
// Tells the brewer that a relay channel cannot switch because its library
// is missing: each message once per run, from its own timer, so that the
// modal window never opens inside a relay write.
#include <deque>
#include <set>
#include <string>

#include "core/NoticeWindow.h"
#include "core/Scheduler.h"

namespace treberon {

class MissingLibraryNotices {
 public:
  MissingLibraryNotices(Scheduler& scheduler, NoticeWindow& notice);

  // Nothing for an empty message or one told before.
  void report(const std::string& message);

 private:
  void tellWaiting();

  NoticeWindow& notice_;
  std::set<std::string> reported_;
  std::deque<std::string> waiting_;
  bool telling_ = false;
  Timer tell_;
};

}  // namespace treberon
