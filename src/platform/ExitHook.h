#pragma once
// Runs a function when the process ends through exit() while the hook
// lives. Qt's X11 plugin calls exit(1) when the display goes away: no
// object on main's stack is destroyed then, but atexit functions run. The
// function runs at most once; once the hook is gone, exit() runs nothing
// (the one registration with atexit stays, but finds no function). One
// hook at a time.
#include <functional>

namespace treberon::platform {

class ExitHook {
 public:
  explicit ExitHook(std::function<void()> atExit);
  ~ExitHook();
  ExitHook(const ExitHook&) = delete;
  ExitHook& operator=(const ExitHook&) = delete;

 private:
  std::function<void()> atExit_;
};

}  // namespace treberon::platform
