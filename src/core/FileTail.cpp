#include "core/FileTail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/Text.h"

namespace treberon::fileio {
namespace {

// A temperature file of 100 lines is about 2.5 KB: one read holds it.
constexpr std::size_t kFirstWindow = 4096;

bool sameFile(const struct stat& info, std::uint64_t device, std::uint64_t inode) {
  return static_cast<std::uint64_t>(info.st_dev) == device && static_cast<std::uint64_t>(info.st_ino) == inode;
}

// All `size` bytes at `offset`; false on an error or when the file ended
// sooner (it was cut meanwhile).
bool readAt(int fd, char* buffer, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd, buffer + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileTail::~FileTail() { closeFile(); }

void FileTail::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  known_.clear();
}

bool FileTail::openFile(const std::filesystem::path& path) {
  closeFile();
  // Not blocking: open() on a named pipe without a writer waits for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  path_ = path;
  device_ = static_cast<std::uint64_t>(info.st_dev);
  inode_ = static_cast<std::uint64_t>(info.st_ino);
  return true;
}

FileTail::LastLine FileTail::wholeFile() {
  const std::string_view bytes = window_;
  std::size_t ends = 0;
  if (!known_.empty() && bytes.size() >= known_.size() && bytes.compare(0, known_.size(), known_) == 0) {
    // A CR that ended the old bytes and is now followed by LF ends one line, not two.
    const bool crJoined = known_.back() == '\r' && bytes.size() > known_.size() && bytes[known_.size()] == '\n';
    ends = knownLineEnds_ + text::lineEndsFrom(bytes, known_.size()) - (crJoined ? 1 : 0);
  } else {
    ends = text::lineEndsFrom(bytes, 0);
  }
  const text::TailLines tail = text::lastLineOfTail(bytes, true, 0);
  const bool open = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';  // a last line without its break
  LastLine last{std::string(tail.line), std::min(ends + (open ? 1 : 0), countLimit_ + 1)};
  known_.assign(bytes);
  knownLineEnds_ = ends;
  return last;
}

std::optional<FileTail::LastLine> FileTail::read(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    closeFile();
    return std::nullopt;
  }
  if (fd_ < 0 || path.native() != path_.native() || !sameFile(info, device_, inode_)) {
    if (!openFile(path)) return std::nullopt;
    if (::fstat(fd_, &info) != 0) return std::nullopt;
  }
  // A file cut between the size and the read is measured again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto size = static_cast<std::size_t>(info.st_size);
    std::size_t window = std::min(size, kFirstWindow);
    for (;;) {
      window_.resize(window);
      if (!readAt(fd_, window_.data(), window, static_cast<off_t>(size - window))) break;
      if (window == size) return wholeFile();
      known_.clear();
      const text::TailLines tail = text::lastLineOfTail(window_, false, countLimit_);
      if (tail.complete) return LastLine{std::string(tail.line), tail.count};
      window = std::min(size, window * 4);
    }
    if (::fstat(fd_, &info) != 0) break;
  }
  return std::nullopt;
}

}  // namespace treberon::fileio
