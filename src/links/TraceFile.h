#pragma once
// The whole trace of the Arduino link, line by line, in a file of its own:
// the "Arduino" tab shows only the last lines (Memo::kMaxLines). The file,
// log/Arduino-Trace.log, is Windows-1252 with CR LF and is appended to
// across program starts, each start marked by a line of its date and time.
// It stays bounded: one that would grow past kMaxBytes (or maxBytes) becomes
// Arduino-Trace.log.1 (the one before that is dropped) and a new one begins.
// A file that cannot be written costs the link nothing: the trace is told
// once, and the file is tried again every kRetryMs.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Scheduler.h"
#include "logging/LogFile.h"

namespace treberon {

class TraceFile {
 public:
  static constexpr const char* kFile = "log/Arduino-Trace.log";
  // The file before, beside it: its name plus this.
  static constexpr const char* kPreviousSuffix = ".1";
  // About 55 hours of readings once a second.
  static constexpr std::int64_t kMaxBytes = 8 * 1024 * 1024;
  static constexpr std::int64_t kRetryMs = 60'000;

  // `programDir` (with a trailing "/") is read at the first line; a link
  // without a program folder keeps no file. `file` is relative to it.
  TraceFile(const Scheduler& scheduler, const std::string& programDir, std::int64_t maxBytes = kMaxBytes,
            const char* file = kFile);

  // Appends the line to the file. Gives back a note for the trace when the
  // file has just failed, or is written again after a failure.
  std::optional<std::string> append(std::string_view line);
  // The file written to; empty before the first line.
  const std::filesystem::path& path() const { return path_; }

 private:
  bool open();
  bool startNewFile();
  bool write(std::string_view utf8Line);
  std::optional<std::string> failed();

  const Scheduler& scheduler_;
  const std::string& programDir_;
  const std::int64_t maxBytes_;
  const char* const name_;
  LogFile file_;
  std::filesystem::path path_;
  bool failed_ = false;
  std::int64_t retryAtMs_ = 0;
};

}  // namespace treberon
