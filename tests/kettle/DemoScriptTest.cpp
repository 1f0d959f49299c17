// scripts/demo.sh on the built program folder: treberon, offscreen, takes
// the board's readings and sends them back in its controller message.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include "KettleProcess.h"
#include "core/Numbers.h"

namespace treberon::kettle {
namespace {

// The highest "Ist" of the program's messages that the board has heard.
double highestActualHeard(const std::filesystem::path& kettleLog) {
  std::ifstream in(kettleLog);
  double highest = -1;
  for (std::string line; std::getline(in, line);) {
    const std::size_t at = line.find("Ist ");
    if (at == std::string::npos) continue;
    const std::string value = line.substr(at + 4, line.find(' ', at + 4) - at - 4);
    highest = std::max(highest, static_cast<double>(numbers::parseReal(value).value_or(-1)));
  }
  return highest;
}

class DemoScript : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoScript, TreberonTakesTheBoardsReadingsAndEndsWithTheScript) {
  fakes::TempDir dir;
  std::vector<std::string> command{"bash", TREBERON_DEMO_SCRIPT};
  if (*GetParam() != '\0') command.push_back(GetParam());
  testing::ChildProcess demo(command,
                             {{"TREBERON_DEMO_PROGRAM_DIR", TREBERON_PROGRAM_DIR},
                              {"TREBERON_DEMO_DIR", (dir / "demo").string()},
                              {"TREBERON_DEMO_PORT_OUT", std::to_string(freeUdpPort())},
                              {"TREBERON_DEMO_PORT_IN", std::to_string(freeUdpPort())},
                              {"QT_QPA_PLATFORM", "offscreen"},
                              {"XDG_CONFIG_HOME", (dir / "config").string()}},
                             dir / "output.txt");
  // The board starts at 50 °C; the program's first reading is refused
  // (compared with 0), the next is its temperature.
  const auto kettleLog = dir / "demo" / "kettle.log";
  EXPECT_TRUE(testing::waitUntil([&] { return highestActualHeard(kettleLog) >= 49; }, 20000))
      << dir.read("output.txt") << dir.read("demo/kettle.log");
  demo.signal(SIGTERM);
  const auto status = demo.waitForExit(15000);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

INSTANTIATE_TEST_SUITE_P(Links, DemoScript, ::testing::Values("", "--usb"),
                         [](const auto& info) { return *info.param == '\0' ? "Lan" : "Usb"; });

}  // namespace
}  // namespace treberon::kettle
