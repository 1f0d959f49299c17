/*
 * Checks that FileTail::read gives the last line of a file with a count of its lines, and gives no
 * value where the path has no regular file to read. The count stops at one more than the limit
 * passed to the constructor. Several tests keep one FileTail over many reads of the same path,
 * because the answer must stay right when the file grows, is rewritten, is replaced by a rename or
 * disappears between two reads. The files are real ones in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/FileTail.h"
#include "fakes/NamedPipe.h"
#include "fakes/TempDir.h"

namespace treberon::fileio {
namespace {

// Numbering starts at 0, so lines(100) ends in "0;99". The last line is closed by CR LF too.
std::string lines(int count, const std::string& prefix = "20.12.26 10:00:00;0;") {
  std::string s;
  for (int i = 0; i < count; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

// Binary mode keeps CR and LF as given. The temporary stream closes at the end of the statement,
// so the bytes are in the file before the next read.
void append(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

TEST(FileTail, FollowsAFileAsItGrowsIsCutReplacedAndDeleted) {
  fakes::TempDir dir;
  const auto path = dir / "log.txt";
  FileTail tail(100);
  EXPECT_FALSE(tail.read(path)) << "no file yet";

  dir.write("log.txt", "");
  // An empty file is still a reading, with a count of 0; only the missing file above gives no
  // value.
  auto last = tail.read(path);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->count, 0u);

  append(path, "a;1\r\n");
  append(path, "b;2");  // a line still being written
  // The unfinished line counts as well: one closed line and "b;2" make 2.
  last = tail.read(path);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->line, "b;2");
  EXPECT_EQ(last->count, 2u);

  dir.write("log.txt", "c;3\r\n");  // cut in place, as the program does
  // The file shrank from 8 bytes to 5, so the count has to start over at 1 instead of adding to
  // the 2 from before.
  last = tail.read(path);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->line, "c;3");
  EXPECT_EQ(last->count, 1u);

  // A sensor program that writes a new file and renames it over the old one.
  dir.write("new.txt", "d;4\r\n");
  std::filesystem::rename(dir / "new.txt", path);
  // The new file has 5 bytes like the one it replaced, so its size alone can't show the change.
  last = tail.read(path);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->line, "d;4");

  std::filesystem::remove(path);
  EXPECT_FALSE(tail.read(path)) << "a deleted file is not read from the descriptor still open";
}

// With a limit of 100 the count is exact up to 100, and 101 means "more than 100". The last line
// is the true last one even when counting stopped early: 5000 lines give 101 and the line ending
// in 4999.
TEST(FileTail, CountsLinesBeyondTheFirstWindowUpToItsLimit) {
  struct Case { const char* what; std::string bytes; std::size_t count; std::string line; };
  const std::string longLine(10000, 'x');
  const std::vector<Case> cases = {
      {"100 lines", lines(100), 100, "20.12.26 10:00:00;0;99"},
      {"101 lines", lines(101), 101, "20.12.26 10:00:00;0;100"},
      {"thousands of lines stop counting at 101", lines(5000), 101, "20.12.26 10:00:00;0;4999"},
      {"a last line longer than a window", lines(3) + longLine, 4, longLine},
      {"long lines: 101 of them reach back beyond several windows", lines(101, std::string(200, 'y')), 101,
       std::string(200, 'y') + "100"},
      {"only line breaks", "\r\n\r\n\r\n", 3, ""},
  };
  fakes::TempDir dir;
  for (const Case& c : cases) {
    dir.write("log.txt", c.bytes);
    // A new FileTail for each case makes every count come from a first read, with nothing kept
    // from an earlier file.
    FileTail tail(100);
    const auto last = tail.read(dir / "log.txt");
    ASSERT_TRUE(last) << c.what;
    EXPECT_EQ(last->count, c.count) << c.what;
    EXPECT_EQ(last->line, c.line) << c.what;
  }
}

// Each step's count is the whole file's, however the file changed since
// the read before: grown, grown through a CR LF, rewritten.
TEST(FileTail, CountsStayTheWholeFilesThroughEveryKindOfChange) {
  struct Step { const char* what; const char* write; bool append; std::size_t count; const char* line; };
  // A lone CR ends a line, but CR LF is one break even when its halves arrive in separate writes:
  // after "d\r" there are 4 lines, and "\ne" makes 5, not 6. The rewrite holds x, y, z, three
  // empty lines and w, so 7; the LF added after w only closes that line.
  const Step steps[] = {
      {"start", "a\r\nb\r\n", false, 2, "b"},
      {"a line appended", "c\r\n", true, 3, "c"},
      {"a line broken after its CR", "d\r", true, 4, "d"},
      {"its LF comes later", "\ne", true, 5, "e"},
      {"rewritten with other bytes", "x\ry\rz\r\n\r\n\r\n\r\nw", false, 7, "w"},
      {"grown by a longer rewrite", "x\ry\rz\r\n\r\n\r\n\r\nw\n", false, 7, "w"},
      {"lines up to the limit", "1\n2\n3\n", true, 10, "3"},
      {"and beyond it", "4\n5\n6\n", true, 11, "6"},
  };
  fakes::TempDir dir;
  const auto path = dir / "log.txt";
  // One tail reads all the steps, so each count builds on what the step before left. The limit of
  // 10 caps the count at 11, which the last step reaches with 13 lines in the file.
  FileTail tail(10);
  for (const Step& step : steps) {
    if (step.append) {
      append(path, step.write);
    } else {
      dir.write("log.txt", step.write);
    }
    const auto last = tail.read(path);
    ASSERT_TRUE(last) << step.what;
    EXPECT_EQ(last->count, step.count) << step.what;
    EXPECT_EQ(last->line, step.line) << step.what;
  }
}

// What a reading gives after a change made between two readings, when
// the file was read before (the reading before it is "a\r\nb\r\n").
TEST(FileTail, AFileReadBeforeIsReadAgainWhereItsEndChanged) {
  struct Case { const char* what; const char* bytes; bool inPlace; std::size_t count; const char* line; };
  // A larger file need not be a grown one. "ab\r\nbc\r\n" has 8 bytes after the old 6; taking the
  // last two for an appended line would give 3 lines instead of 2.
  const Case cases[] = {
      {"unchanged", "a\r\nb\r\n", true, 2, "b"},
      {"grown", "a\r\nb\r\nc\r\n", true, 3, "c"},
      {"rewritten in place, same size", "a\r\nx\r\n", true, 2, "x"},
      {"rewritten in place, larger, other end", "q\r\nr\r\ns\r\n", true, 3, "s"},
      {"cut and grown past the old size", "ab\r\nbc\r\n", true, 2, "bc"},
      {"replaced by a new file of the same size", "a\r\ny\r\n", false, 2, "y"},
  };
  for (const Case& c : cases) {
    fakes::TempDir dir;
    const auto path = dir / "log.txt";
    dir.write("log.txt", "a\r\nb\r\n");
    FileTail tail(100);
    // This first read gives the tail something to remember; without it, each case would be a plain
    // first read.
    ASSERT_TRUE(tail.read(path)) << c.what;
    if (c.inPlace) {
      dir.write("log.txt", c.bytes);
    } else {
      dir.write("new.txt", c.bytes);
      std::filesystem::rename(dir / "new.txt", path);
    }
    const auto last = tail.read(path);
    ASSERT_TRUE(last) << c.what;
    EXPECT_EQ(last->count, c.count) << c.what;
    EXPECT_EQ(last->line, c.line) << c.what;
  }
}

// A sensor that keeps appending to a file deleted or renamed away: the
// reader follows the name again within five readings.
TEST(FileTail, LeavesAFileThatLostItsNameWhileItStillGrows) {
  for (const bool deleted : {true, false}) {
    fakes::TempDir dir;
    const auto path = dir / "log.txt";
    dir.write("log.txt", "a;1\r\n");
    FileTail tail(100);
    ASSERT_TRUE(tail.read(path));
    // Opened while the name still leads to this file, so the stream goes on writing to it after
    // the file is removed or renamed.
    std::ofstream old(path, std::ios::binary | std::ios::app);
    if (deleted) {
      std::filesystem::remove(path);
    } else {
      std::filesystem::rename(path, dir / "old.txt");
      dir.write("log.txt", "new;2\r\n");
    }
    std::optional<FileTail::LastLine> last;
    int readings = 0;
    // Counts the reads that did not yet follow the name; up to 5 are accepted. The bound of 10
    // ends the loop when the tail never lets go, and the check below then fails.
    for (; readings < 10; ++readings) {
      // The flush makes the old file grow before every read, so a reader can't notice the loss by
      // the file standing still.
      old << "old;" << readings << "\r\n" << std::flush;
      last = tail.read(path);
      // A deleted file must end in no value, a renamed one in the line of the new file under the
      // old name.
      if (deleted ? !last : last && last->line == "new;2") break;
    }
    EXPECT_LE(readings, 5) << (deleted ? "deleted" : "renamed");
  }
}

TEST(FileTail, ANamedPipeOrAFolderIsNoFileAndIsNotWaitedOn) {
  fakes::TempDir dir;
  const auto pipe = dir / "log.txt";
  ASSERT_TRUE(fakes::makeNamedPipe(pipe));
  FileTail tail(100);
  // Starts as true, so the check for false also proves that the read was made. Opening a named
  // pipe for reading normally blocks until a writer opens it, which would hold up the caller.
  bool read = true;
  EXPECT_TRUE(fakes::returnsWithoutWaitingOn(pipe, [&] { read = tail.read(pipe).has_value(); }));
  EXPECT_FALSE(read);
  std::filesystem::create_directory(dir / "folder");
  EXPECT_FALSE(tail.read(dir / "folder"));
}

}  // namespace
}  // namespace treberon::fileio
