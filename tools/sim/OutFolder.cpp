#include "OutFolder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/Settings.h"
#include "config/SetupFileFormat.h"
#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "program/Program.h"

namespace treberon::sim {
namespace {

namespace fs = std::filesystem;

// A program folder is a few levels deep; deeper is a loop of links.
constexpr int kMaxDepth = 16;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// True when `inner` is `outer` or lies in it (both canonical).
bool within(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin();
  for (auto i = inner.begin(); o != outer.end(); ++i, ++o) {
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

std::string failure(const fs::path& path, const std::error_code& ec) {
  return "Der Programmordner kann nicht in den Ausgabeordner übernommen werden: " + path.string() + " (" +
         ec.message() + ").";
}

std::string failure(const fs::path& path) { return failure(path, std::make_error_code(std::errc::io_error)); }

using Filter = std::function<bool(const fs::path&)>;
// The bytes of a copy from those of the brewer's file.
using Adjust = std::function<void(const fs::path& source, std::string& bytes)>;

// Makes `target` a file of its own holding `bytes`. Written only where it
// differs, and in place: on a disk that discards freed blocks, every file
// removed or cut short waits for the disk.
std::optional<std::string> mirrorFile(const fs::path& target, const std::string& bytes) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  if (fs::is_regular_file(status)) {
    if (const auto held = fileio::readAll(target); held && *held == bytes) return std::nullopt;
  } else if (fs::exists(status)) {
    fs::remove_all(target, ec);
    if (ec) return failure(target, ec);
  }
  if (!fileio::writeAll(target, bytes)) return failure(target);
  return std::nullopt;
}

// Makes the folder `to` hold copies of what the folder `from` holds (none
// when it is missing): files with the contents of the brewer's, links
// followed, so that nothing under `to` leads back into the brewer's folder.
// What `from` no longer has goes. Pipes, devices, dangling links and files
// that cannot be read are no files the engine reads and are left out. On the top level, `skip` names
// what is neither copied nor removed, and `adjust` changes the bytes of a
// copy.
std::optional<std::string> mirrorTree(const fs::path& from, const fs::path& to, int depth, const Filter& skip,
                                      const Adjust& adjust) {
  std::error_code ec;
  const fs::file_status toStatus = fs::symlink_status(to, ec);
  if (fs::exists(toStatus) && !fs::is_directory(toStatus)) {
    fs::remove(to, ec);
    if (ec) return failure(to, ec);
  }
  if (!fs::is_directory(toStatus)) {
    fs::create_directory(to, ec);
    if (ec) return failure(to, ec);
  }
  std::vector<std::string> names;
  if (depth < kMaxDepth && fs::is_directory(from, ec)) {
    fs::directory_iterator it(from, ec);
    if (ec) return failure(from, ec);
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
      if (ec) return failure(from, ec);
      const fs::path source = it->path();
      if (skip && skip(source)) continue;
      std::error_code statusError;
      const fs::file_status status = fs::status(source, statusError);
      const fs::path target = to / source.filename();
      if (fs::is_directory(status)) {
        if (auto problem = mirrorTree(source, target, depth + 1, nullptr, nullptr)) return problem;
      } else if (fs::is_regular_file(status)) {
        // A file that cannot be read is one the engine would not read either.
        auto bytes = fileio::readAll(source);
        if (!bytes) continue;
        if (adjust) adjust(source, *bytes);
        if (auto problem = mirrorFile(target, *bytes)) return problem;
      } else {
        continue;
      }
      names.push_back(source.filename().string());
    }
    if (ec) return failure(from, ec);
  }
  std::vector<fs::path> gone;
  for (fs::directory_iterator it(to, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& held = it->path();
    if (skip && skip(held)) continue;
    if (std::find(names.begin(), names.end(), held.filename().string()) == names.end()) gone.push_back(held);
  }
  if (ec) return failure(to, ec);
  for (const auto& path : gone) {
    fs::remove_all(path, ec);
    if (ec) return failure(path, ec);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> OutFolder::prepare(const fs::path& programDir, const std::string& requested) {
  if (auto problem = takeFolder(programDir, requested)) {
    discardIfMade();
    return problem;
  }
  if (auto problem = copyProgramFolder(programDir)) {
    discardIfMade();
    return problem;
  }
  return std::nullopt;
}

void OutFolder::discardIfMade() {
  if (!made_) return;
  made_ = false;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::optional<std::string> OutFolder::takeFolder(const fs::path& programDir, const std::string& requested) {
  std::error_code ec;
  if (requested.empty()) {
    const char* tmp = ::getenv("TMPDIR");
    std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    std::string pattern = (fs::path(base) / "treberon-sim-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      return "Im Ordner " + base + " kann kein Ausgabeordner angelegt werden (" +
             std::generic_category().message(errno) + "); bitte --out angeben.";
    }
    path_ = fs::absolute(pattern, ec);
    made_ = true;
  } else {
    path_ = fs::absolute(requested, ec).lexically_normal();
    if (path_.has_parent_path() && path_.filename().empty()) path_ = path_.parent_path();  // "out/"
  }
  // Neither in the brewer's folder nor around it: nothing of a run may land
  // among the brewer's files, and a refresh of the copy must not reach them.
  const fs::path brewers = fs::weakly_canonical(fs::absolute(programDir, ec), ec);
  const fs::path ours = fs::weakly_canonical(path_, ec);
  if (within(ours, brewers) || within(brewers, ours)) {
    return "Der Ausgabeordner " + path_.string() + " liegt im Programmordner " + programDir.string() +
           " oder enthält ihn; ein Probelauf schreibt nichts in den Programmordner. Bitte einen Ordner "
           "außerhalb angeben.";
  }
  if (!made_) {
    const fs::file_status status = fs::status(path_, ec);
    if (!fs::exists(status)) {
      if (::mkdir(path_.c_str(), 0700) != 0) {
        return "Der Ausgabeordner " + path_.string() + " kann nicht angelegt werden (" +
               std::generic_category().message(errno) + ").";
      }
      made_ = true;
    } else if (!fs::is_directory(status)) {
      return "Der Ausgabeordner " + path_.string() + " ist kein Ordner.";
    } else if (!fs::is_regular_file(fs::symlink_status(path_ / kMarkerFile, ec)) && !fs::is_empty(path_, ec)) {
      // Also a folder that cannot be looked into counts as not empty.
      return "Der Ausgabeordner " + path_.string() +
             " ist nicht leer und stammt nicht von treberon-sim; er bleibt unberührt. Bitte einen neuen oder "
             "leeren Ordner angeben.";
    }
  }
  const fs::path marker = path_ / kMarkerFile;
  if (!fs::is_regular_file(fs::symlink_status(marker, ec)) &&
      !fileio::writeAll(marker, "Ausgabeordner von treberon-sim: Temperaturdatei, Logs und Journal eines "
                                "Probelaufs.\n")) {
    return "Im Ausgabeordner " + path_.string() + " kann nicht geschrieben werden.";
  }
  return std::nullopt;
}

std::optional<std::string> OutFolder::copyProgramFolder(const fs::path& programDir) {
  // What the engine reads of the program folder in a dry run: Setup (the
  // SetupFile, the factory settings, the start settings) and Rezepte (the
  // recipe dialog's folder), made like the brewer's at every run. The
  // brewer's journal and a dry-run journal that an earlier version left
  // there are not taken up; the dry-run journal of this out folder stays.
  const std::string journals[] = {lower(fs::path(Program::kJournalFile).filename().string()),
                                  lower(fs::path(Program::kDryRunJournalFile).filename().string())};
  const Filter isJournal = [&journals](const fs::path& p) {
    return std::find(std::begin(journals), std::end(journals), lower(p.filename().string())) != std::end(journals);
  };
  const std::string setupFiles[] = {lower(fs::path(Settings::kSetupFile).filename().string()),
                                    lower(fs::path(Settings::kFactoryFile).filename().string())};
  const Adjust keepInFolder = [this, &setupFiles](const fs::path& source, std::string& bytes) {
    const std::string name = lower(source.filename().string());
    if (name == setupFiles[0] || name == setupFiles[1]) keepRunInFolder(bytes, name == setupFiles[0]);
  };
  std::error_code ec;
  for (const char* folder : {"Setup", "Rezepte"}) {
    const fs::path source = resolveIgnoringCase(programDir, folder);
    const bool present = fs::is_directory(source, ec);
    // Any case will do, as for the brewer's folder: the engine matches names without it.
    fs::path target = resolveIgnoringCase(path_, folder);
    if (!fs::exists(fs::symlink_status(target, ec))) {
      if (!present) continue;
      target = path_ / source.filename();
    }
    const bool setup = std::string_view(folder) == "Setup";
    if (auto problem = mirrorTree(source, target, 0, setup ? isJournal : nullptr, setup ? keepInFolder : nullptr)) {
      return problem;
    }
    if (!present && fs::is_empty(target, ec)) fs::remove(target, ec);
  }
  // Temperatur and log as the brewer's folder has them, but empty: what
  // stands in them is the brewer's, and the run writes its own there. Only
  // the example log that the log viewer shows while no brew runs is read.
  for (const char* folder : {"Temperatur", "log"}) {
    const fs::path source = resolveIgnoringCase(programDir, folder);
    if (!fs::is_directory(source, ec) || fs::is_directory(resolveIgnoringCase(path_, folder), ec)) continue;
    fs::create_directory(path_ / source.filename(), ec);
    if (ec) return failure(path_ / source.filename(), ec);
  }
  const fs::path example = resolveIgnoringCase(programDir, "log/Test-Log.log");
  if (fs::is_regular_file(example, ec)) {
    const auto bytes = fileio::readAll(example);
    if (!bytes) return failure(example);
    if (auto problem = mirrorFile(resolveIgnoringCase(path_, "log") / example.filename(), *bytes)) return problem;
  }
  // Everything else is only named to ports that do nothing in a dry run
  // (pictures, the alarm sound, help, batch files, curl bodies, Digitemp),
  // or read only on the sheet "KBH Rezept Import", which a dry run never
  // shows (Import).
  return std::nullopt;
}

void OutFolder::keepRunInFolder(std::string& bytes, bool report) {
  // A SetupFile whose first line names an install folder moves the program
  // there once it is loaded: the copy says "Standard", so the run stays in
  // the out folder and never writes into the folder named.
  const auto lines = setup::decodeLines(bytes);
  if (lines.empty()) return;
  const auto value = setup::LastField(lines.front());
  if (!value || *value == "Standard") return;
  if (report) ignoredInstallFolder_ = *value;
  const std::size_t lineEnd = bytes.find_first_of("\r\n");
  bytes = "Installationsverzeichnis;Standard" + (lineEnd == std::string::npos ? std::string() : bytes.substr(lineEnd));
}

}  // namespace treberon::sim
