#pragma once
// The last line of a file that another program appends to, read from the
// file's end: a tick costs the last few kilobytes however long the file
// has grown, and two system calls while the file stays the same one (the
// descriptor is kept; a file replaced or deleted is noticed by its name).
// While a small file grows from one read to the next, most reads are one
// system call: the name is looked up on every fifth, and whenever the
// file did not grow.
// A small file that only grew since the last read is read from its old end
// on: its last old bytes are read again and compared, and a file whose end
// is not what it was is read whole.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  // The answer after reading only what was added to a file known whole;
  // nothing when its old end changed or it could not be read.
  // Without a size, a read that finds nothing new, or more than a
  // window, is nothing too.
  std::optional<LastLine> grownFile(std::optional<std::size_t> size);
  // Line ends of bytes[from..], a CR LF split at `from` counted once.
  std::size_t addedLineEnds(std::string_view bytes, std::size_t from) const;
  LastLine lastOfKnown() const;
  void forgetKnown();
  void closeFile();

  std::size_t countLimit_;
  int fd_ = -1;
  std::filesystem::path path_;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::string window_;
  // The whole file as last read, when it fitted one window (knownWhole_),
  // and its line ends: a file that only grew is counted on its new bytes alone.
  std::string known_;
  std::size_t knownLineEnds_ = 0;
  bool knownWhole_ = false;
  int readsSinceNameChecked_ = 0;
  std::unique_ptr<char[]> growth_;  // what grownFile reads
};

}  // namespace treberon::fileio
