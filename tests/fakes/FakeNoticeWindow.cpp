/*
 * Answers notice windows from a queue and keeps each layout shown.
 */
#include "fakes/FakeNoticeWindow.h"

namespace treberon::fakes {

int FakeNoticeWindow::show(const NoticeLayout& layout) {
  shown_.push_back(layout);
  Answer a;
  if (!script_.empty()) {
    a = std::move(script_.front());
    // Popped before whileOpen runs, so a window opened meanwhile takes the next answer.
    script_.pop_front();
  } else if (responder_) {
    a = responder_(layout);
  }
  if (a.whileOpen) a.whileOpen();
  return a.button;
}

}  // namespace treberon::fakes
