/*
 * Turns a name written with either slash into a path under a base folder, forgiving wrong case,
 * and tells whether such a name climbs out. Both work on the same split parts. Resolution tries
 * the name as written and walks folder by folder only when that fails; it follows ".." without
 * consulting the climb check, which is a separate call.
 */
#include "core/ProgramPaths.h"

#include <system_error>
#include <vector>

#include "core/Text.h"

namespace treberon {
namespace {

// Empty parts are dropped, so "\a//b" gives "a" and "b", and a leading slash does not make the
// name absolute.
std::vector<std::string> splitParts(std::string_view relative) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : relative) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

}  // namespace

bool staysInFolder(std::string_view relative) {
  int depth = 0;
  for (const auto& part : splitParts(relative)) {
    if (part == "..") {
      // Tested at each step, not at the end: "a/../../x" runs 1, 0, -1 and fails here, though x
      // would bring it back to 0.
      if (--depth < 0) return false;
    } else if (part != ".") {
      ++depth;
    }
  }
  return true;
}

CaseResolution resolveIgnoringCaseNoting(const std::filesystem::path& base, std::string_view relative) {
  const std::vector<std::string> parts = splitParts(relative);
  CaseResolution resolution;
  // Most names are written as they stand on disk: one look settles them.
  {
    std::filesystem::path exact = base;
    for (const auto& part : parts) exact /= part;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) {
      resolution.path = std::move(exact);
      resolution.exists = true;
      return resolution;
    }
  }
  std::filesystem::path current = base;
  bool existing = true;  // once a part is missing, the rest is kept as written
  for (const auto& part : parts) {
    if (part == ".") continue;
    std::filesystem::path exact = current / part;
    std::error_code ec;
    if (!existing || part == ".." || std::filesystem::exists(exact, ec)) {
      if (part == "..") resolution.settled = false;
      current = std::move(exact);
      continue;
    }
    const std::string folded = text::foldCase(part);
    bool found = false;
    // Noted before the search, so a folder without a match is listed too: a name added there later
    // could change the result.
    resolution.listedFolders.push_back(current);
    // With the error code, a folder that cannot be read ends the loop instead of throwing, and the
    // part counts as missing. Among names differing only in case the first listed wins, in
    // unspecified order.
    for (std::filesystem::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (text::foldCase(name) == folded) {
        current /= name;
        found = true;
        break;
      }
    }
    if (!found) {
      current = std::move(exact);
      existing = false;
    }
  }
  resolution.path = std::move(current);
  resolution.exists = existing;
  return resolution;
}

std::filesystem::path resolveIgnoringCase(const std::filesystem::path& base, std::string_view relative) {
  return resolveIgnoringCaseNoting(base, relative).path;
}

}  // namespace treberon
