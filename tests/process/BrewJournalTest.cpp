// The brew journal: a brew cut short without its end (a crash, a power cut)
// is taken up at the next start in its rest with its rest time, once the
// brewer says so; every normal end leaves nothing to take up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "process/BrewJournal.h"
#include "BrewFixture.h"

namespace treberon {
namespace {

constexpr int kFortsetzen = 0;
constexpr int kNeu = 1;

class BrewJournalTest : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override { begin(); }

  std::filesystem::path journalFile() const { return fx.dir / Program::kJournalFile; }
  std::optional<BrewJournalEntry> journal() const {
    const std::string bytes = std::filesystem::exists(journalFile()) ? fx.dir.read(Program::kJournalFile) : "";
    return parseJournal(bytes);
  }
  // Rest 1 at any temperature for 10 minutes, rest 2 at 60 °C for 30: the
  // brew is 12 minutes into rest 2 when it is cut.
  void brewIntoRestTwo() {
    rest(1, 50, "10", kAny);
    rest(2, 60, "30");
    setTemp(20);
    settle();
    start();
    minutes(10);
    setTemp(60);
    minutes(12);
    ASSERT_EQ(s().CurrentRest, 2);
    ASSERT_TRUE(s().RestReached[2]);
  }
  // The program dies without its end and starts again on the same folder.
  void crashAndStartAgain(int answer, std::function<void()> whileAsked = {}) {
    fx.restart();
    fx.notice.clear();
    fx.notice.answer(answer, std::move(whileAsked));
    begin();
    setTemp(40);  // the mash has cooled meanwhile
    seconds(2);   // the question comes after the startup
  }
  bool asked() const {
    for (const auto& n : fx.notice.shown()) {
      if (n.message.rfind("Der Brauvorgang \"", 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(BrewJournalTest, ACutBrewGoesOnInItsRestWithItsTimeOnceTheMashIsHotAgain) {
  brewIntoRestTwo();
  const auto before = journal();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->rest, 2);
  EXPECT_TRUE(before->reached);
  // Written once a minute: at most a minute of rest time is lost.
  EXPECT_GE(before->elapsedMs, 11 * 60000);
  EXPECT_LE(before->elapsedMs, 12 * 60000);
  EXPECT_EQ(before->recipeLines.size(), 130u);

  crashAndStartAgain(kFortsetzen);
  ASSERT_TRUE(asked());
  const NoticeLayout& q = fx.notice.shown().front();
  EXPECT_EQ(q.buttons, (std::vector<std::string>{"Fortsetzen", "Neu"}));
  EXPECT_EQ(q.enterButton, 0);
  EXPECT_EQ(q.escapeButton, 1) << "Escape answers \"Neu\"";
  EXPECT_NE(q.message.find("in Rast 2 nach " + std::to_string(before->elapsedMs / 60000) + " min unterbrochen (am "),
            std::string::npos)
      << q.message;
  ASSERT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().CurrentRest, 2);
  EXPECT_EQ(f().get<Edit>("Solltempwahl2").text(), "60");
  // Cold mash: the rest waits for its temperature, its time does not run.
  EXPECT_FALSE(s().RestReached[2]);
  minutes(5);
  EXPECT_EQ(seq().position().elapsedMs, before->elapsedMs);
  setTemp(60);
  seconds(2);
  ASSERT_TRUE(s().RestReached[2]);
  EXPECT_GE(seq().position().elapsedMs, before->elapsedMs);
  EXPECT_LE(seq().position().elapsedMs, before->elapsedMs + 2000);
  // It ends after the rest of its 30 minutes, not after 30 more.
  minutes(static_cast<int>(30 - before->elapsedMs / 60000));
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_FALSE(std::filesystem::exists(journalFile()));
}

TEST_F(BrewJournalTest, NeuDiscardsTheJournalAndNothingSwitchesOnBeforeTheAnswer) {
  brewIntoRestTwo();
  bool quietWhileAsked = false;
  crashAndStartAgain(kNeu, [&] {
    // The brewer leaves the question standing for ten minutes.
    seconds(600);
    quietWhileAsked = s().processState == ProcessState::Stopped && s().HeaterState == 0;
  });
  ASSERT_TRUE(asked());
  EXPECT_TRUE(quietWhileAsked);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_FALSE(std::filesystem::exists(journalFile()));
  fx.restart();
  fx.notice.clear();
  begin();
  seconds(2);
  EXPECT_FALSE(asked());
}

TEST_F(BrewJournalTest, AQuestionClosedWithoutAnAnswerStartsNothingAndAsksAgainNextTime) {
  brewIntoRestTwo();
  crashAndStartAgain(-1);
  ASSERT_TRUE(asked());
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_TRUE(std::filesystem::exists(journalFile()));
  crashAndStartAgain(kFortsetzen);
  EXPECT_TRUE(asked());
  EXPECT_EQ(s().CurrentRest, 2);
}

TEST_F(BrewJournalTest, APausedBrewIsTakenUpPausedWithNothingHeating) {
  brewIntoRestTwo();
  f().get<BitBtn>("BitBtn2").click();
  ASSERT_TRUE(journal() && journal()->paused);
  crashAndStartAgain(kFortsetzen);
  EXPECT_EQ(s().processState, ProcessState::Paused);
  EXPECT_EQ(s().CurrentRest, 2);
  EXPECT_EQ(s().HeaterState, 0);
}

TEST_F(BrewJournalTest, JumpsAndChangedRestTimesAreRecordedAtOnce) {
  rest(3, 70, "10");
  brewIntoRestTwo();
  const std::int64_t elapsed = seq().position().elapsedMs;
  f().get<BitBtn>("BitBtn6").click();  // one minute more: the rest time goes back a minute
  ASSERT_TRUE(journal());
  EXPECT_EQ(journal()->elapsedMs, elapsed - 60000);
  f().get<BitBtn>("BitBtn5").click();  // rest 2 ends now
  settle();
  ASSERT_TRUE(journal());
  EXPECT_EQ(journal()->rest, 3);
  EXPECT_FALSE(journal()->reached);
  EXPECT_EQ(journal()->elapsedMs, 0);
}

struct End {
  const char* name;
  std::function<void(BrewRig&)> end;
  bool journalLeft;
};

// A brew of one rest, two minutes in: its journal is written.
void twoMinutesIntoABrew(BrewRig& rig) {
  rig.begin();
  rig.rest(1, 50, "30", BrewRig::kAny);
  rig.settle();
  rig.start();
  rig.minutes(2);
}

class BrewJournalEnds : public ::testing::TestWithParam<End> {};

TEST_P(BrewJournalEnds, OnlyAnEndTheBrewerDidNotChooseLeavesTheJournal) {
  BrewRig rig;
  twoMinutesIntoABrew(rig);
  const auto file = rig.fx.dir / Program::kJournalFile;
  ASSERT_TRUE(std::filesystem::exists(file));
  GetParam().end(rig);
  EXPECT_EQ(std::filesystem::exists(file), GetParam().journalLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BrewJournalEnds,
    ::testing::Values(End{"Stop", [](BrewRig& r) { r.f().get<BitBtn>("BitBtn3").click(); }, false},
                      End{"ScheduleEnd", [](BrewRig& r) { r.minutes(30); }, false},
                      End{"ConfirmedClose", [](BrewRig& r) { ASSERT_TRUE(r.fx.program->FormCloseQuery()); }, false},
                      // A signal or the loss of the display: the brewer did not choose to end.
                      End{"ShutdownWithoutQuestion", [](BrewRig& r) { r.fx.program->Shutdown(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrewJournalFile, ReadsBackWhatItWroteAndRefusesWhatIsNotWhole) {
  BrewJournalEntry e;
  e.recipeName = "Weizen\nhell";
  e.timeUnit = "Minuten";
  e.recipeLines = {"63", "30", "zwei\rZeilen"};
  e.rest = 4;
  e.elapsedMs = 754321;
  e.reached = true;
  e.written = {2026, 12, 21, 4, 5, 6, 0};
  const std::string bytes = formatJournal(e);
  const auto back = parseJournal(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->recipeName, "Weizen hell");
  EXPECT_EQ(back->recipeLines, (std::vector<std::string>{"63", "30", "zwei Zeilen"}));
  EXPECT_EQ(back->rest, 4);
  EXPECT_EQ(back->elapsedMs, 754321);
  EXPECT_TRUE(back->reached);
  EXPECT_FALSE(back->paused);
  EXPECT_EQ(resumeQuestion(*back),
            "Der Brauvorgang \"Weizen hell\" wurde in Rast 4 nach 12 min unterbrochen (am 21.12.2026 um 04:05). "
            "Fortsetzen?");
  // Cut anywhere before its last line, or with a rest out of range, it is no journal.
  EXPECT_FALSE(parseJournal(bytes.substr(0, bytes.size() - 14)));
  std::string badRest = bytes;
  badRest.replace(badRest.find("Rast=4"), 6, "Rast=11");
  EXPECT_FALSE(parseJournal(badRest));
  EXPECT_FALSE(parseJournal(""));
}

// The question left open while the sensor died: the resume is refused like
// a start, the journal stays, and the next Start takes the brew up.
TEST_F(BrewJournalTest, AResumeOnADeadReadingIsRefusedAndKeptForTheNextStart) {
  brewIntoRestTwo();
  crashAndStartAgain(kFortsetzen, [this] {
    f().get<Button>("Button20").click();  // the temperature from the sensor's file
    fx.writeTemperatureFile("21.12.26 10:00:00;0;40.0\r\n");
    seconds(1);
    minutes(30);  // the brewer answers half an hour later; the sensor wrote nothing since
  });
  ASSERT_TRUE(asked());
  EXPECT_EQ(fx.notice.shown().back().message,
            "Es liegt keine aktuelle Temperatur vor: Der letzte Messwert der Datei Temperatur/log.txt ist 30 min alt."
            "\rDer Brauvorgang wird nicht gestartet.");
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  for (int i = 0; i < 120; ++i) {
    seconds(1);
    ASSERT_EQ(s().HeaterState, 0);
  }
  ASSERT_TRUE(journal()) << "the brew is still to be taken up";

  fx.writeTemperatureFile("21.12.26 10:31:00;0;40.0\r\n");
  seconds(1);
  start();
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().CurrentRest, 2) << "taken up where it was cut";
}

// The resume refused, the brewer enters a recipe of one rest: the cut
// brew's rest 2 is gone, and Start brews what is shown, from its first
// rest, instead of a start that runs nothing.
TEST_F(BrewJournalTest, ARefusedResumeWhoseRestIsGoneStartsWhatIsShown) {
  brewIntoRestTwo();
  crashAndStartAgain(kFortsetzen, [this] {
    f().get<Button>("Button20").click();
    fx.writeTemperatureFile("21.12.26 10:00:00;0;40.0\r\n");
    seconds(1);
    minutes(30);
  });
  ASSERT_EQ(s().processState, ProcessState::Stopped) << "refused on the dead reading";
  f().get<CheckBox>("Rastwahl2").setChecked(false);
  rest(1, 45, "5", kAny);
  f().get<Button>("Button20").click();  // the simulation again
  setTemp(40);
  settle();
  start();
  seconds(1);
  ASSERT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().CurrentRest, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().TargetTemp), 45.0);
  minutes(5);
  seconds(5);
  EXPECT_EQ(s().processState, ProcessState::Stopped) << "its five minutes ran";
}

// A journal that cannot be taken up: the brewer is told so at the start,
// nothing is asked, and the file is kept aside (replacing an older one) or,
// when it is no file, left where it is.
struct DamagedJournal {
  const char* name;
  std::function<std::string(const std::string& whole)> damage;
};

class BrewJournalDamaged : public ::testing::TestWithParam<DamagedJournal> {};

constexpr const char* kUnusable =
    "Ein unterbrochener Brauvorgang wurde gefunden, kann aber nicht fortgesetzt werden: Die Datei "
    "Setup/Brauvorgang_Journal.txt ";

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  return s.replace(s.find(from), from.size(), to);
}

TEST_P(BrewJournalDamaged, IsToldAndKeptAsideAndTheProgramGoesOn) {
  BrewRig rig;
  twoMinutesIntoABrew(rig);
  const auto file = rig.fx.dir / Program::kJournalFile;
  const auto aside = rig.fx.dir / "Setup/Brauvorgang_Journal_defekt.txt";
  const std::string damaged = GetParam().damage(rig.fx.dir.read(Program::kJournalFile));
  rig.fx.dir.write("Setup/Brauvorgang_Journal_defekt.txt", "ein älterer");
  rig.fx.restart();
  rig.fx.notice.clear();
  rig.fx.dir.write(Program::kJournalFile, damaged);
  rig.begin();
  rig.seconds(2);
  ASSERT_EQ(rig.fx.notice.shown().size(), 1u);
  EXPECT_EQ(rig.fx.notice.shown().front().message,
            std::string(kUnusable) + "ist unlesbar und wurde als Setup/Brauvorgang_Journal_defekt.txt aufbewahrt.");
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(rig.fx.dir.read("Setup/Brauvorgang_Journal_defekt.txt"), damaged);
  EXPECT_EQ(rig.s().processState, ProcessState::Stopped);
  rig.rest(1, 50, "30", BrewRig::kAny);
  rig.settle();
  rig.start();
  EXPECT_EQ(rig.s().processState, ProcessState::Running) << "a new brew starts as ever";
}

INSTANTIATE_TEST_SUITE_P(
    Journals, BrewJournalDamaged,
    ::testing::Values(
        DamagedJournal{"RandomBytes",
                       [](const std::string&) {
                         std::string bytes;
                         for (int i = 0; i < 700; ++i) bytes.push_back(static_cast<char>((i * 131 + 7) % 256));
                         return bytes;
                       }},
        DamagedJournal{"CutAfterFiveLines",
                       [](const std::string& whole) {
                         std::size_t at = 0;
                         for (int i = 0; i < 5; ++i) at = whole.find('\n', at) + 1;
                         return whole.substr(0, at);
                       }},
        DamagedJournal{"RestTimeOf2To40Ms",
                       [](const std::string& whole) {
                         const std::size_t at = whole.find("RastzeitMs=") + 11;
                         return whole.substr(0, at) + "1099511627776" + whole.substr(whole.find('\r', at));
                       }},
        DamagedJournal{"NameOf5MB",
                       [](const std::string& whole) {
                         return replaced(whole, "Rezept=", "Rezept=" + std::string(5u << 20, 'x'));
                       }},
        DamagedJournal{"RestZero", [](const std::string& whole) { return replaced(whole, "Rast=1", "Rast=0"); }},
        DamagedJournal{"RestEleven", [](const std::string& whole) { return replaced(whole, "Rast=1", "Rast=11"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrewJournalNotAFile, AFifoOrAFolderInItsPlaceIsToldAndLeftAsItIs) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    BrewRig rig;
    const auto file = rig.fx.dir / Program::kJournalFile;
    if (fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    } else {
      std::filesystem::create_directories(file);
    }
    rig.begin();
    rig.seconds(2);
    ASSERT_EQ(rig.fx.notice.shown().size(), 1u);
    EXPECT_EQ(rig.fx.notice.shown().front().message, std::string(kUnusable) + "ist keine Datei und bleibt, wie sie ist.");
    EXPECT_EQ(std::filesystem::status(file).type(),
              fifo ? std::filesystem::file_type::fifo : std::filesystem::file_type::directory);
    EXPECT_FALSE(std::filesystem::exists(rig.fx.dir / "Setup/Brauvorgang_Journal_defekt.txt"));
    rig.rest(1, 50, "30", BrewRig::kAny);
    rig.settle();
    rig.start();
    EXPECT_EQ(rig.s().processState, ProcessState::Running);
  }
}

// A resumed brew writes on in the log it had: one file for the whole brew.
TEST_F(BrewJournalTest, AResumedBrewGoesOnInItsLog) {
  const auto logs = [this] {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(fx.dir / "log")) {
      if (e.path().filename().string().rfind("log_", 0) == 0) found.push_back(e.path());
    }
    return found;
  };
  f().get<CheckBox>("CheckBox32").setChecked(true);
  brewIntoRestTwo();
  ASSERT_EQ(logs().size(), 1u);
  const auto log = logs().front();
  const auto before = std::filesystem::file_size(log);
  ASSERT_GT(before, 0u);
  ASSERT_EQ(journal()->logFile, log.filename().string());

  for (int restart = 0; restart < 3; ++restart) {
    crashAndStartAgain(kFortsetzen);
    f().get<CheckBox>("CheckBox32").setChecked(true);
    ASSERT_EQ(s().processState, ProcessState::Running);
    minutes(1);
  }
  EXPECT_EQ(logs(), std::vector<std::filesystem::path>{log}) << "no new log per resume";
  EXPECT_GT(std::filesystem::file_size(log), before) << "the resumed brew wrote on in it";
}

TEST(BrewJournalLog, ANameThatLeavesTheLogFolderGivesAFreshLog) {
  struct Case { const char* name; const char* logFile; };
  const Case cases[] = {{"a path out of the folder", "../Setup/Setup.txt"},
                        {"not a log", "Setup.txt"},
                        {"a log that is gone", "log_Weizen_01012026000000.log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrewRig rig;
    rig.begin();
    const std::string setupBefore = rig.fx.dir.read("Setup/Setup.txt");
    rig.f().get<CheckBox>("CheckBox32").setChecked(true);
    ASSERT_TRUE(rig.fx.program->logging().continueBrewLog(c.logFile));
    const std::string path = rig.fx.program->logging().brewLog().BrewLogPath();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(rig.fx.dir / "log"));
    EXPECT_NE(std::filesystem::path(path).filename().string(), c.logFile);
    rig.seconds(30);
    EXPECT_EQ(rig.fx.dir.read("Setup/Setup.txt"), setupBefore) << "nothing written outside the log folder";
  }
}

TEST(BrewJournalLog, AJournalWithoutALogLineReadsAsBefore) {
  BrewJournalEntry e;
  e.recipeName = "Weizen";
  e.timeUnit = "Minuten";
  e.recipeLines.assign(130, "0");
  e.rest = 2;
  e.written = {2026, 12, 21, 4, 5, 6, 0};
  const std::string without = formatJournal(e);
  ASSERT_TRUE(parseJournal(without));
  EXPECT_EQ(parseJournal(without)->logFile, "");
  e.logFile = "log_Weizen_21122026040506.log";
  const auto with = parseJournal(formatJournal(e));
  ASSERT_TRUE(with);
  EXPECT_EQ(with->logFile, e.logFile);
  EXPECT_EQ(formatJournal(e).rfind(without.substr(0, without.size() - 2), 0), 0u) << "the line comes after the rests";
}

}  // namespace
}  // namespace treberon
