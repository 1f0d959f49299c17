#include "core/FileIo.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>

namespace treberon::fileio {
namespace {

bool writeFd(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Opens without blocking and keeps the descriptor only for a regular file:
// open() on a named pipe without a writer waits for ever, and a pipe, a
// device or a folder holds no file contents. Returns -1 otherwise.
int openRegularFile(const std::filesystem::path& path, int flags, struct stat& info) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::string temporarySuffix() {
  // One per thread: engines on several threads save files at the same time.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  return ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rng() % 1000000007ULL);
}

constexpr std::string_view kTemporaryMark = ".tmp";

bool allDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id when the name is one of temporarySuffix().
std::optional<pid_t> temporaryOwner(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark == 0) return std::nullopt;
  const std::string_view suffix = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = suffix.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = suffix.substr(0, dash);
  if (!allDigits(pid) || !allDigits(suffix.substr(dash + 1))) return std::nullopt;
  pid_t owner = 0;
  const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), owner);
  if (ec != std::errc() || end != pid.data() + pid.size()) return std::nullopt;
  return owner;
}

bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::optional<std::string> readAll(const std::filesystem::path& path) {
  struct stat info {};
  const int fd = openRegularFile(path, O_RDONLY, info);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool replaceAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path temp = path.string() + temporarySuffix();
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeFd(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  const auto dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool replaceIfChanged(const std::filesystem::path& path, std::string_view bytes) {
  if (const auto current = readAll(path); current && *current == bytes) return true;
  return replaceAtomically(path, bytes);
}

int removeStaleTemporaries(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const auto owner = temporaryOwner(it->path().filename().string());
    if (!owner || *owner == ::getpid() || processRuns(*owner)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<FileStamp> stamp(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uintmax_t>(info.st_size),
                   static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                   S_ISREG(info.st_mode)};
}

bool writeAll(const std::filesystem::path& path, std::string_view bytes) {
  struct stat info {};
  const int fd = openRegularFile(path, O_WRONLY | O_CREAT, info);
  if (fd < 0) return false;
  // Written over the old bytes and then cut to its length, not cut first: a
  // file that stays within its disk blocks gives none back, and giving
  // blocks back waits for the disk where the file system discards them.
  const bool written = writeFd(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  return ::close(fd) == 0 && written;
}

}  // namespace treberon::fileio
