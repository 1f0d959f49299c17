// The sensor programs as real child processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/FileIo.h"
#include "fakes/TempDir.h"
#include "platform/CompanionProcesses.h"

namespace treberon {
namespace {

namespace fs = std::filesystem;

// Checks done up to 300 times with 10 ms between the checks, about 3 s in all, and calls it once
// more for the result. A condition that held must therefore still hold when asked again.
template <typename Done>
bool waitFor(Done done) {
  for (int i = 0; i < 300 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// A fresh folder and a fresh set of processes for each test. processes is declared after dir, so
// it is destroyed first, while dir still exists.
class CompanionProcessesTest : public ::testing::Test {
 protected:
  // The permissions replace those the file had. With executable false the owner keeps only read
  // and write, so the script cannot be executed directly.
  void script(const std::string& name, const std::string& body, bool executable) {
    dir.write(name, "#!/bin/sh\n" + body);
    fs::permissions(dir / name, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
  }
  // An empty folder stands for the test's own directory. The id returned is 0 when the start
  // failed, so tests check it before they wait on it.
  ProcessStarter::Id start(const std::string& name, std::vector<std::string> arguments = {},
                           const fs::path& folder = {}) {
    ProcessStarter::Command command;
    command.file = dir / name;
    command.arguments = std::move(arguments);
    command.workingFolder = folder.empty() ? dir.path() : folder;
    return processes.start(command);
  }
  fakes::TempDir dir;
  platform::CompanionProcesses processes;
};

TEST_F(CompanionProcessesTest, ArgumentsAndWorkingFolderReachTheScriptWithOrWithoutExecuteBit) {
  fs::create_directories(dir / "work");
  for (const bool executable : {true, false}) {
    // Without this the second pass could succeed on the output of the first, even if its script
    // never ran.
    fs::remove(dir / "work/out");
    script("one.bat", "printf '%s|%s|%s' \"$PWD\" \"$1\" \"$2\" > out\n", executable);
    // The second argument holds a blank and a semicolon: it must arrive whole as $2, so that out
    // ends in "|3|a b;c". Joined into a shell line unquoted, it would be split at both.
    const auto id = start("one.bat", {"3", "a b;c"}, dir / "work");
    ASSERT_NE(id, 0U);
    ASSERT_TRUE(waitFor([&] { return !processes.running(id); }));
    EXPECT_EQ(processes.exitStatus(id), 0);
    EXPECT_EQ(fileio::readAll(dir / "work/out").value_or(""), (dir / "work").string() + "|3|a b;c") << executable;
  }
}

TEST_F(CompanionProcessesTest, AMissingFileOrFolderIsAFailedStart) {
  EXPECT_EQ(start("none.bat"), 0U);
  script("one.bat", "exit 0\n", true);
  EXPECT_EQ(start("one.bat", {}, dir / "no-such-folder"), 0U);
  // Neither failed start may leave an entry behind among the running processes.
  EXPECT_TRUE(processes.runningPids().empty());
}

TEST_F(CompanionProcessesTest, TheVariablesGivenAreSetOverTheProgramsOwn) {
  ::setenv("TREBERON_TEST_KEPT", "kept", 1);
  ::setenv("TREBERON_TEMPERATURE_FILE", "/somewhere/else.txt", 1);
  script("env.bat", "printf '%s|%s|%s' \"$TREBERON_TEST_KEPT\" \"$TREBERON_TEMPERATURE_FILE\" \"$OTHER\" > out\n",
         true);
  ProcessStarter::Command command;
  command.file = dir / "env.bat";
  command.workingFolder = dir.path();
  // The first entry must win over the value set in this process. The second has a blank and a
  // further "=" in its value, which must stay part of it: $OTHER is "a b=c".
  command.environment = {{"TREBERON_TEMPERATURE_FILE", "/p/Temperatur/kessel.txt"}, {"OTHER", "a b=c"}};
  // The start comes before the variables are unset, since the child inherits them from this
  // process. The unsetting precedes the assertions, so a failed one leaves nothing behind for
  // other tests.
  const auto id = processes.start(command);
  ::unsetenv("TREBERON_TEST_KEPT");
  ::unsetenv("TREBERON_TEMPERATURE_FILE");
  ASSERT_NE(id, 0U);
  ASSERT_TRUE(waitFor([&] { return !processes.running(id); }));
  EXPECT_EQ(fileio::readAll(dir / "out").value_or(""), "kept|/p/Temperatur/kessel.txt|a b=c");
}

TEST_F(CompanionProcessesTest, StandardErrorIsAppendedToTheErrorLog) {
  dir.write("log/Sensor.log", "older line\n");
  // Writes to both streams: "out" on standard output must not turn up in the log, only the line on
  // standard error. The exit code 3 must come through as well.
  script("fails.bat", "echo \"out\"\necho \"kein Bus an $1\" >&2\nexit 3\n", true);
  ProcessStarter::Command command;
  command.file = dir / "fails.bat";
  command.arguments = {"/dev/ttyUSB0"};
  command.workingFolder = dir.path();
  command.errorLog = dir / "log/Sensor.log";
  // Two runs with the same command show that each one appends: the older line stays first,
  // followed by one line per run.
  for (int i = 0; i < 2; ++i) {
    const auto id = processes.start(command);
    ASSERT_NE(id, 0U);
    ASSERT_TRUE(waitFor([&] { return !processes.running(id); }));
    EXPECT_EQ(processes.exitStatus(id), 3);
  }
  EXPECT_EQ(fileio::readAll(dir / "log/Sensor.log").value_or(""),
            "older line\nkein Bus an /dev/ttyUSB0\nkein Bus an /dev/ttyUSB0\n");
  // A log that cannot be opened is no failed start.
  command.errorLog = dir / "no-such-folder/Sensor.log";
  EXPECT_NE(processes.start(command), 0U);
}

TEST_F(CompanionProcessesTest, EndingOneStopsItsGroupAndLeavesTheOthers) {
  script("loop.bat", "while :; do sleep 1; done\n", true);
  const auto first = start("loop.bat");
  const auto second = start("loop.bat");
  ASSERT_NE(first, 0U);
  ASSERT_NE(second, 0U);
  ASSERT_EQ(processes.runningPids().size(), 2U);
  // The pid is used as the id of the process group too, which holds as long as each child is
  // started as leader of its own group. The test takes the first entry to be the first one
  // started.
  const pid_t group = processes.runningPids()[0];
  processes.end(first);
  // Ended before end() returns, the sleep of its group included.
  EXPECT_FALSE(processes.running(first));
  // The status follows the shell's convention for a death by signal: 128 + 15 = 143 for SIGTERM.
  EXPECT_EQ(processes.exitStatus(first), 128 + SIGTERM);
  // A negative pid addresses the whole group, and signal 0 only asks whether it exists. The wait
  // allows for members that are dead but not yet reaped.
  EXPECT_TRUE(waitFor([&] { return ::kill(-group, 0) != 0; }));
  EXPECT_TRUE(processes.running(second));
  processes.end(second);
  EXPECT_TRUE(processes.runningPids().empty());
  // Ending what has ended, or what was never started here, does nothing.
  processes.end(first);
  processes.end(4711);
  // An id that was never given out has the status -1, distinct from an exit code.
  EXPECT_EQ(processes.exitStatus(4711), -1);
}

TEST_F(CompanionProcessesTest, OneThatIgnoresTheRequestToEndIsKilled) {
  // An ignored signal stays ignored in the programs a shell runs, so SIGTERM ends neither the loop
  // nor its sleep.
  script("stubborn.bat", "trap '' TERM\nwhile :; do sleep 0.05; done\n", true);
  const auto id = start("stubborn.bat");
  ASSERT_NE(id, 0U);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the trap is set
  const auto before = std::chrono::steady_clock::now();
  processes.end(id);
  const auto took = std::chrono::steady_clock::now() - before;
  EXPECT_FALSE(processes.running(id));
  // 128 + 9 = 137: SIGKILL ended it, not the SIGTERM it ignores.
  EXPECT_EQ(processes.exitStatus(id), 128 + SIGKILL);
  // The bound is a multiple of the grace period, to leave room for a slow machine while still
  // catching an end() that hangs.
  EXPECT_LT(took, std::chrono::milliseconds(3 * platform::CompanionProcesses::kTermGraceMs));
}

TEST_F(CompanionProcessesTest, TheEndStopsALoopAndWhatItRuns) {
  script("loop.bat", "while :; do sleep 1; echo tick >> ticks; done\n", true);
  ASSERT_NE(start("loop.bat"), 0U);
  ASSERT_EQ(processes.runningPids().size(), 1U);
  const pid_t group = processes.runningPids()[0];
  // Takes no id, unlike end(). The test polls afterwards and does not rely on the processes being
  // gone on return.
  processes.endStarted();
  EXPECT_TRUE(waitFor([&] { return processes.runningPids().empty(); }));
  // Nothing of its group is left, the sleep included.
  EXPECT_TRUE(waitFor([&] { return ::kill(-group, 0) != 0; }));
}

}  // namespace
}  // namespace treberon
