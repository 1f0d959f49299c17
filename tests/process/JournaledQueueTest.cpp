// A brew of a Multistart chain cut short (a crash, a power cut, kill -9)
// comes back with the rest of its chain: the question names the recipes
// still to come, "Fortsetzen" takes up the brew and then brews them, "Neu"
// drops them all. A journal whose queue lines are damaged is told, kept
// aside as a copy, and its brew is still offered alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/FileIo.h"
#include "process/BrewFixture.h"
#include "process/BrewJournal.h"

namespace treberon {
namespace {

constexpr int kFortsetzen = 0;
constexpr int kNeu = 1;
constexpr const char* kQueueEnd = "Multi-Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr const char* kBrewEnd = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";
constexpr const char* kAside = "Setup/Brauvorgang_Journal_defekt.txt";

// Each recipe of a chain: one rest of two minutes at any temperature; its
// target (41, 42, …) tells which one brews.
constexpr int kBrewMinutes = 2;

class QueueJournal : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override {
    begin();
    setTemp(40);
    settle();
  }

  std::filesystem::path journalFile() const { return fx.dir / Program::kJournalFile; }
  std::optional<BrewJournalEntry> journal() const {
    return parseJournal(fileio::readAll(journalFile()).value_or(""));
  }

  // Recipes "R1" … "Rn" saved by the program, target 40 + k, queued in slots 1 … n and armed.
  std::vector<std::string> queueRecipes(int count) {
    std::filesystem::create_directories(fx.dir / "Rezepte");
    std::vector<std::string> paths;
    for (int k = 1; k <= count; ++k) {
      rest(1, 40 + k, std::to_string(kBrewMinutes), kAny);
      const std::string path = (fx.dir / "Rezepte" / ("R" + std::to_string(k) + ".rzt")).string();
      fx.files.choose(path);
      f().get<BitBtn>("BitBtn9").click();  // "Speichern unter"
      paths.push_back(path);
    }
    f().get<BitBtn>("BitBtn17").click();
    for (int k = 1; k <= count; ++k) {
      fx.program->form3().get<Edit>("Edit" + std::to_string(k)).setText(paths[static_cast<std::size_t>(k - 1)]);
    }
    fx.program->form3().get<BitBtn>("BitBtn1").click();
    EXPECT_TRUE(fx.program->multiBrew().armed());
    return paths;
  }

  // Runs `seconds` of virtual time and notes the target of every brew that begins.
  void runNoting(int seconds, std::vector<std::string>& brewed) {
    for (int i = 0; i < seconds; ++i) {
      const bool running = s().processState != ProcessState::Stopped;
      const std::string target = f().get<Edit>("Solltempwahl1").text();
      if (running && (!wasRunning_ || target != lastTarget_)) brewed.push_back(target);
      wasRunning_ = running;
      lastTarget_ = target;
      this->seconds(1);
    }
  }

  void crashAndStartAgain(int answer, std::function<void()> whileAsked = {}) {
    fx.restart();
    fx.notice.clear();
    fx.notice.answer(answer, std::move(whileAsked));
    begin();
    setTemp(40);
    seconds(2);  // the question comes after the startup
    wasRunning_ = false;
  }

  const NoticeLayout* shown(const std::string& prefix) const {
    for (const auto& n : fx.notice.shown()) {
      if (n.message.rfind(prefix, 0) == 0) return &n;
    }
    return nullptr;
  }
  std::size_t count(const std::string& message) const {
    std::size_t n = 0;
    for (const auto& shown : fx.notice.shown()) n += shown.message == message ? 1 : 0;
    return n;
  }
  bool slotsEmpty() {
    for (int n = 1; n <= MultiBrewQueue::kSlots; ++n) {
      if (!fx.program->multiBrew().slot(n).empty()) return false;
    }
    return true;
  }

  bool wasRunning_ = false;
  std::string lastTarget_;
};

std::vector<std::string> targets(int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back(std::to_string(40 + k));
  return out;
}

// Cut one minute into brew k of a chain of five: "Fortsetzen" brews k to
// the end and ends the chain once; the chain's counter comes back with it,
// so a chain cut in its fourth brew still brews the fifth.
TEST_F(QueueJournal, FortsetzenBrewsTheCutBrewAndTheRestOfItsChainOnce) {
  for (const int cutIn : {1, 4, 5}) {
    SCOPED_TRACE("cut in brew " + std::to_string(cutIn));
    fx.restart();
    fx.notice.clear();
    begin();
    setTemp(40);
    settle();
    const auto paths = queueRecipes(5);
    std::vector<std::string> before;
    start();
    runNoting((cutIn - 1) * kBrewMinutes * 60 + 60, before);
    ASSERT_EQ(before, targets(1, cutIn));
    const auto cut = journal();
    ASSERT_TRUE(cut);
    ASSERT_TRUE(cut->queue);
    EXPECT_EQ(cut->queue->counter, cutIn);
    EXPECT_EQ(cut->recipeName, "R" + std::to_string(cutIn));

    crashAndStartAgain(kFortsetzen);
    const NoticeLayout* question = shown("Der Brauvorgang \"R" + std::to_string(cutIn) + "\"");
    ASSERT_NE(question, nullptr);
    std::string toCome;
    for (int k = cutIn + 1; k <= 5; ++k) toCome += std::string(toCome.empty() ? "" : ", ") + "\"R" + std::to_string(k) + "\"";
    if (toCome.empty()) {
      EXPECT_EQ(question->message.find("Multistart"), std::string::npos) << question->message;
    } else {
      EXPECT_NE(question->message.find("). Danach folgen aus dem Multistart: " + toCome + ". Fortsetzen?"),
                std::string::npos)
          << question->message;
    }
    ASSERT_EQ(s().processState, ProcessState::Running);
    EXPECT_TRUE(fx.program->multiBrew().running());
    std::vector<std::string> after;
    runNoting((5 - cutIn + 1) * kBrewMinutes * 60 + 30, after);
    EXPECT_EQ(after, targets(cutIn, 5));
    EXPECT_EQ(s().processState, ProcessState::Stopped);
    EXPECT_EQ(count(kQueueEnd), 1u);
    EXPECT_EQ(count(kBrewEnd), 0u);
    EXPECT_FALSE(fx.program->multiBrew().armed());
    EXPECT_TRUE(slotsEmpty());
    EXPECT_FALSE(std::filesystem::exists(journalFile()));
  }
}

TEST_F(QueueJournal, NeuDropsTheBrewAndItsChain) {
  queueRecipes(3);
  std::vector<std::string> brewed;
  start();
  runNoting(60, brewed);
  ASSERT_TRUE(journal() && journal()->queue);
  crashAndStartAgain(kNeu);
  ASSERT_NE(shown("Der Brauvorgang \"R1\""), nullptr);
  EXPECT_FALSE(fx.program->multiBrew().armed());
  EXPECT_TRUE(slotsEmpty());
  std::vector<std::string> after;
  runNoting(10 * 60, after);
  EXPECT_TRUE(after.empty());
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_FALSE(std::filesystem::exists(journalFile()));
}

// Taken up while the sensor is dead, the start is refused; the next Start
// takes up the cut brew, not the next recipe of its chain, and the chain
// follows it.
TEST_F(QueueJournal, ARefusedResumeKeepsTheCutBrewFirstAndItsChainAfter) {
  queueRecipes(3);
  std::vector<std::string> brewed;
  start();
  runNoting(60, brewed);
  crashAndStartAgain(kFortsetzen, [this] {
    f().get<Button>("Button20").click();  // the sensor's file, which has no reading
    seconds(1);
  });
  ASSERT_EQ(s().processState, ProcessState::Stopped) << "no reading: refused";
  EXPECT_EQ(fx.program->multiBrew().slot(2), (fx.dir / "Rezepte/R2.rzt").string());
  f().get<Button>("Button20").click();  // the simulation again
  setTemp(40);
  settle();
  start();
  std::vector<std::string> after;
  runNoting(3 * kBrewMinutes * 60 + 30, after);
  EXPECT_EQ(after, targets(1, 3));
  EXPECT_EQ(count(kQueueEnd), 1u);
}

// The queue's lines damaged in a journal whose brew is whole.
struct DamagedQueue {
  const char* name;
  std::function<std::string(const std::string& whole)> damage;
};

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

class QueueJournalDamaged : public QueueJournal, public ::testing::WithParamInterface<DamagedQueue> {};

TEST_P(QueueJournalDamaged, IsToldKeptAsideAndTheBrewIsOfferedAlone) {
  queueRecipes(3);
  std::vector<std::string> brewed;
  start();
  runNoting(60, brewed);
  const std::string damaged = GetParam().damage(fx.dir.read(Program::kJournalFile));
  fx.dir.write(Program::kJournalFile, damaged);
  ASSERT_TRUE(parseJournal(damaged)) << "the brew itself is whole";
  crashAndStartAgain(kFortsetzen);

  ASSERT_GE(fx.notice.shown().size(), 2u);
  EXPECT_EQ(fx.notice.shown()[0].message,
            "Ein unterbrochener Brauvorgang wurde gefunden, aber die Liste seines Multistarts in der Datei "
            "Setup/Brauvorgang_Journal.txt ist unlesbar und wurde als Setup/Brauvorgang_Journal_defekt.txt "
            "aufbewahrt. Der Brauvorgang selbst kann fortgesetzt werden, die übrigen Rezepte des Multistarts nicht.");
  EXPECT_EQ(fx.dir.read(kAside), damaged);
  const NoticeLayout* question = shown("Der Brauvorgang \"R1\"");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message.find("Multistart"), std::string::npos) << question->message;
  ASSERT_EQ(s().processState, ProcessState::Running);
  EXPECT_FALSE(fx.program->multiBrew().armed());
  std::vector<std::string> after;
  runNoting(3 * kBrewMinutes * 60, after);
  EXPECT_EQ(after, targets(1, 1)) << "the cut brew alone";
  EXPECT_EQ(count(kBrewEnd), 1u);
  EXPECT_EQ(count(kQueueEnd), 0u);
  EXPECT_FALSE(std::filesystem::exists(journalFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QueueJournalDamaged,
    ::testing::Values(
        DamagedQueue{"CounterZero", [](const std::string& w) { return replaced(w, "Multistart=1", "Multistart=0"); }},
        DamagedQueue{"CounterSix", [](const std::string& w) { return replaced(w, "Multistart=1", "Multistart=6"); }},
        DamagedQueue{"CounterNoNumber", [](const std::string& w) { return replaced(w, "Multistart=1", "Multistart=x"); }},
        DamagedQueue{"SlotKeyWrong", [](const std::string& w) { return replaced(w, "Platz2=", "Platz7="); }},
        DamagedQueue{"RelativePath", [](const std::string& w) { return replaced(w, "Platz2=/", "Platz2="); }},
        DamagedQueue{"CutInTheQueue",
                     [](const std::string& w) { return w.substr(0, w.find("Platz4=")); }},
        DamagedQueue{"LineAfterTheQueue", [](const std::string& w) { return w + "Platz6=/x.rzt\r\n"; }},
        DamagedQueue{"KeyGarbled", [](const std::string& w) { return replaced(w, "Multistart=", "Mult!start="); }},
        DamagedQueue{"PathOver4KB",
                     [](const std::string& w) { return replaced(w, "Platz2=/", "Platz2=/" + std::string(5000, 'x')); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QueueJournalLines, ReadBackAsWrittenAndAJournalWithoutThemReadsAsBefore) {
  BrewJournalEntry e;
  e.recipeName = "Weizen";
  e.timeUnit = "Minuten";
  e.recipeLines.assign(130, "0");
  e.rest = 2;
  e.written = {2026, 12, 21, 4, 5, 6, 0};
  const std::string plain = formatJournal(e);
  const struct {
    const char* name;
    std::string logFile;
    std::optional<JournaledQueue> queue;
  } cases[] = {
      {"neither", "", std::nullopt},
      {"log only", "log_Weizen_21122026040506.log", std::nullopt},
      {"queue only", "", JournaledQueue{3, {"", "", "", "/home/b/Pils.rzt", "/home/b/Bock hell.rzt"}}},
      {"both", "log_Weizen_21122026040506.log", JournaledQueue{1, {"", "/r/A.rzt", "", "", ""}}},
      {"last of its chain", "", JournaledQueue{5, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.logFile = c.logFile;
    e.queue = c.queue;
    const std::string bytes = formatJournal(e);
    EXPECT_EQ(bytes.rfind(plain.substr(0, plain.size() - 2), 0), 0u) << "the rests come first, as ever";
    const auto back = parseJournal(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->logFile, c.logFile);
    EXPECT_EQ(back->queue, c.queue);
    EXPECT_FALSE(back->queueDamaged);
  }
  e.logFile.clear();
  e.queue = JournaledQueue{2, {"", "", "/r/Pils.rzt", "", "/r/Bock.rzt"}};
  EXPECT_EQ(resumeQuestion(*parseJournal(formatJournal(e))),
            "Der Brauvorgang \"Weizen\" wurde in Rast 2 nach 0 min unterbrochen (am 21.12.2026 um 04:05). "
            "Danach folgen aus dem Multistart: \"Pils\", \"Bock\". Fortsetzen?");
}

// The real thing: a child process brews a chain of three in virtual time
// and is killed with SIGKILL at a point of it; the next start on its folder
// takes up what the dead process left. Across the kill every recipe of the
// chain begins once, the cut one goes on, and the chain ends once.
TEST(QueueJournalKilled, AChildKilledInItsChainLeavesWhatTheNextStartTakesUp) {
  const struct {
    int killAtSecond;             // virtual seconds after Start
    const char* cutRecipe;        // what the journal names; empty: none left
  } cases[] = {{30, "R1"}, {150, "R2"}, {270, "R3"}, {420, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE("kill at second " + std::to_string(c.killAtSecond));
    BrewRig rig;
    rig.begin();
    rig.setTemp(40);
    rig.settle();
    std::filesystem::create_directories(rig.fx.dir / "Rezepte");
    std::vector<std::string> paths;
    for (int k = 1; k <= 3; ++k) {
      rig.rest(1, 40 + k, std::to_string(kBrewMinutes), BrewRig::kAny);
      paths.push_back((rig.fx.dir / "Rezepte" / ("R" + std::to_string(k) + ".rzt")).string());
      rig.fx.files.choose(paths.back());
      rig.f().get<BitBtn>("BitBtn9").click();
    }
    rig.f().get<BitBtn>("BitBtn17").click();
    for (int k = 1; k <= 3; ++k) {
      rig.fx.program->form3().get<Edit>("Edit" + std::to_string(k)).setText(paths[static_cast<std::size_t>(k - 1)]);
    }
    rig.fx.program->form3().get<BitBtn>("BitBtn1").click();
    const auto brewedFile = rig.fx.dir / "begun.txt";
    const auto reached = rig.fx.dir / "reached.txt";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Notes the target of each brew that begins, one write each; after the
      // kill point it goes on brewing, slowly, until the kill comes.
      const int fd = ::open(brewedFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      std::string last;
      bool wasRunning = false;
      rig.start();
      for (int second = 0;; ++second) {
        const bool running = rig.s().processState != ProcessState::Stopped;
        const std::string target = rig.f().get<Edit>("Solltempwahl1").text();
        if (running && (!wasRunning || target != last)) {
          const std::string line = target + "\n";
          if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(3);
        }
        wasRunning = running;
        last = target;
        if (second == c.killAtSecond) {
          const int marker = ::open(reached.c_str(), O_WRONLY | O_CREAT, 0644);
          ::close(marker);
        }
        if (second >= c.killAtSecond) ::usleep(20000);
        rig.seconds(1);
      }
    }
    // A deadline only: the wait ends as soon as the child is there.
    for (int i = 0; i < 15000 && !std::filesystem::exists(reached); ++i) ::usleep(2000);
    const bool wasThere = std::filesystem::exists(reached);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(wasThere) << "the child reached its kill point";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    std::vector<std::string> begun;
    {
      std::ifstream in(brewedFile);
      for (std::string line; std::getline(in, line);) begun.push_back(line);
    }
    const auto cut = parseJournal(fileio::readAll(rig.fx.dir / Program::kJournalFile).value_or(""));
    EXPECT_EQ(cut ? cut->recipeName : "", c.cutRecipe);

    // The next start on the folder of the dead process.
    rig.fx.restart();
    rig.fx.notice.clear();
    rig.fx.notice.answer(kFortsetzen);
    rig.begin();
    rig.setTemp(40);
    rig.seconds(2);
    std::vector<std::string> resumed;
    bool wasRunning = false;
    std::string last;
    for (int i = 0; i < 8 * 60; ++i) {
      const bool running = rig.s().processState != ProcessState::Stopped;
      const std::string target = rig.f().get<Edit>("Solltempwahl1").text();
      if (running && (!wasRunning || target != last)) resumed.push_back(target);
      wasRunning = running;
      last = target;
      rig.seconds(1);
    }
    // The cut brew began before the kill and goes on after it: once in all.
    std::vector<std::string> all = begun;
    if (cut) {
      ASSERT_FALSE(resumed.empty());
      ASSERT_FALSE(begun.empty());
      EXPECT_EQ(resumed.front(), begun.back()) << "the cut brew goes on first";
      all.insert(all.end(), resumed.begin() + 1, resumed.end());
    } else {
      EXPECT_TRUE(resumed.empty()) << "nothing left to take up";
    }
    EXPECT_EQ(all, targets(1, 3));
    EXPECT_EQ(rig.s().processState, ProcessState::Stopped);
    EXPECT_FALSE(rig.fx.program->multiBrew().armed());
    std::size_t ends = 0;
    for (const auto& n : rig.fx.notice.shown()) ends += n.message == kQueueEnd ? 1 : 0;
    EXPECT_EQ(ends, cut ? 1u : 0u) << "the chain ends once, after the kill when it was cut";
  }
}

}  // namespace
}  // namespace treberon
