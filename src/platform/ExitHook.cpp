/*
 * Keeps one pointer to the live hook's function, which a single atexit handler calls if it is
 * still set.
 */
#include "platform/ExitHook.h"

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace treberon::platform {
namespace {

std::function<void()>* current = nullptr;

void runCurrent() {
  std::function<void()>* hook = current;
  // Cleared before the call, so the function cannot be run a second time.
  current = nullptr;
  if (hook != nullptr && *hook) (*hook)();
}

}  // namespace

ExitHook::ExitHook(std::function<void()> atExit) : atExit_(std::move(atExit)) {
  // Thrown before the pointer is changed, so the hook already alive stays in force.
  if (current != nullptr) throw std::logic_error("ExitHook: one hook at a time");
  static std::once_flag registered;
  std::call_once(registered, [] { std::atexit(runCurrent); });
  current = &atExit_;
}

ExitHook::~ExitHook() {
  if (current == &atExit_) current = nullptr;
}

}  // namespace treberon::platform
