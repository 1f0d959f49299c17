// The real treberon after a brew cut short: at its start it switches every
// load off, then asks whether the brew goes on; nothing switches on while
// the question stands, and neither kill -9 nor a signal under it costs the
// journal, nor the Multistart queue it holds. Needs Xvfb and xwininfo to
// see the question's window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "BatchProgramFolder.h"
#include "ChildProcess.h"
#include "XvfbServer.h"
#include "fakes/CommandRun.h"
#include "program/Program.h"
#include "process/BrewJournal.h"

namespace treberon::testing {
namespace {

using Environment = std::map<std::string, std::optional<std::string>>;

// Deadlines only: each wait ends as soon as its condition holds.
constexpr int kStartMs = 15000;
constexpr int kExitMs = 5000;

std::string commandOutput(const std::string& command) { return fakes::runCommand(command).out; }

// The journal of a brew alone, or of a brew of a Multistart chain with two
// recipes still to come.
class ResumeQuestion : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "Xvfb and xwininfo are needed to see the question";
    }
    server_ = std::make_unique<XvfbServer>(folder.dir / "display.txt", kStartMs);
    ASSERT_FALSE(server_->display().empty()) << folder.dir.read("display.txt");
    display_ = server_->display();
    switchOnThroughScripts();
    folder.dir.write(Program::kJournalFile, journalBytes(GetParam()));
  }

  // Every load's on-file notes its run, as the off-files do.
  void switchOnThroughScripts() {
    std::istringstream in(folder.dir.read("Setup/Setup.txt"));
    std::string setup;
    for (std::string line; std::getline(in, line, '\n');) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      for (const char* load : {"Heizung", "Ruehrwerk", "Pumpe", "Alarm"}) {
        const std::string key = std::string("Batch-") + load + "-Ein;";
        if (line.rfind(key, 0) != 0) continue;
        const std::string script = std::string("Batch/") + load + "-Ein.sh";
        folder.dir.write(script, std::string("#!/bin/sh\necho ") + load + " >> '" +
                                     (folder.dir / "on-runs.txt").string() + "'\n");
        std::filesystem::permissions(folder.dir / script, std::filesystem::perms::owner_all);
        line = key + (folder.dir / script).string();
      }
      setup += line + "\r\n";
    }
    folder.dir.write("Setup/Setup.txt", setup);
  }

  static std::string journalBytes(bool queued) {
    BrewJournalEntry e;
    e.recipeName = "Weizen";
    e.timeUnit = "Minuten";
    e.recipeLines.assign(130, "0");
    e.recipeLines[0] = "63";   // rest 1: 63 °C
    e.recipeLines[1] = "30";   // for 30 minutes
    e.rest = 1;
    e.elapsedMs = 12 * 60000;
    e.reached = true;
    e.written = {2026, 12, 21, 4, 5, 6, 0};
    if (queued) e.queue = JournaledQueue{2, {"", "", "/srv/Rezepte/Pils.rzt", "", "/srv/Rezepte/Bock.rzt"}};
    return formatJournal(e);
  }

  std::unique_ptr<ChildProcess> launch() {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{folder.executable().string()},
        Environment{{"QT_QPA_PLATFORM", "xcb"},
                    {"DISPLAY", display_},
                    {"XDG_CONFIG_HOME", folder.configFolder()},
                    {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
        folder.outputFile());
  }

  bool questionShown() const {
    return commandOutput("xwininfo -display " + display_ + " -root -tree 2>/dev/null").find("\"Informationen\"") !=
           std::string::npos;
  }
  bool questionGone() const { return !questionShown(); }
  std::string onRuns() const {
    return std::filesystem::exists(folder.dir / "on-runs.txt") ? folder.dir.read("on-runs.txt") : "";
  }

  BatchProgramFolder folder;
  std::unique_ptr<XvfbServer> server_;
  std::string display_;
};

TEST_P(ResumeQuestion, AsksAfterTheAllOffAndKeepsTheJournalThroughKillAndSignal) {
  const std::string journal = folder.dir.read(Program::kJournalFile);
  auto program = launch();
  ASSERT_TRUE(waitUntil([&] { return questionShown(); }, kStartMs)) << folder.output();
  // The off files run as their own processes: their lines may come a moment
  // after the question.
  EXPECT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 1; }, kExitMs))
      << "every load is switched off at the start\n" << folder.output();
  program->signal(SIGKILL);
  ASSERT_TRUE(program->waitForExit(kExitMs));
  ASSERT_TRUE(waitUntil([&] { return questionGone(); }, kExitMs));
  EXPECT_EQ(folder.dir.read(Program::kJournalFile), journal);

  // The next start asks again; a signal under the question ends the program
  // with every load off and leaves the journal for the start after it.
  program = launch();
  ASSERT_TRUE(waitUntil([&] { return questionShown(); }, kStartMs)) << folder.output();
  program->signal(SIGTERM);
  const auto status = program->waitForExit(kExitMs);
  // Ends by exit, not by a crash (its status under X is ProgramEnd's test:
  // the leak check of a debug build flags a leak inside libdbus here).
  EXPECT_TRUE(status && WIFEXITED(*status)) << (status ? "status " + std::to_string(*status) : "still running")
                                            << "\n" << folder.output();
  EXPECT_TRUE(waitUntil([&] { return folder.completeOffRuns() >= 3; }, kStartMs))
      << "complete off runs: " << folder.completeOffRuns() << "\n" << folder.output();
  EXPECT_EQ(folder.dir.read(Program::kJournalFile), journal);
  EXPECT_EQ(onRuns(), "") << "nothing switched on while the question stood";
}

INSTANTIATE_TEST_SUITE_P(Journals, ResumeQuestion, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithItsQueue" : "BrewAlone"; });

}  // namespace
}  // namespace treberon::testing
