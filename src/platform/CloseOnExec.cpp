/*
 * Lists the process's descriptors from /proc/self/fd and sets close-on-exec on those whose numbers
 * are not in an earlier listing.
 */
#include "platform/CloseOnExec.h"

#include <fcntl.h>

#include <charconv>
#include <filesystem>
#include <string>

namespace treberon::platform {

std::set<int> openDescriptors() {
  std::set<int> fds;
  std::error_code ec;
  // An error ends the walk without throwing, and the set then holds what was read so far.
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    int fd = -1;
    const auto [parsedTo, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
    // A name counts only if all of it parsed as a number.
    if (error == std::errc() && parsedTo == name.data() + name.size()) fds.insert(fd);
  }
  return fds;
}

void markOpenedSinceCloseOnExec(const std::set<int>& before) {
  for (const int fd : openDescriptors()) {
    if (before.count(fd) != 0) continue;
    const int flags = ::fcntl(fd, F_GETFD);
    // The listing's own descriptor is gone by now (EBADF); nothing to mark.
    if (flags >= 0 && (flags & FD_CLOEXEC) == 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

}  // namespace treberon::platform
