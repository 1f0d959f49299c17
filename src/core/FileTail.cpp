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
// The old bytes read again with the new ones: more than a line of readings.
constexpr std::size_t kOverlap = 128;
// Readings taken from the descriptor before the name is looked up again.
constexpr int kReadsBetweenNameChecks = 4;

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

// Up to `size` bytes at `offset`, fewer where the file ends (a regular
// file reads short only there); 0 on an error.
std::size_t readUpTo(int fd, char* buffer, std::size_t size, off_t offset) {
  for (;;) {
    const ssize_t n = ::pread(fd, buffer, size, offset);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? 0 : static_cast<std::size_t>(n);
  }
}

}  // namespace

FileTail::~FileTail() { closeFile(); }

void FileTail::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  forgetKnown();
}

void FileTail::forgetKnown() {
  known_.clear();
  knownLineEnds_ = 0;
  knownWhole_ = false;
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
  if (knownWhole_ && bytes.size() >= known_.size() && bytes.compare(0, known_.size(), known_) == 0) {
    ends = knownLineEnds_ + addedLineEnds(bytes, known_.size());
  } else {
    ends = text::lineEndsFrom(bytes, 0);
  }
  known_.assign(bytes);
  knownLineEnds_ = ends;
  knownWhole_ = true;
  return lastOfKnown();
}

std::size_t FileTail::addedLineEnds(std::string_view bytes, std::size_t from) const {
  // A CR that ended the old bytes and is now followed by LF ends one line, not two.
  const bool crJoined = from > 0 && bytes[from - 1] == '\r' && bytes.size() > from && bytes[from] == '\n';
  return text::lineEndsFrom(bytes, from) - (crJoined ? 1 : 0);
}

FileTail::LastLine FileTail::lastOfKnown() const {
  const std::string_view bytes = known_;
  const text::TailLines tail = text::lastLineOfTail(bytes, true, 0);
  const bool open = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';  // a last line without its break
  return LastLine{std::string(tail.line), std::min(knownLineEnds_ + (open ? 1 : 0), countLimit_ + 1)};
}

std::optional<FileTail::LastLine> FileTail::grownFile(std::optional<std::size_t> size) {
  // The end of the old bytes is read again with the new ones: old bytes
  // that are no longer there mean the file was rewritten, and it is read whole.
  const std::size_t known = known_.size();
  const std::size_t overlap = std::min(known, kOverlap);
  // Without a size, as much as a window may hold, and one byte more to
  // tell a file that outgrew it.
  const std::size_t wanted = (size ? *size : kFirstWindow + 1) - known + overlap;
  // A buffer of its own, made once: resizing a string would clear it each time.
  if (!growth_) growth_ = std::make_unique<char[]>(kFirstWindow + 1 + kOverlap);
  char* const bytes = growth_.get();
  const std::size_t got = readUpTo(fd_, bytes, wanted, static_cast<off_t>(known - overlap));
  if (got < overlap || (size && got != wanted) || (!size && (got == overlap || got == wanted))) return std::nullopt;
  if (std::string_view(bytes, overlap) != std::string_view(known_).substr(known - overlap)) return std::nullopt;
  known_.append(bytes + overlap, got - overlap);
  knownLineEnds_ += addedLineEnds(known_, known);
  return lastOfKnown();
}

std::optional<FileTail::LastLine> FileTail::read(const std::filesystem::path& path) {
  // While the file kept open grows, its name is looked up only every few
  // reads: one system call a reading. A file that stopped growing, and
  // every fifth reading, is looked up by its name, so that a file replaced
  // or deleted is left within a few readings even while someone still
  // appends to the old one.
  if (knownWhole_ && path.native() == path_.native() && readsSinceNameChecked_ < kReadsBetweenNameChecks) {
    if (auto last = grownFile(std::nullopt)) {
      ++readsSinceNameChecked_;
      return last;
    }
  }
  readsSinceNameChecked_ = 0;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    closeFile();
    return std::nullopt;
  }
  if (fd_ < 0 || path.native() != path_.native() || !sameFile(info, device_, inode_)) {
    if (!openFile(path)) return std::nullopt;
    if (::fstat(fd_, &info) != 0) return std::nullopt;
  }
  // A file that only grew (the usual tick: a sensor appended a line) is
  // read from where it ended; one that stayed the same size has its end
  // read again, so that a rewrite of the same size is not missed.
  if (knownWhole_) {
    const auto size = static_cast<std::size_t>(info.st_size);
    if (size >= known_.size() && size <= kFirstWindow) {
      if (auto last = grownFile(size)) return last;
    }
    forgetKnown();
  }
  // A file cut between the size and the read is measured again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto size = static_cast<std::size_t>(info.st_size);
    std::size_t window = std::min(size, kFirstWindow);
    for (;;) {
      window_.resize(window);
      if (!readAt(fd_, window_.data(), window, static_cast<off_t>(size - window))) break;
      if (window == size) return wholeFile();
      forgetKnown();
      const text::TailLines tail = text::lastLineOfTail(window_, false, countLimit_);
      if (tail.complete) return LastLine{std::string(tail.line), tail.count};
      window = std::min(size, window * 4);
    }
    if (::fstat(fd_, &info) != 0) break;
  }
  return std::nullopt;
}

}  // namespace treberon::fileio
