// Reading a log file into the viewer's table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Form.h"
#include "fakes/TempDir.h"
#include "logging/LogTable.h"

namespace treberon {
namespace {

using Cells = std::vector<std::string>;

TEST(LogTable, ALineGivesTheTextBeforeEachSemicolon) {
  struct Case { std::string line; Cells cells; };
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
  EXPECT_EQ(splitLogFile("a;b;\r\nc;\r\n").size(), 2u) << "a final line end opens no row";
  EXPECT_EQ(splitLogFile("a;\nb;\rc;").size(), 3u);
  EXPECT_EQ(splitLogFile(""), LogTableRows{Cells{}});
  EXPECT_EQ(splitLogFile("R\xFChrwerk;\r\n")[0][0], "Rührwerk") << "Windows-1252 bytes";
}

class LogTableFile : public ::testing::Test {
 protected:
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
  EXPECT_EQ(grid().colCount(), 8);
  EXPECT_EQ(grid().cell(1, 0), "b");
  EXPECT_EQ(grid().cell(2, 0), "") << "nothing of the longer log stays";
}

TEST_F(LogTableFile, AFileThatCannotBeReadLeavesTheTableAsItWas) {
  dir.write("good.log", "a;b;\r\n");
  ASSERT_TRUE(loadLogFile(dir / "good.log", grid()));
  std::filesystem::create_directories(dir / "folder.log");
  std::filesystem::resize_file(dir / "good.log", 0);
  {
    std::ofstream huge(dir / "huge.log", std::ios::binary);
  }
  std::filesystem::resize_file(dir / "huge.log", kMaxLogFileBytes + 1);  // no brew log is this big
  for (const char* name : {"missing.log", "folder.log", "huge.log"}) {
    EXPECT_FALSE(loadLogFile(dir / name, grid())) << name;
    EXPECT_EQ(grid().cell(1, 0), "b") << name;
  }
  EXPECT_TRUE(loadLogFile(dir / "good.log", grid())) << "an empty file is a log of one empty row";
  EXPECT_EQ(grid().rowCount(), 1);
  EXPECT_EQ(grid().cell(0, 0), "");
}

}  // namespace
}  // namespace treberon
