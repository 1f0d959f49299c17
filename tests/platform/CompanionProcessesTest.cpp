// The sensor programs as real child processes.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/FileIo.h"
#include "fakes/TempDir.h"
#include "platform/CompanionProcesses.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

// Polls 300 times at 10 ms, about 3 s, and returns the final state of the condition.
template <typename Done>
bool waitFor(Done done) {
  for (int i = 0; i < 300 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

class CompanionProcessesTest : public ::testing::Test {
 protected:
  void script(const std::string& name, const std::string& body, bool executable) {
    dir.write(name, "#!/bin/sh\n" + body);
    fs::permissions(dir / name, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  }
  fakes::TempDir dir;
  platform::CompanionProcesses processes;
};

// The second argument holds a space and a semicolon and must arrive as one: the script writes the
// folder, then |3|a b;c.
TEST_F(CompanionProcessesTest, ArgumentsAndWorkingFolderReachTheScriptWithOrWithoutExecuteBit) {
  fs::create_directories(dir / "work");
  for (const bool executable : {true, false}) {
    // Without this the second round could pass on the file left by the first.
    fs::remove(dir / "work/out");
    script("one.bat", "printf '%s|%s|%s' \"$PWD\" \"$1\" \"$2\" > out\n", executable);
    ASSERT_TRUE(processes.start(dir / "one.bat", {"3", "a b;c"}, dir / "work"));
    // The output is complete only once the script has ended.
    ASSERT_TRUE(waitFor([&] { return processes.running().empty(); }));
    EXPECT_EQ(fileio::readAll(dir / "work/out").value_or(""), (dir / "work").string() + "|3|a b;c") << executable;
  }
}

// Both failures must show in the result of start itself and leave no entry among the running
// processes.
TEST_F(CompanionProcessesTest, AMissingFileOrFolderIsAFailedStart) {
  EXPECT_FALSE(processes.start(dir / "none.bat", {}, dir.path()));
  script("one.bat", "exit 0\n", true);
  EXPECT_FALSE(processes.start(dir / "one.bat", {}, dir / "no-such-folder"));
  EXPECT_TRUE(processes.running().empty());
}

TEST_F(CompanionProcessesTest, TheEndStopsALoopAndWhatItRuns) {
  script("loop.bat", "while :; do sleep 1; echo tick >> ticks; done\n", true);
  ASSERT_TRUE(processes.start(dir / "loop.bat", {}, dir.path()));
  ASSERT_EQ(processes.running().size(), 1U);
  // Taken before the end, while the list still holds it. The number serves as a process group:
  // kill with signal 0 and the negative number sends nothing and fails once the group has no
  // process left.
  const pid_t group = processes.running()[0];
  processes.endStarted();
  EXPECT_TRUE(waitFor([&] { return processes.running().empty(); }));
  // Nothing of its group is left, the sleep included.
  EXPECT_TRUE(waitFor([&] { return ::kill(-group, 0) != 0; }));
}

}  // namespace
}  // namespace treberon
