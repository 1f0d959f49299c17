#pragma once
// The open brew log, and the Arduino's trace file. Every line goes to the
// system at once, unbuffered, so a crash of the program mid-brew loses at
// most the line being written; the system writes it to disk within seconds,
// without a forced flush per line (an SD card is spared). A line that fails
// half-way is taken back, so the next one starts on a clean line end.
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace treberon {

class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Creates the file (an existing one is emptied); false when it cannot be.
  bool create(const std::filesystem::path& path);
  // Opens the file to append to its end, creating it when missing; false
  // when it cannot be (or is no regular file).
  bool openAtEnd(const std::filesystem::path& path);
  // Appends the bytes; false, and the file as before, when that fails.
  bool append(std::string_view bytes);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  // Bytes in the file, as far as this object wrote or found them.
  std::int64_t size() const { return size_; }

 private:
  int fd_ = -1;
  std::int64_t size_ = 0;
};

}  // namespace treberon
