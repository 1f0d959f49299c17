// A watched name gives at every look what resolveIgnoringCase and a stamp
// give at that moment, while the folder under it is changed step by step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "core/WatchedName.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

// Waits until the file system's clock has moved past the folder's stamp,
// so that the next change gives the folder a stamp of its own (some file
// systems stamp in steps of a few milliseconds).
void letTheFileClockStep(const fs::path& folder, const fs::path& probe) {
  // A folder that does not exist has no stamp to wait for; the loop then returns after its first
  // write.
  const auto before = fileio::stamp(folder);
  // The bound ends the wait even if the clock never seems to move.
  for (int i = 0; i < 100000; ++i) {
    // The temporary stream is closed at the end of this statement, so the stamp read next belongs
    // to a finished write.
    std::ofstream(probe, std::ios::trunc) << i;
    const auto now = fileio::stamp(probe);
    if (!before || (now && now->modifiedNs > before->modifiedNs)) return;
  }
}

TEST(WatchedName, EveryLookGivesWhatAFreshResolutionGives) {
  fakes::TempDir dir;
  // The probe file lives in a folder of its own, since creating it under dir would itself change a
  // watched folder's stamp.
  fakes::TempDir clock;
  fs::create_directories(dir / "Setup");
  const std::vector<std::string> names = {"Setup/Fernzugriff.ini", "setup\\fernzugriff.INI", "Fehlt/Auch.txt",
                                          "Setup/../Setup/Fernzugriff.ini", "Setup"};
  // Made once, before the first step, so each watched name carries what it remembers through all
  // the changes; that memory is what is being tested.
  std::vector<WatchedName> watched;
  for (const auto& name : names) watched.emplace_back(dir.path(), name);

  const fs::path setup = dir / "Setup";
  // The order matters, as each change builds on the state left by the one before: a rename needs
  // the file made a step earlier, and after the folder's rename the paths say "setup". Two
  // spellings side by side are two files only where the file system tells case apart.
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"nothing there yet", [] {}},
      {"made under another case", [&] { dir.write("Setup/fernzugriff.ini", "a"); }},
      {"edited", [&] { dir.write("Setup/fernzugriff.ini", "ab"); }},
      {"made under its own name beside the other", [&] { dir.write("Setup/Fernzugriff.ini", "x"); }},
      {"the other removed", [&] { fs::remove(setup / "fernzugriff.ini"); }},
      {"its own removed", [&] { fs::remove(setup / "Fernzugriff.ini"); }},
      {"made again under its own name", [&] { dir.write("Setup/Fernzugriff.ini", "y"); }},
      {"renamed to another case", [&] { fs::rename(setup / "Fernzugriff.ini", setup / "FERNZUGRIFF.ini"); }},
      {"its folder renamed to another case", [&] { fs::rename(setup, dir / "setup"); }},
      {"a missing folder made", [&] { fs::create_directories(dir / "fehlt"); }},
      {"a file made in it", [&] { dir.write("fehlt/auch.TXT", "z"); }},
      {"a folder in a file's place", [&] {
         // The new folder differs from the removed file in case as well as in kind.
         fs::remove(dir / "setup/FERNZUGRIFF.ini");
         fs::create_directories(dir / "setup/Fernzugriff.ini");
       }},
      {"everything removed", [&] {
         fs::remove_all(dir / "setup");
         fs::remove_all(dir / "fehlt");
       }},
      {"the folder made again", [&] { dir.write("Setup/Fernzugriff.ini", "w"); }},
  };
  for (const auto& step : steps) {
    letTheFileClockStep(dir.path(), clock / "probe");
    // All the folders a step may touch are waited for, under both spellings; those not there at
    // the moment cost one write.
    for (const fs::path& folder : {dir / "Setup", dir / "setup", dir / "fehlt"}) {
      letTheFileClockStep(folder, clock / "probe");
    }
    step.change();
    // Several looks: the first after the change and those that trust it.
    for (int look = 0; look < 3; ++look) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        // Resolved afresh for every look, as the reference. A watched name that trusted its memory
        // too long would differ in path or, after an edit in place, only in stamp.
        const fs::path expected = resolveIgnoringCase(dir.path(), names[i]);
        const WatchedName::Look seen = watched[i].look();
        EXPECT_EQ(seen.path, expected) << step.what << ", " << names[i] << ", look " << look;
        EXPECT_EQ(seen.stamp, fileio::stamp(expected)) << step.what << ", " << names[i] << ", look " << look;
      }
    }
  }
}

// A folder is listed only when a part of the name is not found as spelled. "Setup/Fernzugriff.ini"
// misses twice and lists both folders, while "setup/fernzugriff.ini" lists none. "Fehlt/Auch.txt"
// stops at its first part, so only the top folder is listed.
TEST(WatchedName, TellsWhatTheResolutionRestsOn) {
  fakes::TempDir dir;
  dir.write("setup/fernzugriff.ini", "a");
  const struct {
    const char* name;
    bool exists;
    bool settled;
    std::vector<fs::path> listed;
  } cases[] = {
      {"setup/fernzugriff.ini", true, true, {}},
      {"Setup/fernzugriff.ini", true, true, {dir.path()}},
      {"Setup/Fernzugriff.ini", true, true, {dir.path(), dir / "setup"}},
      {"setup/Neu.ini", false, true, {dir / "setup"}},
      {"Fehlt/Auch.txt", false, true, {dir.path()}},
      {"setup/../Setup/Neu.ini", false, false, {dir / "setup/..", dir / "setup/../setup"}},
  };
  for (const auto& c : cases) {
    const CaseResolution r = resolveIgnoringCaseNoting(dir.path(), c.name);
    EXPECT_EQ(r.path, resolveIgnoringCase(dir.path(), c.name)) << c.name;
    EXPECT_EQ(r.exists, c.exists) << c.name;
    EXPECT_EQ(r.settled, c.settled) << c.name;
    EXPECT_EQ(r.listedFolders, c.listed) << c.name;
  }
}

}  // namespace
}  // namespace treberon
