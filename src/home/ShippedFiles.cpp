/*
 * Copies the template's files into the brewer's folder and keeps a list of the names already dealt
 * with. addShippedFiles reads the list, walks the template, makes the folders, copies the names
 * that are new, and writes the list last, if it grew. One set both filters the names and records
 * the outcome, so a failed copy must be taken out of it again. The first error is the one
 * reported; the remaining files are still tried.
 */
#include "home/ShippedFiles.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

namespace treberon::home {
namespace {

std::set<std::string> readList(const std::filesystem::path& file) {
  std::set<std::string> names;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.insert(line);
  }
  return names;
}

// The list is written beside the old one and renamed over it, so a failed write leaves the old
// list in place. The inner block closes the stream before the rename.
bool writeList(const std::filesystem::path& file, const std::set<std::string>& names) {
  const auto temporary = file.string() + ".neu";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const auto& name : names) out << name << '\n';
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  return !ec;
}

// The template's files below its subfolders, relative, with "/".
std::vector<std::string> templateFiles(const std::filesystem::path& templateDir, std::vector<std::string>& folders,
                                       std::string& error) {
  std::vector<std::string> files;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator it(templateDir, ec), end;
  // An error in stepping on ends the walk; the names found so far are still returned beside the
  // message.
  for (; !ec && it != end; it.increment(ec)) {
    const auto relative = it->path().lexically_relative(templateDir);
    if (it->is_directory(ec)) {
      folders.push_back(relative.generic_string());
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    if (relative.has_parent_path()) files.push_back(relative.generic_string());
  }
  if (ec) error = "Die Vorlage " + templateDir.string() + " ist nicht lesbar: " + ec.message();
  std::sort(files.begin(), files.end());
  return files;
}

// Compares what the paths lead to, so a symlink to the template counts as the same folder. An
// error reads as different.
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

ShippedResult addShippedFiles(const std::filesystem::path& templateDir, const std::filesystem::path& folder) {
  ShippedResult result;
  if (templateDir.empty() || sameFolder(templateDir, folder)) return result;
  const auto listFile = folder / kShippedListName;
  std::set<std::string> given = readList(listFile);
  const std::size_t knownBefore = given.size();
  std::vector<std::string> folders;
  const auto files = templateFiles(templateDir, folders, result.error);
  // The folders, even empty ones ("Temperatur", "log"): the programs write into them.
  for (const auto& name : folders) {
    std::error_code ec;
    std::filesystem::create_directories(folder / name, ec);
  }
  for (const auto& name : files) {
    if (!given.insert(name).second) continue;  // given before: the brewer's now
    const auto target = folder / name;
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link counts as the brewer's file.
    // The name stays in the set and is not offered again.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;  // the brewer's own
    std::filesystem::create_directories(target.parent_path(), ec);
    if (!ec) std::filesystem::copy_file(templateDir / name, target, std::filesystem::copy_options::skip_existing, ec);
    if (ec) {
      given.erase(name);  // tried again at the next start
      if (result.error.empty()) result.error = "Die Datei " + target.string() + " konnte nicht angelegt werden: " + ec.message();
      continue;
    }
    result.added.push_back(name);
  }
  // Comparing sizes is enough: the loop erases only names it has just inserted, so the set never
  // falls below what was read.
  if (given.size() != knownBefore && !writeList(listFile, given) && result.error.empty()) {
    result.error = "Die Datei " + listFile.string() + " konnte nicht geschrieben werden.";
  }
  return result;
}

}  // namespace treberon::home
