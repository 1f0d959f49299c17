// The real treberon ends by a signal or by the loss of its display: every
// load is switched off as on a confirmed close (here: the off-files of the
// batch-file relays run once more after those of the startup).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "BatchProgramFolder.h"
#include "ChildProcess.h"
#include "XvfbServer.h"

namespace treberon::testing {
namespace {

using Environment = std::map<std::string, std::optional<std::string>>;

// Deadlines only: each wait ends as soon as its condition holds.
constexpr int kStartMs = 10000;
constexpr int kExitMs = 5000;
constexpr int kOffFilesMs = 3000;

const Environment kOffscreen = {{"QT_QPA_PLATFORM", "offscreen"}, {"DISPLAY", std::nullopt}};

std::string describe(const std::optional<int>& status) {
  if (!status) return "still running";
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "exit status " + std::to_string(WEXITSTATUS(*status));
}

std::unique_ptr<ChildProcess> launch(const BatchProgramFolder& folder, Environment env) {
  env["XDG_CONFIG_HOME"] = folder.configFolder();
  env["DBUS_SESSION_BUS_ADDRESS"] = std::nullopt;  // no password store: the program's own file
  return std::make_unique<ChildProcess>(std::vector<std::string>{folder.executable().string()}, env,
                                        folder.outputFile());
}

class ProgramEnd : public ::testing::Test {
 protected:
  // Started, and the off-files of its startup have run: the event loop turns.
  std::unique_ptr<ChildProcess> started(const Environment& display) {
    auto program = launch(folder, display);
    EXPECT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 1; }, kStartMs)) << folder.output();
    return program;
  }
  void expectExitWith0(ChildProcess& program) {
    const auto status = program.waitForExit(kExitMs);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describe(status) << "\n"
                                                                             << folder.output();
  }
  void expectOffFilesRun(int runs) {
    EXPECT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= runs; }, kOffFilesMs))
        << "complete off runs: " << folder.completeOffRuns() << "\n" << folder.output();
  }

  BatchProgramFolder folder;
};

class ProgramEndBySignal : public ProgramEnd, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramEndBySignal, SwitchesEveryLoadOffAndExitsWith0) {
  auto program = started(kOffscreen);
  program->signal(GetParam());
  expectExitWith0(*program);
  expectOffFilesRun(2);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEndBySignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(ProgramEnd, ASecondSignalDoesNotCutTheShutdownShort) {
  auto program = started(kOffscreen);
  program->signal(SIGTERM);
  program->signal(SIGINT);
  expectExitWith0(*program);
  expectOffFilesRun(2);
}

TEST_F(ProgramEnd, TheLossOfTheDisplaySwitchesEveryLoadOff) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server(folder.dir / "display.txt", kStartMs);
  ASSERT_FALSE(server.display().empty()) << folder.dir.read("display.txt");

  auto program = started({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.display()}});
  server.kill();  // SIGKILL: the X server is gone
  const auto status = program->waitForExit(kExitMs);
  EXPECT_TRUE(status && WIFEXITED(*status)) << "ends by exit, not by a crash: " << describe(status);
  expectOffFilesRun(2);
}

TEST(ProgramEndAtStartup, ASignalUnderTheStartupMessageEndsTheProgram) {
  // Without a password store or its file, the startup says so in a message
  // that waits for the brewer; the signal comes while it is open.
  BatchProgramFolder withoutPasswordFile(false);
  auto program = launch(withoutPasswordFile, kOffscreen);
  ASSERT_TRUE(waitUntil([&] { return program->catches(SIGTERM); }, kStartMs));
  program->signal(SIGTERM);
  const auto status = program->waitForExit(kExitMs);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << describe(status);
  EXPECT_TRUE(waitUntil([&] { return withoutPasswordFile.completeOffRuns() >= 1; }, kOffFilesMs));
}

}  // namespace
}  // namespace treberon::testing
