#pragma once
// Whole-file reads and writes for the program's own files.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace treberon::fileio {

// The bytes of a file, or nothing when it cannot be opened or read or is no
// regular file (a named pipe, a device, a folder). Never waits for a writer.
std::optional<std::string> readAll(const std::filesystem::path& path);

// Replaces the file atomically: the bytes go to a temporary file beside it,
// are flushed to disk, and the temporary file is renamed over the target. A
// failure leaves the previous file whole. Returns false on failure.
bool replaceAtomically(const std::filesystem::path& path, std::string_view bytes);

// As replaceAtomically, but writes nothing when the file already holds
// exactly these bytes. Returns false only when a needed write failed.
bool replaceIfChanged(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that replaceAtomically leaves behind when the
// program is killed during a save ("Setup.txt.tmp4711-123"), but only those
// of processes that no longer run. Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder);

// What a file looks like from outside: enough to notice that someone else
// changed, replaced or deleted it.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  bool regular = false;  // a plain file, not a folder or anything else
  bool operator==(const FileStamp&) const = default;
};

// The stamp of whatever stands at `path`, or nothing when nothing does.
std::optional<FileStamp> stamp(const std::filesystem::path& path);

// Plain (non-atomic) write of a whole file in place, for files that an
// outside program appends to: the same file afterwards, holding exactly
// `bytes`. Returns false on failure, and for anything but a regular file
// (without waiting on a named pipe).
bool writeAll(const std::filesystem::path& path, std::string_view bytes);

}  // namespace treberon::fileio
