// Whole brews through the simulator's run: the real engine against the
// kettle model, in virtual time.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "BrewRun.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

class WholeBrew : public ::testing::Test {
 protected:
  WholeBrew() {
    for (const char* folder : {"Temperatur", "Setup", "log"}) std::filesystem::create_directories(dir / folder);
    args.dir = dir.path().string();
    args.out = out.path().string();
    args.startTempC = 45;
    args.answerAfterSeconds = 20;
  }
  // Prepares the run; the rests are entered afterwards.
  void prepare() {
    run = std::make_unique<sim::BrewRun>(args, notices);
    ASSERT_FALSE(run->prepare().has_value());
  }
  void rest(int n, int temp, const char* minutes, bool stirrer = false) {
    Form& f = run->program().form1();
    const std::string k = std::to_string(n);
    f.get<CheckBox>("Rastwahl" + k).setChecked(true);
    f.get<Edit>("Solltempwahl" + k).setText(std::to_string(temp));
    f.get<Edit>("Solldauerwahl" + k).setText(minutes);
    f.get<CheckBox>("RuehrwerkWahl" + k).setChecked(stirrer);
  }
  bool noticeSaid(const std::string& text) const { return notices.str().find(text) != std::string::npos; }
  // One line per virtual second, split into its fields.
  std::vector<std::vector<std::string>> traceRows(const std::string& trace) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream fs(line);
      for (std::string field; std::getline(fs, field, ';');) fields.push_back(field);
      rows.push_back(fields);
    }
    return rows;
  }

  fakes::TempDir dir;
  fakes::TempDir out;  // where the run writes
  sim::SimArguments args;
  std::ostringstream notices;
  std::unique_ptr<sim::BrewRun> run;
};

TEST_F(WholeBrew, TheHeaterHoldsEveryRestAndTheBrewEnds) {
  prepare();
  rest(1, 52, "15");
  rest(2, 63, "30");
  rest(3, 72, "20");
  std::ostringstream trace;
  const sim::RunResult r = run->run(&trace);
  ASSERT_TRUE(r.stopped) << notices.str();
  ASSERT_EQ(r.rests.size(), 3u);
  for (const auto& rest : r.rests) {
    EXPECT_LT(rest.mashOvershootK, 1.0) << "rest " << rest.rest;
    EXPECT_GT(rest.heatingSeconds, 0) << "rest " << rest.rest;
  }
  // While a rest's time runs, the temperature stays near its target.
  double coldest = 100;
  for (const auto& row : traceRows(trace.str())) {
    if (row.size() != 10 || row[9] != "Running" || row[3] == "0") continue;
    const double actual = std::stod(row[1]);
    const double target = std::stod(row[2]);
    if (actual >= target - 0.05) coldest = std::min(coldest, actual - target);
  }
  EXPECT_GT(coldest, -2.5);
  EXPECT_TRUE(noticeSaid("Brauvorgang wurde beendet"));
  EXPECT_FALSE(noticeSaid("Heizung scheint")) << "a healthy kettle raises no alarm";
}

TEST_F(WholeBrew, TheStirrerFollowsTheRestsRhythm) {
  prepare();
  rest(1, 45, "10", true);  // reached at once: ten minutes of stirring rhythm
  Form& f = run->program().form1();
  f.get<Edit>("RWEinWahl1").setText("60");
  f.get<Edit>("RWEinWahl1").leave();
  f.get<Edit>("RWAusWahl1").setText("60");
  f.get<Edit>("RWAusWahl1").leave();
  std::ostringstream trace;
  run->run(&trace);
  int switches = 0;
  std::string last = "0";
  for (const auto& row : traceRows(trace.str())) {
    if (row.size() != 10 || row[9] != "Running") continue;
    const std::string on = row[5] == "0" ? "0" : "1";
    if (on != last) ++switches;
    last = on;
  }
  // Ten minutes of one minute on, one minute off.
  EXPECT_GE(switches, 8);
  EXPECT_LE(switches, 12);
}

TEST_F(WholeBrew, AFailedHeaterRaisesItsAlarm) {
  args.kettle.watts = 0;
  prepare();
  rest(1, 70, "10");
  run->run(nullptr);
  EXPECT_TRUE(noticeSaid("Heizung scheint ausgefallen zu sein!")) << notices.str();
}

TEST_F(WholeBrew, AStuckHeaterRelayRaisesItsAlarm) {
  args.kettle.stuckOn = 1;
  args.maxHours = 2;
  prepare();
  rest(1, 50, "60");
  run->run(nullptr);
  EXPECT_TRUE(noticeSaid("Heizung scheint durchgehend zu heizen!")) << notices.str();
}

TEST_F(WholeBrew, ManualTakeoverAndReturn) {
  prepare();
  rest(1, 60, "30");
  Form& f = run->program().form1();
  const SharedState& s = run->program().state();
  f.get<BitBtn>("BitBtn1").click();
  run->scheduler().advance(60000);
  EXPECT_NE(s.HeaterState, 0) << "heating towards 60 °C";
  f.get<Button>("Button13").click();  // the heater to manual control
  EXPECT_EQ(f.get<Button>("Button13").caption(), "Auto");
  f.get<Button>("Button9").click();  // switched by hand
  const int byHand = s.HeaterState;
  run->scheduler().advance(120000);
  EXPECT_EQ(s.HeaterState, byHand) << "the control leaves a manual load alone";
  f.get<Button>("Button13").click();  // back to automatic
  EXPECT_EQ(f.get<Button>("Button13").caption(), "Manuell");
  run->scheduler().advance(5000);
  EXPECT_NE(s.HeaterState, 0) << "the control heats again";
}

TEST_F(WholeBrew, ATraceLineForEverySecondAlsoUnderAMessageWindow) {
  args.answerAfterSeconds = 60;
  prepare();
  rest(1, 45, "2");
  run->program().form1().get<CheckBox>("Brauerrufwahl1").setChecked(true);
  std::ostringstream trace;
  ASSERT_TRUE(run->run(&trace).stopped);
  const auto rows = traceRows(trace.str());
  ASSERT_FALSE(rows.empty());
  int pendingSeconds = 0;
  int alarmChanges = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(std::stoll(rows[i][0]), std::stoll(rows[i - 1][0]) + 1) << "no gap after " << rows[i - 1][0];
    if (rows[i][8] == "1") {
      ++pendingSeconds;
      if (rows[i][7] != rows[i - 1][7]) ++alarmChanges;
    }
  }
  EXPECT_GE(pendingSeconds, 59) << "the minute of the brewer call";
  EXPECT_GE(alarmChanges, 4) << "the alarm rhythm under the window";
}

TEST_F(WholeBrew, TheEndMessageStandingOpenIsNoHeatingTime) {
  std::vector<double> heating;
  for (const double answerAfter : {20.0, 600.0}) {
    args.answerAfterSeconds = answerAfter;
    prepare();
    rest(1, 52, "5");
    const sim::RunResult r = run->run(nullptr);
    ASSERT_EQ(r.rests.size(), 1u);
    heating.push_back(r.rests[0].heatingSeconds);
  }
  EXPECT_DOUBLE_EQ(heating[0], heating[1]);
}

TEST_F(WholeBrew, AHotKettleCoolsToARestBelowBeforeItsTimeRuns) {
  args.startTempC = 70;
  prepare();
  rest(1, 50, "10");
  run->program().form1().find("RastTypBtn1")->setCaption("Bei Rasttemperaturunterschreitung");
  const sim::RunResult r = run->run(nullptr);
  ASSERT_EQ(r.rests.size(), 1u);
  // Reached only when the reading has fallen to 50 °C, not at once from the
  // 21.0 the program writes at startup.
  EXPECT_GT(r.rests[0].heatingSeconds, 600) << notices.str();
}

// The simulated sensor keeps its file open: a file the program cut back in
// place gets the next line at its new start (no gap of zero bytes), and a
// file deleted under the run is made anew where the program reads it, in
// the out folder, once the program has left the deleted one (it looks up
// the file's name every fifth reading).
TEST_F(WholeBrew, TheSensorWritesOnAfterItsFileWasCutBackOrDeleted) {
  prepare();
  ASSERT_EQ(run->outDir(), out.path());
  const std::filesystem::path file = out / ("Temperatur/" + run->program().state().TemperatureFileName);
  ASSERT_TRUE(std::filesystem::exists(file));
  for (const bool deleted : {false, true}) {
    if (deleted) {
      std::filesystem::remove(file);
    } else {
      std::filesystem::resize_file(file, 0);
    }
    run->scheduler().advance(deleted ? 7000 : 2000);
    const std::string bytes = out.read("Temperatur/" + file.filename().string());
    const char* what = deleted ? "deleted" : "cut back";
    ASSERT_GT(bytes.size(), 2u) << what;
    EXPECT_EQ(bytes.find('\0'), std::string::npos) << what;
    // The last line is the sensor's, not the program's own first line.
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    const std::string last = bytes.substr(start == std::string::npos ? 0 : start + 1);
    EXPECT_EQ(last.find(TemperatureAcquisition::kInitialLine), std::string::npos) << what << ": " << bytes;
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir / "Temperatur")) << "the brewer's folder gets no reading";
}

// The boil rest begins once the reading exceeds the boil point set; the
// kettle boils at the local boiling point and its sensor reads a little
// below it, so a boil point set at the boiling point itself is never
// exceeded.
struct BoilCase {
  const char* name;
  double kettleBoilsC;
  int boilPointSetC;
  bool restBegins;
};

class Boil : public WholeBrew, public ::testing::WithParamInterface<BoilCase> {};

TEST_P(Boil, TheBoilRestBeginsWhenTheSensorExceedsTheBoilPoint) {
  const BoilCase& c = GetParam();
  args.kettle.boilingC = c.kettleBoilsC;
  args.startTempC = 90;
  args.maxHours = 2;
  prepare();
  rest(1, c.boilPointSetC, "20");
  std::ostringstream trace;
  const sim::RunResult r = run->run(&trace);
  ASSERT_EQ(r.rests.size(), 1u);
  EXPECT_EQ(r.rests[0].reached, c.restBegins) << notices.str();
  EXPECT_EQ(r.stopped, c.restBegins) << "the brew ends after the boil rest, or waits for the boil";
  double highest = 0;
  for (const auto& row : traceRows(trace.str())) {
    if (row.size() == 10) highest = std::max(highest, std::stod(row[1]));
  }
  EXPECT_LT(highest, c.kettleBoilsC) << "the sensor of a boiling kettle reads below the boil";
  EXPECT_GT(highest, c.kettleBoilsC - 1) << "but close to it";
  EXPECT_LE(run->kettle().mashTempC(), c.kettleBoilsC + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Kettles, Boil,
    ::testing::Values(BoilCase{"SeaLevelDefault99", 100, 99, true}, BoilCase{"SeaLevelSetTo100", 100, 100, false},
                      BoilCase{"At900mSetTo96", 97, 96, true}, BoilCase{"At900mSetTo97", 97, 97, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace treberon
