// Queues of brews through the simulator's run: Multistart filled and
// confirmed, Start pressed (or the timer start confirmed), the chain worked
// off by the real engine in virtual time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BrewRun.h"
#include "core/Text.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

constexpr const char* kMultiEnd = "\tinformation\tMulti-Brauvorgang wurde beendet \\r- mit OK fortsetzen!";
constexpr const char* kSingleEnd = "\tinformation\tBrauvorgang wurde beendet \\r- mit OK fortsetzen!";

class QueueRun : public ::testing::Test {
 protected:
  QueueRun() {
    for (const char* folder : {"Temperatur", "Setup", "log", "Rezepte"}) std::filesystem::create_directories(dir / folder);
    args.dir = dir.path().string();
    args.out = out.path().string();
    args.startTempC = 40;
  }
  // A recipe of one rest at `targetC` for two minutes, counted from the
  // start: each recipe of a queue is known by its target in the trace.
  std::string recipe(const std::string& name, int targetC) {
    std::ifstream in(TREBERON_EXAMPLE_RECIPE, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<std::string> lines = text::splitLines(bytes.str());
    lines.resize(130);
    lines[0] = std::to_string(targetC);
    lines[1] = "2";
    for (int n = 2; n <= 10; ++n) lines[static_cast<std::size_t>(39 + n)] = "FALSE";  // Rastwahl 2..10
    for (int n = 1; n <= 10; ++n) lines[static_cast<std::size_t>(59 + n)] = "FALSE";  // no brewer call
    lines[90] = "Temperaturunabh\xe4ngig";
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    dir.write("Rezepte/" + name + ".rzt", out);
    return (dir / ("Rezepte/" + name + ".rzt")).string();
  }
  void runIt() {
    run = std::make_unique<sim::BrewRun>(args, notices);
    ASSERT_FALSE(run->prepare().has_value()) << notices.str();
    result = run->run(&trace);
  }
  // The targets of the brews in the order they ran, from the trace.
  std::vector<int> brewedTargets() const {
    std::vector<int> targets;
    for (const auto& line : text::splitLines(trace.str())) {
      const auto fields = text::splitDelimited(line);
      if (fields.size() != 10 || fields[9] != "Running") continue;
      const int target = static_cast<int>(std::stod(fields[2]));
      if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    return targets;
  }
  int firstRunningSecond() const {
    for (const auto& line : text::splitLines(trace.str())) {
      const auto fields = text::splitDelimited(line);
      if (fields.size() == 10 && fields[9] == "Running") return std::stoi(fields[0]);
    }
    return -1;
  }
  std::size_t count(const std::string& what) const {
    std::size_t n = 0;
    const std::string all = notices.str();
    for (std::size_t at = all.find(what); at != std::string::npos; at = all.find(what, at + 1)) ++n;
    return n;
  }
  bool slotsEmpty() const {
    for (int n = 1; n <= 5; ++n) {
      if (!run->program().multiBrew().slot(n).empty()) return false;
    }
    return true;
  }

  fakes::TempDir dir;
  fakes::TempDir out;  // where the runs write
  sim::SimArguments args;
  std::ostringstream notices;
  std::ostringstream trace;
  std::unique_ptr<sim::BrewRun> run;
  sim::RunResult result;
};

TEST_F(QueueRun, FiveRecipesBrewInOrderWithOneEndNotice) {
  args.queue = {recipe("Q1", 41), recipe("Q2", 42), recipe("Q3", 43), recipe("Q4", 44), recipe("Q5", 45)};
  runIt();
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(brewedTargets(), (std::vector<int>{41, 42, 43, 44, 45}));
  EXPECT_EQ(count(kMultiEnd), 1u) << notices.str();
  EXPECT_EQ(count(kSingleEnd), 0u) << notices.str();
  EXPECT_TRUE(slotsEmpty());
  EXPECT_FALSE(run->program().multiBrew().armed());
  EXPECT_EQ(run->program().state().RecipeName, "Q5");
  EXPECT_EQ(run->program().form1().caption(), "Treberon V01.62B - Q5");
  // Each brew wrote its own log, and each log was closed before the next.
  for (int n = 1; n <= 5; ++n) {
    int logs = 0;
    for (const auto& e : std::filesystem::directory_iterator(out / "log")) {
      logs += e.path().filename().string().rfind("log_Q" + std::to_string(n) + "_", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(logs, 1) << "Q" << n;
  }
  EXPECT_FALSE(run->program().logging().brewLog().isOpen());
}

TEST_F(QueueRun, EmptyDeletedAndBrokenSlotsAreSkippedAndTheChainGoesOn) {
  const std::string gone = recipe("Weg", 42);
  dir.write("Rezepte/Kaputt.rzt", "50\r\n10\r\n");  // stops at its third line
  // A name that exists but cannot be read as a file (root reads any file, so a folder stands for it).
  std::filesystem::create_directories(dir / "Rezepte/Ordner.rzt");
  const struct {
    const char* what;
    std::vector<std::string> slots;
    std::vector<int> brewed;
    const char* reported;  // what the program's load message names, if any
  } cases[] = {
      {"slots 1 and 3", {recipe("A", 41), "", recipe("C", 43)}, {41, 43}, nullptr},
      {"a deleted file", {recipe("A", 41), gone, recipe("C", 43)}, {41, 43}, nullptr},
      {"a file that does not load", {recipe("A", 41), (dir / "Rezepte/Kaputt.rzt").string(), recipe("C", 43)},
       {41, 43}, "Kaputt.rzt"},
      // Not a file to read: skipped as a missing one is.
      {"a file that cannot be read", {recipe("A", 41), (dir / "Rezepte/Ordner.rzt").string(), recipe("C", 43)},
       {41, 43}, nullptr},
  };
  std::filesystem::remove(gone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    notices.str("");
    trace.str("");
    args.queue = c.slots;
    runIt();
    EXPECT_EQ(brewedTargets(), c.brewed);
    EXPECT_EQ(count(kMultiEnd), 1u) << notices.str();
    EXPECT_TRUE(slotsEmpty());
    // A recipe that is there but does not load is reported by the program's load message and not brewed.
    if (c.reported != nullptr) {
      EXPECT_NE(notices.str().find(c.reported), std::string::npos) << notices.str();
    }
  }
}

TEST_F(QueueRun, AStopByHandDuringTheSecondBrewEndsTheChain) {
  args.queue = {recipe("A", 41), recipe("B", 42), recipe("C", 43), recipe("D", 44)};
  args.presses = {{200, "BitBtn3"}};  // the first brew takes about two minutes
  runIt();
  EXPECT_EQ(brewedTargets(), (std::vector<int>{41, 42}));
  EXPECT_EQ(count(kMultiEnd), 1u) << notices.str();
  EXPECT_EQ(count(kSingleEnd), 0u);
  EXPECT_TRUE(slotsEmpty());
  EXPECT_EQ(run->program().state().processState, ProcessState::Stopped);
}

TEST_F(QueueRun, AnEmptyQueueLeavesStartAsUsual) {
  args.recipe = recipe("Einzeln", 44);
  args.queue = {"", "", ""};
  runIt();
  EXPECT_EQ(brewedTargets(), (std::vector<int>{44}));
  EXPECT_EQ(count(kSingleEnd), 1u) << notices.str();
  EXPECT_EQ(count(kMultiEnd), 0u);
  EXPECT_EQ(run->program().form1().get<BitBtn>("BitBtn1").picture(), "Graphics/play.bmp");
}

TEST_F(QueueRun, ATimerStartRunsTheQueueFromItsFirstRecipeOnce) {
  // All five: the stop before the scheduled start is no end of a queued brew.
  args.queue = {recipe("A", 41), recipe("B", 42), recipe("C", 43), recipe("D", 44), recipe("E", 45)};
  args.timerStartSecond = 300;
  runIt();
  // The start settings' lead time of 10 s follows the target moment.
  EXPECT_EQ(firstRunningSecond(), 310);
  EXPECT_EQ(brewedTargets(), (std::vector<int>{41, 42, 43, 44, 45}));
  EXPECT_EQ(count(kMultiEnd), 1u) << notices.str();
  EXPECT_EQ(count(kSingleEnd), 0u);
  EXPECT_TRUE(slotsEmpty());
}

}  // namespace
}  // namespace treberon
