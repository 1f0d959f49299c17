/*
 * Keeps one descriptor with the path it was opened for, and reuses it until the path changes or a
 * check finds the file deleted.
 */
#include "AppendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace treberon::sim {

bool AppendingFile::appendsTo(const std::string& path, bool check) {
  if (fd_ >= 0 && path == path_) {
    if (!check) return true;
    struct stat info {};
    // An unlinked file still takes writes through its descriptor; only the link count of 0 shows
    // it.
    if (::fstat(fd_, &info) == 0 && info.st_nlink > 0) return true;
  }
  close();
  // O_APPEND seeks to the current end at each write, so a file cut back gets no hole.
  fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ >= 0) path_ = path;
  return fd_ >= 0;
}

void AppendingFile::append(const char* bytes, std::size_t size) {
  if (fd_ < 0) return;
  const ssize_t written = ::write(fd_, bytes, size);
  (void)written;
}

void AppendingFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace treberon::sim
