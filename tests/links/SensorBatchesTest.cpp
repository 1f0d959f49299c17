/*
 * Checks how sensor programs are started as batch files: periodically by a timer for the DIGITEMP
 * source, by button, by autostart and by a double click on the thermometer. The tests operate the
 * form's controls, advance the fake clock and inspect the starts recorded by a fake process
 * starter. That starter records failed attempts too, so the number of starts also shows whether a
 * failure was retried.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "links/SensorBatches.h"

namespace treberon {
namespace {

class SensorBatchesTest : public LinkTest {
 protected:
  // The folders must exist before the base class starts the program. The fake starter gets the
  // scheduler's clock so that the times of the starts can be compared with the timer interval.
  void SetUp() override {
    // The folders as the program folder has them; names match without regard to case.
    std::filesystem::create_directories(fx.dir / "Digitemp");
    std::filesystem::create_directories(fx.dir / "digitemp17");
    LinkTest::SetUp();
    fx.processes.clock = [this] { return fx.scheduler.nowMs(); };
  }
  std::string in(const std::string& relative) { return (fx.dir / relative).string(); }
  std::vector<fakes::FakeProcessStarter::Start>& starts() { return fx.processes.starts; }
  // Sets port, sensor and interval first and the source last, since choosing the source triggers
  // the measurement. Clearing the list just before drops starts caused by the earlier choices when
  // the source was DIGITEMP already.
  void digitemp(const char* port, const char* sensor, const char* interval) {
    choose("ComboBox42", port);
    choose("ComboBox76", sensor);
    choose("ComboBox41", interval);
    starts().clear();
    choose("ComboBox39", "DIGITEMP");
  }
};

// An interval of 10 seconds over 30 seconds gives starts at 0, 10, 20 and 30 seconds, hence four.
TEST_F(SensorBatchesTest, MeasuresTheChosenSensorAtOnceAndThenInTheInterval) {
  digitemp("COM1", "Sensor 1", "10 Sekunde Takt");
  ms(30000);
  ASSERT_EQ(starts().size(), 4U);
  for (std::size_t i = 0; i < starts().size(); ++i) {
    EXPECT_EQ(starts()[i].atMs, starts()[0].atMs + 10000 * static_cast<std::int64_t>(i));
    EXPECT_EQ(starts()[i].file, in("Digitemp/digitemp_one.bat"));
    EXPECT_EQ(starts()[i].folder, in("Digitemp"));
    EXPECT_EQ(starts()[i].arguments, (std::vector<std::string>{"1", "0"}));
  }
}

// The batch file counts sensors from 0 while the label counts from 1: Sensor 2 is passed as 1 and
// shown as S2.
TEST_F(SensorBatchesTest, TheParametersAreThePortNumberAndTheZeroBasedSensor) {
  struct Case {
    const char* port;
    const char* sensor;
    std::vector<std::string> parameters;
    const char* label;
  };
  const Case cases[] = {{"COM3", "Sensor 2", {"3", "1"}, "IST S2"}, {"COM10", "Sensor 9", {"10", "8"}, "IST S9"}};
  for (const Case& c : cases) {
    digitemp(c.port, c.sensor, "5 Sekunde Takt");
    ASSERT_EQ(starts().size(), 1U);
    EXPECT_EQ(starts()[0].arguments, c.parameters) << c.port << " " << c.sensor;
    EXPECT_EQ(f().get<Label>("Label63").caption(), c.label);
  }
}

TEST_F(SensorBatchesTest, TheOldVersionMeasuresFromItsOwnFolder) {
  tick("CheckBox50", true);
  digitemp("COM2", "Sensor 1", "5 Sekunde Takt");
  ASSERT_EQ(starts().size(), 1U);
  EXPECT_EQ(starts()[0].file, in("digitemp17/digitemp_one.bat"));
  EXPECT_EQ(starts()[0].folder, in("digitemp17"));
}

TEST_F(SensorBatchesTest, EveryIntervalOfTheList) {
  const std::pair<const char*, std::uint32_t> intervals[] = {
      {"5 Sekunde Takt", 5000},     {"10 Sekunde Takt", 10000},   {"30 Sekunde Takt", 30000},
      {"60 Sekunde Takt", 60000},   {"5 Minuten Takt", 300000},   {"10 Minuten Takt", 600000},
      {"30 Minuten Takt", 1800000}, {"60 Minuten Takt", 3600000}};
  Timer& timer = fx.program->links().batches.DigitempTimer();
  for (const auto& [text, ms] : intervals) {
    choose("ComboBox41", text);
    EXPECT_EQ(timer.interval(), ms) << text;
  }
  // A typed text outside the list gives 60 minutes, the same as the last list entry.
  type("ComboBox41", "7 Sekunde Takt");
  EXPECT_EQ(timer.interval(), 3600000U);
}

// Four intervals pass without a start, yet the timer stays enabled.
TEST_F(SensorBatchesTest, AnUnusedSensorKeepsTheTimerButStartsNothing) {
  digitemp("COM1", "ungenutzt", "5 Sekunde Takt");
  ms(20000);
  EXPECT_TRUE(starts().empty());
  EXPECT_TRUE(fx.program->links().batches.DigitempTimer().enabled());
}

TEST_F(SensorBatchesTest, AnotherSourceStartsNoFurtherMeasurement) {
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  choose("ComboBox39", "Textdatei");
  ms(20000);
  EXPECT_EQ(starts().size(), 1U);
  EXPECT_FALSE(fx.program->links().batches.DigitempTimer().enabled());
}

// After the failure four more intervals bring neither a retry nor a second notice. Choosing the
// port again, even the same one, lifts the stop, and one more start follows within the next
// interval.
TEST_F(SensorBatchesTest, AFailedMeasurementIsToldOnceAndStopsUntilThePortIsChosenAgain) {
  fx.processes.failStarts = true;
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  ms(20000);
  EXPECT_EQ(starts().size(), 1U);
  EXPECT_EQ(notices(), std::vector<std::string>{SensorBatches::kStartError});
  fx.processes.failStarts = false;
  choose("ComboBox42", "COM1");
  ms(5000);
  EXPECT_EQ(starts().size(), 2U);
}

TEST_F(SensorBatchesTest, TheButtonsStartTheirBatchFileInTheDigitempFolder) {
  const char* buttons[] = {"Button26", "Button27", "Button28"};
  const char* files[] = {"Digitemp.bat", "Digitemp_variabel.bat", "Externe_Sensorsoftware.bat"};
  for (int i = 0; i < 3; ++i) {
    f().get<Button>(buttons[i]).click();
    ASSERT_EQ(starts().size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(starts().back().file, in(std::string("Digitemp/") + files[i]));
    EXPECT_EQ(starts().back().folder, in("Digitemp"));
    EXPECT_TRUE(starts().back().arguments.empty());
    // Batches are numbered from 1 in the order of the buttons; the restart by double click relies
    // on this number.
    EXPECT_EQ(s().StartedSensorBatch, i + 1);
  }
  EXPECT_TRUE(notices().empty());
}

// The number is stored even when the start fails, so a later restart still knows which batch was
// meant.
TEST_F(SensorBatchesTest, AFailedStartIsToldAndStillRecorded) {
  fx.processes.failStarts = true;
  f().get<Button>("Button28").click();
  EXPECT_EQ(notices(), std::vector<std::string>{SensorBatches::kStartError});
  EXPECT_EQ(s().StartedSensorBatch, 3);
}

TEST_F(SensorBatchesTest, TheRestartOfTheMeasurementStartsTheLastBatchAgain) {
  f().get<Button>("Button27").click();
  f().get<Image>("Image1").doubleClick();
  ASSERT_EQ(starts().size(), 2U);
  EXPECT_EQ(starts()[1].file, in("Digitemp/Digitemp_variabel.bat"));
}

// The failed start has stopped the measurement; the double click lifts that stop, and one new
// start follows within 5 seconds.
TEST_F(SensorBatchesTest, TheRestartOfTheMeasurementRunsDigitempAgain) {
  fx.processes.failStarts = true;
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  fx.processes.failStarts = false;
  f().get<Image>("Image1").doubleClick();
  ms(5000);
  EXPECT_EQ(starts().size(), 2U);
}

// The clock has not moved since the startup, so 499 and 500 ms are measured from there. The
// further 5 seconds show that the autostart fires once and does not repeat.
TEST_F(SensorBatchesTest, TheTickedAutostartRunsHalfASecondAfterTheStartup) {
  // Ticking one box unticks the others (the settings keep that).
  tick("CheckBox38", true);
  tick("CheckBox39", true);
  EXPECT_FALSE(f().get<CheckBox>("CheckBox38").checked());
  ms(499);
  EXPECT_TRUE(starts().empty());
  ms(1);
  ASSERT_EQ(starts().size(), 1U);
  EXPECT_EQ(starts()[0].file, in("Digitemp/Digitemp_variabel.bat"));
  ms(5000);
  EXPECT_EQ(starts().size(), 1U);
}

TEST_F(SensorBatchesTest, TheProgramsStartedEndWithTheProgram) {
  f().get<Button>("Button26").click();
  fx.program->Shutdown();
  EXPECT_EQ(fx.processes.ends, 1);
}

}  // namespace
}  // namespace treberon
