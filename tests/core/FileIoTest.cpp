/*
 * Pins how whole files are read, written and replaced, and how relative names become paths. Inode
 * numbers tell the two ways of writing apart: a replace puts a new file under the name, while a
 * plain write changes the content of the existing one. Real folders, a pipe, a device and an ended
 * child process provoke the refusals and the cleanup.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "fakes/NamedPipe.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

// The inode number identifies the file behind a name, whatever its content, so comparing it before
// and after a call shows whether the file was swapped.
ino_t inodeOf(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_ino;
}

TEST(FileIo, ReplaceIfChangedWritesOnlyNewBytes) {
  fakes::TempDir dir;
  const auto file = dir / "Setup.txt";
  ASSERT_TRUE(fileio::replaceIfChanged(file, "a\r\n"));
  const auto first = inodeOf(file);
  ASSERT_TRUE(fileio::replaceIfChanged(file, "a\r\n"));
  EXPECT_EQ(inodeOf(file), first) << "same bytes: the file was not touched";
  ASSERT_TRUE(fileio::replaceIfChanged(file, "b\r\n"));
  // The new file is complete beside the old one before the rename, so both exist at once and
  // cannot share an inode number.
  EXPECT_NE(inodeOf(file), first) << "new bytes came by an atomic rename";
  EXPECT_EQ(dir.read("Setup.txt"), "b\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";
}

TEST(FileIo, AFailedReplaceLeavesTheOldFileWhole) {
  fakes::TempDir dir;
  dir.write("Setup.txt", "alt\r\n");
  // A folder in the way of the rename makes the replace fail.
  EXPECT_FALSE(fileio::replaceAtomically(dir / "missing/Setup.txt", "neu"));
  std::filesystem::create_directory(dir / "Block");
  // A file cannot be renamed over a folder, so this fails at the last step, whereas the missing
  // parent folder above already prevents the temporary file.
  EXPECT_FALSE(fileio::replaceAtomically(dir / "Block", "neu"));
  EXPECT_EQ(dir.read("Setup.txt"), "alt\r\n");
  EXPECT_FALSE(fileio::readAll(dir / "Block").has_value());
  EXPECT_FALSE(fileio::readAll(dir / "nichts.txt").has_value());
}

TEST(FileIo, OnlyRegularFilesAreReadAndWritten) {
  fakes::TempDir dir;
  std::filesystem::create_directory(dir / "Ordner");
  // /dev/null opens and takes writes without an error, so its refusal has to come from a check of
  // the file type.
  for (const std::filesystem::path& p : {std::filesystem::path("/dev/null"), dir / "Ordner"}) {
    EXPECT_FALSE(fileio::readAll(p).has_value()) << p;
    EXPECT_FALSE(fileio::writeAll(p, "21.0\r\n")) << p;
  }
  ASSERT_TRUE(fileio::writeAll(dir / "log.txt", "21.0\r\n"));
  EXPECT_EQ(fileio::readAll(dir / "log.txt"), "21.0\r\n");
}

// A sensor program keeps the file open and appends to it: the shorter text
// replaces the longer one in the same file, with nothing of the old left.
TEST(FileIo, APlainWriteReplacesTheWholeTextInTheSameFile) {
  fakes::TempDir dir;
  const auto file = dir / "log.txt";
  ASSERT_TRUE(fileio::writeAll(file, "21.12.26 10:00:00;0;54.00\r\n21.12.26 10:00:01;0;54.10\r\n"));
  const ino_t before = inodeOf(file);
  // The old text has 54 bytes and the new one 6; without cutting the file, 48 old bytes would
  // remain behind it.
  ASSERT_TRUE(fileio::writeAll(file, "21.0\r\n"));
  EXPECT_EQ(fileio::readAll(file), "21.0\r\n");
  // A process that holds the file open stays tied to this inode; a rename would leave it appending
  // to a file without a name.
  EXPECT_EQ(inodeOf(file), before);
}

TEST(FileIo, ANamedPipeIsNoFileAndIsNotWaitedOn) {
  fakes::TempDir dir;
  const auto pipe = dir / "log.txt";
  ASSERT_TRUE(fakes::makeNamedPipe(pipe));
  // Both flags start as true, so the checks below also prove that the two calls ran and were
  // refused.
  bool read = true;
  bool written = true;
  EXPECT_TRUE(fakes::returnsWithoutWaitingOn(pipe, [&] {
    read = fileio::readAll(pipe).has_value();
    written = fileio::writeAll(pipe, "21.0\r\n");
  }));
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
}

TEST(FileIo, StaleTemporariesOfEndedProcessesAreRemoved) {
  fakes::TempDir dir;
  // A process id that runs no more: a child that has ended and been reaped.
  const pid_t ended = ::fork();
  // _exit skips the exit handlers and stream buffers copied from the parent, so the child cannot
  // repeat test output.
  if (ended == 0) ::_exit(0);
  // Checked before the wait, because a failed fork gives -1, and waitpid takes -1 as a wait for
  // whichever child ends.
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string gone = std::to_string(ended);
  const std::string mine = std::to_string(::getpid());
  // Only the first two names have the full form, ".tmp", an ended process id, "-" and a number.
  // The others miss one condition each: a living process, no suffix, no number, a number that is a
  // letter, no id.
  for (const std::string& name : {"Setup.txt.tmp" + gone + "-12", "Weizen.rzt.tmp" + gone + "-7", "Setup.txt.tmp" + mine + "-5",
                                 std::string("Weizen.rzt"), "a.tmp" + gone, "b.tmp" + gone + "-x", std::string("Notiz.tmp")}) {
    dir.write(name, "x");
  }
  // The name fits the pattern, but this is a folder and has to stay.
  std::filesystem::create_directories(dir / ("Ordner.tmp" + gone + "-3"));
  EXPECT_EQ(fileio::removeStaleTemporaries(dir.dir()), 2);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.dir())) left.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so both lists are sorted before they are
  // compared.
  std::sort(left.begin(), left.end());
  std::vector<std::string> expected = {"Notiz.tmp", "Ordner.tmp" + gone + "-3", "Setup.txt.tmp" + mine + "-5", "Weizen.rzt",
                                       "a.tmp" + gone, "b.tmp" + gone + "-x"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

TEST(ProgramPaths, NamesThatClimbOutOfTheirFolderAreTold) {
  struct Case { const char* name; bool inside; };
  // What counts is whether the path ever rises above its start: "a/../b.txt" goes down one and
  // back up, while "a/../../x" ends one level too high. A backslash separates folders as a slash
  // does.
  const Case cases[] = {{"log.txt", true},          {"Sensor/log.txt", true},   {"a/../b.txt", true},
                        {"./log.txt", true},        {"../Rezepte/Weizen.rzt", false}, {"..\\Setup\\Setup.txt", false},
                        {"a/../../x", false},       {"..", false}};
  for (const Case& c : cases) EXPECT_EQ(staysInFolder(c.name), c.inside) << c.name;
}

TEST(ProgramPaths, NamesAreMatchedWithoutRegardToCase) {
  fakes::TempDir dir;
  dir.write("Graphics/Kühlung-ein.bmp", "x");
  dir.write("Temperatur/log.txt", "x");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "graphics\\KÜHLUNG-Ein.bmp"), dir / "Graphics/Kühlung-ein.bmp");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "TEMPERATUR/LOG.TXT"), dir / "Temperatur/log.txt");
  // A part that is not found keeps its given spelling, so the path of a file yet to be created
  // still comes out.
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "Temperatur/neu.txt"), dir / "Temperatur/neu.txt");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "Fehlt/Auch.txt"), dir / "Fehlt/Auch.txt");
}

}  // namespace
}  // namespace treberon
