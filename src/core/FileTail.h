#pragma once
// The last line of a file that another program appends to, read from the
// file's end: a tick costs the last few kilobytes however long the file
// has grown, and two system calls while the file stays the same one (the
// descriptor is kept; a file replaced or deleted is noticed by its name).
// A small file that only grew since the last read is counted on its new
// bytes (the old ones are compared, not trusted).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace treberon::fileio {

class FileTail {
 public:
  struct LastLine {
    std::string line;   // the file's bytes, without the line break
    std::size_t count;  // lines of the file, counted up to countLimit + 1
  };

  explicit FileTail(std::size_t countLimit) : countLimit_(countLimit) {}
  ~FileTail();
  FileTail(const FileTail&) = delete;
  FileTail& operator=(const FileTail&) = delete;

  // Nothing when the file cannot be read or is no regular file (a named
  // pipe, a device, a folder); never waits for a writer.
  std::optional<LastLine> read(const std::filesystem::path& path);

 private:
  bool openFile(const std::filesystem::path& path);
  // The answer from window_ when it holds the whole file.
  LastLine wholeFile();
  void closeFile();

  std::size_t countLimit_;
  int fd_ = -1;
  std::filesystem::path path_;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::string window_;
  // The whole file as last read, when it fitted one window, and its line
  // ends: a file that only grew is counted on its new bytes alone.
  std::string known_;
  std::size_t knownLineEnds_ = 0;
};

}  // namespace treberon::fileio
