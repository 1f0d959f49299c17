#pragma once
// A real named pipe where the program expects a file, and a guard that tells
// a step that waits on it from one that returns.
#include <filesystem>
#include <functional>

namespace treberon::fakes {

// Makes a named pipe (mkfifo) at `path`; false when it cannot be made.
bool makeNamedPipe(const std::filesystem::path& path);

// Runs `step` and reports whether it returned on its own. A step still
// waiting on the pipe after a generous while is freed by opening the pipe's
// other end, so a failing test ends instead of hanging.
bool returnsWithoutWaitingOn(const std::filesystem::path& pipe, const std::function<void()>& step);

}  // namespace treberon::fakes
