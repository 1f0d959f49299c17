#pragma once
// The program on a temp folder with its log folder, and brew logs written
// the way the program writes them, for the viewer to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "fakes/ProgramFixture.h"

namespace treberon::testing {

struct SampleRow {
  int heater = 0;
  int stirrer = 0;
  int pump = 0;
  int call = 0;
  std::string actual = "60";
  std::string target = "63";
};

// `count` lines from 05.03.2016 14:00:00, one every `stepSeconds`.
std::string logLines(int count, const std::function<SampleRow(int)>& row = {}, int stepSeconds = 5);

// Seconds of the civil clock at 05.03.2016 14:00:00 + offset.
double momentAt(int offsetSeconds);

// The lines of a file, without their CR LF.
std::vector<std::string> fileLines(const std::filesystem::path& path);

class LogTest : public ::testing::Test {
 protected:
  LogTest();
  Form& f() { return fx.form1(); }
  SharedState& s() { return fx.state(); }
  Logging& logging() { return fx.program->logging(); }
  LogViewer& viewer() { return logging().viewer(); }
  Chart& chart(int n) { return f().get<Chart>("Chart" + std::to_string(n)); }
  bool enabled(const char* control) { return f().find(control)->enabled(); }
  void seconds(int n) { fx.scheduler.advance(static_cast<std::int64_t>(n) * 1000); }
  // Writes log/<name> and loads it through "Log laden".
  void loadLog(const std::string& name, const std::string& bytes);
  std::filesystem::path logFolder() const { return fx.dir / "log"; }

  fakes::ProgramFixture fx;
};

}  // namespace treberon::testing
