#pragma once
// A NoticeWindow that answers from a script. While "open" it may advance
// virtual time, so a test can leave a window standing for minutes.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/NoticeWindow.h"

namespace treberon::fakes {

class FakeNoticeWindow : public NoticeWindowPort {
 public:
  struct Answer {
    int button = 0;                      // index pressed; -1 closes
    std::function<void()> whileOpen;     // e.g. scheduler.advance(600000)
  };

  // Queues the answer of the next window; without one, the responder
  // answers, and without a responder "OK" (index 0).
  void answer(int button, std::function<void()> whileOpen = {}) { script_.push_back({button, std::move(whileOpen)}); }
  void setResponder(std::function<Answer(const NoticeLayout&)> responder) { responder_ = std::move(responder); }

  int show(const NoticeLayout& layout) override;
  // A press while a window is open (from its whileOpen) closes it with that
  // button, whatever the script says.
  void press(int index) override;
  int presses() const { return presses_; }

  const std::vector<NoticeLayout>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  std::deque<Answer> script_;
  std::function<Answer(const NoticeLayout&)> responder_;
  std::vector<NoticeLayout> shown_;
  std::vector<std::optional<int>> pressed_;  // one per open window, innermost last
  int presses_ = 0;
};

}  // namespace treberon::fakes
