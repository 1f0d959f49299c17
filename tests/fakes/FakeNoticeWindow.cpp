/*
 * Each show settles its scripted answer first, then lets a press made during whileOpen override
 * it.
 */
#include "fakes/FakeNoticeWindow.h"

namespace treberon::fakes {

int FakeNoticeWindow::show(const NoticeLayout& layout) {
  shown_.push_back(layout);
  Answer a;
  if (!script_.empty()) {
    a = std::move(script_.front());
    script_.pop_front();
  } else if (responder_) {
    a = responder_(layout);
  }
  // Windows can nest: each show has its own slot, and press fills the innermost.
  pressed_.emplace_back();
  if (a.whileOpen) a.whileOpen();
  const std::optional<int> pressed = pressed_.back();
  pressed_.pop_back();
  return pressed ? *pressed : a.button;
}

void FakeNoticeWindow::press(int index) {
  ++presses_;
  if (!pressed_.empty() && !pressed_.back()) pressed_.back() = index;
}

}  // namespace treberon::fakes
