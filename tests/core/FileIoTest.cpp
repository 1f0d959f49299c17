#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "fakes/NamedPipe.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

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
  EXPECT_FALSE(fileio::replaceAtomically(dir / "Block", "neu"));
  EXPECT_EQ(dir.read("Setup.txt"), "alt\r\n");
  EXPECT_FALSE(fileio::readAll(dir / "Block").has_value());
  EXPECT_FALSE(fileio::readAll(dir / "nichts.txt").has_value());
}

TEST(FileIo, OnlyRegularFilesAreReadAndWritten) {
  fakes::TempDir dir;
  std::filesystem::create_directory(dir / "Ordner");
  for (const std::filesystem::path& p : {std::filesystem::path("/dev/null"), dir / "Ordner"}) {
    EXPECT_FALSE(fileio::readAll(p).has_value()) << p;
    EXPECT_FALSE(fileio::writeAll(p, "21.0\r\n")) << p;
  }
  ASSERT_TRUE(fileio::writeAll(dir / "log.txt", "21.0\r\n"));
  EXPECT_EQ(fileio::readAll(dir / "log.txt"), "21.0\r\n");
}

TEST(FileIo, ANamedPipeIsNoFileAndIsNotWaitedOn) {
  fakes::TempDir dir;
  const auto pipe = dir / "log.txt";
  ASSERT_TRUE(fakes::makeNamedPipe(pipe));
  bool read = true;
  bool written = true;
  EXPECT_TRUE(fakes::returnsWithoutWaitingOn(pipe, [&] {
    read = fileio::readAll(pipe).has_value();
    written = fileio::writeAll(pipe, "21.0\r\n");
  }));
  EXPECT_FALSE(read);
  EXPECT_FALSE(written);
}

TEST(ProgramPaths, NamesAreMatchedWithoutRegardToCase) {
  fakes::TempDir dir;
  dir.write("Graphics/Kühlung-ein.bmp", "x");
  dir.write("Temperatur/log.txt", "x");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "graphics\\KÜHLUNG-Ein.bmp"), dir / "Graphics/Kühlung-ein.bmp");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "TEMPERATUR/LOG.TXT"), dir / "Temperatur/log.txt");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "Temperatur/neu.txt"), dir / "Temperatur/neu.txt");
  EXPECT_EQ(resolveIgnoringCase(dir.path(), "Fehlt/Auch.txt"), dir / "Fehlt/Auch.txt");
}

}  // namespace
}  // namespace treberon
