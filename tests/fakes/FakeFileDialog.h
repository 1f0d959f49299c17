#pragma once
// Recipe dialogs that answer from a script: the next chosen file, or Cancel.
// While "open" they may advance virtual time.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/FileDialogPort.h"

namespace treberon::fakes {

class FakeFileDialog : public FileDialogPort {
 public:
  // The next dialog chooses this file (a full path).
  void choose(std::string path, std::function<void()> whileOpen = {}) {
    script_.push_back({std::move(path), std::move(whileOpen)});
  }
  // The next dialog is cancelled; so is any dialog without a scripted answer.
  void cancel(std::function<void()> whileOpen = {}) { script_.push_back({std::nullopt, std::move(whileOpen)}); }

  std::optional<std::string> show(const FileDialogRequest& request) override {
    shown_.push_back(request);
    if (script_.empty()) return std::nullopt;
    Answer a = std::move(script_.front());
    script_.pop_front();
    if (a.whileOpen) a.whileOpen();
    return a.path;
  }

  const std::vector<FileDialogRequest>& shown() const { return shown_; }

 private:
  struct Answer {
    std::optional<std::string> path;
    std::function<void()> whileOpen;
  };
  std::deque<Answer> script_;
  std::vector<FileDialogRequest> shown_;
};

}  // namespace treberon::fakes
