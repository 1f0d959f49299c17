#include "links/TraceFile.h"

#include <system_error>
#include <utility>

#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "links/TraceTime.h"

namespace treberon {

TraceFile::TraceFile(const Scheduler& scheduler, const std::string& programDir, std::int64_t maxBytes,
                     const char* file)
    : scheduler_(scheduler), programDir_(programDir), maxBytes_(maxBytes), name_(file) {}

std::optional<std::string> TraceFile::append(std::string_view line) {
  if (programDir_.empty()) return std::nullopt;
  if (!file_.isOpen()) {
    // While the file fails, a line costs no attempt to open it.
    if (failed_ && scheduler_.nowMs() < retryAtMs_) return std::nullopt;
    if (!open()) return failed();
  }
  if (!write(line)) return failed();
  if (!failed_) return std::nullopt;
  // The note follows the line, in the file as in the trace.
  std::string note = std::string("Trace-Datei ") + name_ + " wird wieder geschrieben";
  if (!write(note)) return failed();
  failed_ = false;
  return note;
}

bool TraceFile::open() {
  path_ = resolveIgnoringCase(programDir_, name_);
  if (!file_.openAtEnd(path_)) return false;
  return write("--- " + traceTime(scheduler_.wallClock()) + " ---");
}

bool TraceFile::startNewFile() {
  file_.close();
  std::error_code ec;
  std::filesystem::rename(path_, path_.string() + kPreviousSuffix, ec);
  // Where the old file cannot be kept beside it, it is started anew all
  // the same: the file stays bounded either way.
  return file_.create(path_);
}

bool TraceFile::write(std::string_view utf8Line) {
  const std::string bytes = text::toWindows1252(utf8Line) + "\r\n";
  if (file_.size() > 0 && file_.size() + static_cast<std::int64_t>(bytes.size()) > maxBytes_ && !startNewFile()) {
    return false;
  }
  return file_.append(bytes);
}

std::optional<std::string> TraceFile::failed() {
  file_.close();
  retryAtMs_ = scheduler_.nowMs() + kRetryMs;
  if (std::exchange(failed_, true)) return std::nullopt;
  return std::string("Trace-Datei ") + name_ + " kann nicht geschrieben werden";
}

}  // namespace treberon
