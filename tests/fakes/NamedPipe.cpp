#include "fakes/NamedPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace treberon::fakes {

bool makeNamedPipe(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

bool returnsWithoutWaitingOn(const std::filesystem::path& pipe, const std::function<void()>& step) {
  auto done = std::async(std::launch::async, step);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    done.get();
    return true;
  }
  // Both ends at once: frees a reader and a writer that wait in open().
  const int freeing = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  done.wait();
  if (freeing >= 0) ::close(freeing);
  return false;
}

}  // namespace treberon::fakes
