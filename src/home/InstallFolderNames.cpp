/*
 * Compares the start of a path with the known install folders in folded form, then joins the rest,
 * its case kept, to the brewer's folder.
 */
#include "home/InstallFolderNames.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace treberon::home {
namespace {

char folded(char c) {
  if (c == '\\') return '/';
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The length of the install folder that `path` starts with, or 0.
std::size_t installPrefix(std::string_view path) {
  // These names must be lower case with "/", because only the path's side is folded.
  constexpr std::array<std::string_view, 2> kNames = {"c:/treberon", "/opt/treberon"};
  for (std::string_view name : kNames) {
    if (path.size() < name.size()) continue;
    if (!std::equal(name.begin(), name.end(), path.begin(), [](char n, char p) { return n == folded(p); })) continue;
    if (path.size() == name.size()) return name.size();
    // The separator is required, so "C:\TreberonAlt" does not match, and it is counted:
    // "C:\Treberon\Setup" gives 12, leaving "Setup".
    if (folded(path[name.size()]) == '/') return name.size() + 1;
  }
  return 0;
}

}  // namespace

std::string inBrewerFolder(std::string_view path, std::string_view brewerFolder) {
  const std::size_t prefix = installPrefix(path);
  if (prefix == 0) return std::string(path);
  std::string rest(path.substr(prefix));
  std::replace(rest.begin(), rest.end(), '\\', '/');
  std::string mapped(brewerFolder);
  if (mapped.empty() || mapped.back() != '/') mapped.push_back('/');
  return mapped + rest;
}

}  // namespace treberon::home
