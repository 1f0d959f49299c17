// Which folder is the brewer's, and how a new one is made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fakes/RunAsNobody.h"
#include "fakes/TempDir.h"
#include "home/BrewerFolder.h"

namespace treberon::home {
namespace {

namespace fs = std::filesystem;

// An unset optional and an empty string are different inputs here: the first means not given at
// all, the second given but blank. The table expects both to be passed over.
struct ChoiceCase {
  const char* name;
  std::optional<std::string> argument;
  std::optional<std::string> variable;
  bool exeHoldsSetup;
  const char* expected;  // "arg", "var", "exe" or "home"
};

TEST(BrewerFolder, ChoosesInOrderArgumentVariableProgramFolderHome) {
  const ChoiceCase cases[] = {
      {"argument before all", "/srv/brauen", "/var/brau", true, "arg"},
      {"variable before the program folder", std::nullopt, "/var/brau", true, "var"},
      {"empty variable counts as none", std::nullopt, "", true, "exe"},
      {"program folder with Setup", std::nullopt, std::nullopt, true, "exe"},
      {"program folder without Setup", std::nullopt, std::nullopt, false, "home"},
      {"empty argument counts as none", "", std::nullopt, false, "home"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so a Setup folder from one row cannot decide the next.
    fakes::TempDir exe;
    if (c.exeHoldsSetup) fs::create_directory(exe / "Setup");
    const FolderSources sources{c.argument, c.variable, exe.path(), "/home/brauer"};
    const std::string chosen = chooseBrewerFolder(sources).string();
    // The table holds a word instead of a path because the temporary folder's path is known only
    // at run time. A row that says "arg" or "var" must have that optional set, since it is
    // dereferenced here.
    const std::string expected = std::string(c.expected) == "arg"   ? *c.argument
                                 : std::string(c.expected) == "var" ? *c.variable
                                 : std::string(c.expected) == "exe" ? exe.path().lexically_normal().string()
                                                                    : std::string("/home/brauer/Treberon");
    EXPECT_EQ(chosen, expected) << c.name;
  }
}

// The ".." is resolved by text alone: brau/../Sud under the working folder becomes Sud under it,
// though the test creates neither folder.
TEST(BrewerFolder, RelativeArgumentIsTakenFromTheWorkingFolder) {
  const FolderSources sources{"brau/../Sud", std::nullopt, "/usr/bin", "/home/brauer"};
  EXPECT_EQ(chooseBrewerFolder(sources), (fs::current_path() / "Sud").lexically_normal());
}

TEST(BrewerFolder, ReadOnlyProgramFolderLeadsHome) {
  // Root may write whatever the mode bits say, so the read-only case means nothing under root. The
  // string must match this test's suite and name. Only a NotRoot answer goes on to the body below;
  // otherwise the result of the run as nobody is the verdict.
  const auto nobody = fakes::runTestAsNobody("BrewerFolder.ReadOnlyProgramFolderLeadsHome");
  if (nobody == fakes::NobodyRun::Unavailable) GTEST_SKIP() << "no user nobody to run as";
  if (nobody != fakes::NobodyRun::NotRoot) {
    EXPECT_EQ(nobody, fakes::NobodyRun::Passed);
    return;
  }
  fakes::TempDir exe;
  fs::create_directory(exe / "Setup");
  // Setup can still be found without the write bit, so what rules the folder out is that it cannot
  // be written to.
  fs::permissions(exe.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const FolderSources sources{std::nullopt, std::nullopt, exe.path(), "/home/brauer"};
  EXPECT_EQ(chooseBrewerFolder(sources), fs::path("/home/brauer/Treberon"));
  // Deleting Setup needs write permission on its parent, so the rights come back before exe goes
  // out of scope.
  fs::permissions(exe.path(), fs::perms::owner_all);
}

// The three stages build on one prefix, so their order matters: at the last one bin/Setup still
// exists, which shows that the shared folder wins over it.
TEST(BrewerFolder, TemplateIsTheSharedFolderBesideTheProgramElseTheProgramFolder) {
  fakes::TempDir prefix;
  fs::create_directories(prefix / "bin");
  EXPECT_TRUE(shippedTemplate(prefix / "bin").empty()) << "no template anywhere";
  fs::create_directories(prefix / "bin/Setup");
  EXPECT_EQ(shippedTemplate(prefix / "bin"), prefix / "bin") << "a program folder is its own template";
  fs::create_directories(prefix / "share/treberon/Setup");
  EXPECT_EQ(shippedTemplate(prefix / "bin"), (prefix / "share/treberon").lexically_normal());
}

// An existing folder gives created false and an empty error, so created alone does not tell
// failure from success. A plain file of that name does give an error.
TEST(BrewerFolder, MakeFolderTellsWhetherItWasNewAndWhyItFailed) {
  fakes::TempDir dir;
  const auto first = makeFolder(dir / "a/b/Treberon");
  EXPECT_TRUE(first.created);
  EXPECT_EQ(first.error, "");
  EXPECT_TRUE(fs::is_directory(dir / "a/b/Treberon"));
  const auto again = makeFolder(dir / "a/b/Treberon");
  EXPECT_FALSE(again.created);
  EXPECT_EQ(again.error, "");
  dir.write("Datei", "x");
  const auto blocked = makeFolder(dir / "Datei");
  EXPECT_NE(blocked.error.find("Der Ordner " + (dir / "Datei").string() + " kann nicht angelegt werden"),
            std::string::npos)
      << blocked.error;
}

TEST(BrewerFolder, NoticeNamesTheFolder) {
  EXPECT_NE(createdNotice("/home/brauer/Treberon").find("\r/home/brauer/Treberon\r"), std::string::npos);
}

}  // namespace
}  // namespace treberon::home
