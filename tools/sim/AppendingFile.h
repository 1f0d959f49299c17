#pragma once
// A file kept open for appending lines, as a sensor program keeps its
// temperature file: one open for the whole run instead of one per line.
#include <cstddef>
#include <string>

namespace treberon::sim {

class AppendingFile {
 public:
  AppendingFile() = default;
  ~AppendingFile() { close(); }
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  // Opens `path` (creating it) unless it is open already; a file deleted
  // since it was opened is opened anew, so the lines land where a reader
  // looks (looked at only when `check`: the caller knows when the reader
  // keeps up). False when it cannot be opened.
  bool appendsTo(const std::string& path, bool check = true);
  // Appends at the file's end as it stands now (also after someone cut it
  // back in place). A short or failed write is a lost line, nothing more.
  void append(const char* bytes, std::size_t size);
  void close();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace treberon::sim
