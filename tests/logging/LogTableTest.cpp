// Reading a log file into the viewer's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Form.h"
#include "fakes/HeapInUse.h"
#include "fakes/TempDir.h"
#include "logging/LogTable.h"

namespace treberon {
namespace {

using Cells = std::vector<std::string>;

// A cell exists only once its semicolon is found, and cells after the eighth are dropped.
TEST(LogTable, ALineGivesTheTextBeforeEachSemicolon) {
  struct Case { std::string line; Cells cells; };
  // In the two long cases, 998 letters and their semicolon just fill the 999 characters kept. With
  // 999 letters the semicolon is the 1000th character and is cut off, so the cell is lost, and in
  // both cases so is the z behind it.
  const Case cases[] = {
      {"05.03.2016;14:35:17;1;1;0;0;63.5;64;", {"05.03.2016", "14:35:17", "1", "1", "0", "0", "63.5", "64"}},
      {"a;b;c", {"a", "b"}},                      // text after the last ";" is dropped
      {"no semicolon", {}},
      {"", {}},
      {";;", {"", ""}},
      {"1;2;3;4;5;6;7;8;9;10;", {"1", "2", "3", "4", "5", "6", "7", "8"}},
      // The rest after a ";" is cut to 999 characters.
      {"x;" + std::string(998, 'y') + ";z;", {"x", std::string(998, 'y')}},
      {"x;" + std::string(999, 'y') + ";z;", {"x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitLogLine(c.line), c.cells) << c.line.substr(0, 40);
}

TEST(LogTable, AFileGivesOneRowPerLineAndAtLeastOne) {
  EXPECT_EQ(splitLogFile("a;b;\r\nc;\r\n").rowCount(), 2) << "a final line end opens no row";
  // LF and CR alone also end a line, and the last line counts without any line end.
  EXPECT_EQ(splitLogFile("a;\nb;\rc;").rowCount(), 3);
  const GridCells empty = splitLogFile("");
  EXPECT_EQ(empty.rowCount(), 1);
  EXPECT_EQ(empty.colCount(), kLogColumns);
  EXPECT_EQ(empty.cell(0, 0), "");
  // The byte FC must come out as the UTF-8 text of this source file. The escape ends at the h,
  // which is no hex digit.
  EXPECT_EQ(splitLogFile("R\xFChrwerk;\r\n").cell(0, 0), "Rührwerk") << "Windows-1252 bytes";
}

TEST(LogTable, ARowsCellsReadInOnePassAreTheCellsOneByOne) {
  // Cells long enough for a length of two bytes, empty ones, short rows.
  const std::string longCell(300, 'x');
  // The first row has nine cells, one more than the table keeps.
  const GridCells table = splitLogFile("a;bb;;" + longCell + ";e;f;g;h;i;\r\n;;\r\nonly;\r\n" + longCell + ";z;\r\n");
  // Starts one row before the table and ends one row after it, so that both ways of reading must
  // also agree outside the rows.
  for (int row = -1; row <= table.rowCount(); ++row) {
    // Asks for no cells, for fewer than the table has, and for two more. With a count of 0, data()
    // may be null and must not be written to.
    for (const int count : {0, 1, 2, kLogColumns, kLogColumns + 2}) {
      // The filler makes a cell that rowCells leaves untouched differ from what cell() gives.
      std::vector<std::string_view> cells(static_cast<std::size_t>(count), "unset");
      table.rowCells(row, cells.data(), count);
      for (int col = 0; col < count; ++col) {
        EXPECT_EQ(cells[static_cast<std::size_t>(col)], table.cell(col, row)) << "row " << row << ", column " << col;
      }
    }
  }
  EXPECT_EQ(table.cell(3, 0), longCell);
}

class LogTableFile : public ::testing::Test {
 protected:
  // declaration() is static because it runs while the form is still being built and no member may
  // be needed.
  LogTableFile() : form(declaration()) {}
  static FormDecl declaration() {
    FormDecl d;
    d.name = "Form1";
    ControlDecl grid;
    grid.kind = ControlKind::StringGrid;
    grid.name = "StringGrid1";
    d.controls.push_back(grid);
    return d;
  }
  StringGrid& grid() { return form.get<StringGrid>("StringGrid1"); }
  fakes::TempDir dir;
  Form form;
};

TEST_F(LogTableFile, AShorterLogReplacesEveryCellOfALongerOne) {
  dir.write("long.log", "1;2;3;4;5;6;7;8;\r\n1;2;3;4;5;6;7;8;\r\n1;2;3;4;5;6;7;8;\r\n");
  dir.write("short.log", "a;b;\r\n");
  ASSERT_TRUE(loadLogFile(dir / "long.log", grid()));
  EXPECT_EQ(grid().rowCount(), 3);
  ASSERT_TRUE(loadLogFile(dir / "short.log", grid()));
  EXPECT_EQ(grid().rowCount(), 1);
  // The column count stays at eight although the line fills only two.
  EXPECT_EQ(grid().colCount(), 8);
  EXPECT_EQ(grid().cell(1, 0), "b");
  EXPECT_EQ(grid().cell(2, 0), "") << "nothing of the longer log stays";
}

TEST_F(LogTableFile, AFileThatCannotBeReadLeavesTheTableAsItWas) {
  dir.write("good.log", "a;b;\r\n");
  ASSERT_TRUE(loadLogFile(dir / "good.log", grid()));
  std::filesystem::create_directories(dir / "folder.log");
  // Emptying the file after the load must not change the table, which holds its own text; the
  // emptied file is loaded at the end.
  std::filesystem::resize_file(dir / "good.log", 0);
  {
    // The inner block closes the new file before it is resized.
    std::ofstream huge(dir / "huge.log", std::ios::binary);
  }
  // Growing the file by its size alone saves writing that many bytes; one byte over the limit is
  // enough to be refused.
  std::filesystem::resize_file(dir / "huge.log", kMaxLogFileBytes + 1);  // no brew log is this big
  for (const char* name : {"missing.log", "folder.log", "huge.log"}) {
    EXPECT_FALSE(loadLogFile(dir / name, grid())) << name;
    // The b of good.log must still be there after each failed load.
    EXPECT_EQ(grid().cell(1, 0), "b") << name;
  }
  EXPECT_TRUE(loadLogFile(dir / "good.log", grid())) << "an empty file is a log of one empty row";
  EXPECT_EQ(grid().rowCount(), 1);
  EXPECT_EQ(grid().cell(0, 0), "");
}

// A day's log at 5-second samples: its rows cost about their own text, and
// loading another log gives them back.
TEST_F(LogTableFile, ADaysLogIsHeldInAboutItsOwnBytesAndGivenBackForTheNext) {
  // One day at a sample every 5 seconds: 86400 / 5.
  constexpr int kRows = 17280;
  std::string day;
  for (int i = 0; i < kRows; ++i) {
    // Adding 10 keeps every number at two digits, so all lines are equally long, 42 bytes with CR
    // LF. The times do not follow a real clock; only their length matters here.
    day += "05.03.2016;" + std::to_string(10 + i / 3600 % 14) + ":" + std::to_string(10 + i / 60 % 50) + ":" +
           std::to_string(10 + i % 50) + ";" + (i % 12 < 5 ? "1" : "0") + ";1;0;0;6" + std::to_string(i % 10) +
           ".25;63.00;\r\n";
  }
  dir.write("day.log", day);
  dir.write("small.log", "05.03.2016;14:00:00;0;0;0;0;60.00;63.00;\r\n");
  // Loading a small log first puts whatever any log needs into the starting figure, so the
  // difference is due to the day's rows.
  ASSERT_TRUE(loadLogFile(dir / "small.log", grid()));
  const std::int64_t before = fakes::heapInUse();
  ASSERT_TRUE(loadLogFile(dir / "day.log", grid()));
  ASSERT_EQ(grid().rowCount(), kRows);
  EXPECT_EQ(grid().cell(6, kRows - 1), "69.25");
  const std::int64_t perRow = (fakes::heapInUse() - before) / kRows;
  const std::int64_t lineBytes = static_cast<std::int64_t>(day.size()) / kRows;
  RecordProperty("bytes_per_row", static_cast<int>(perRow));
  // With lines of 42 bytes this allows 58 bytes a row.
  EXPECT_LE(perRow, lineBytes + 16) << "a line of " << lineBytes << " bytes";
  ASSERT_TRUE(loadLogFile(dir / "small.log", grid()));
  EXPECT_LT(fakes::heapInUse() - before, 4096) << "the day's rows are given back";
}

}  // namespace
}  // namespace treberon
