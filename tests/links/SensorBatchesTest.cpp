/*
 * Drives the sensor measurements through the form's controls and checks which batch files a fake
 * process starter was asked to start, when, and with which arguments. Two ways lead to a start:
 * choosing DIGITEMP as the source runs a single measurement at once and then in a chosen interval,
 * and three buttons start a batch that may loop. Time is the fake scheduler's and is advanced with
 * ms(), so starts can be counted exactly. The recorded starts are shared state within a test; the
 * digitemp() helper empties them before it picks the source.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "core/FileIo.h"
#include "links/SensorBatches.h"
#include "links/SensorLog.h"

namespace treberon {
namespace {

class SensorBatchesTest : public LinkTest {
 protected:
  void SetUp() override {
    // The folders as the program folder has them; names match without regard to case.
    std::filesystem::create_directories(fx.dir / "Digitemp");
    std::filesystem::create_directories(fx.dir / "digitemp17");
    LinkTest::SetUp();
    // Stamps each recorded start with simulated time, which lets tests compare atMs exactly.
    fx.processes.clock = [this] { return fx.scheduler.nowMs(); };
  }
  std::string in(const std::string& relative) { return (fx.dir / relative).string(); }
  std::vector<fakes::FakeProcessStarter::Start>& starts() { return fx.processes.starts; }
  bool noticeSays(const std::string& text) {
    for (const std::string& n : notices()) {
      if (n.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The settings as the brewer leaves them, read by the next start of the program.
  void restartProgram() {
    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on.
    ASSERT_TRUE(fx.program->settings().SaveSettings());
    fx.restart();
    // Emptied between the restart and FormCreate(), so that what is left to count is the new
    // program's own starts.
    starts().clear();
    fx.program->FormCreate();
  }
  // The port, sensor and interval are set before the source, so the start made by choosing
  // DIGITEMP already uses them. Clearing just before that choice makes starts()[0] the immediate
  // measurement, also when DIGITEMP was the source already.
  void digitemp(const char* port, const char* sensor, const char* interval) {
    choose("ComboBox42", port);
    choose("ComboBox76", sensor);
    choose("ComboBox41", interval);
    starts().clear();
    choose("ComboBox39", "DIGITEMP");
  }
};

TEST_F(SensorBatchesTest, MeasuresTheChosenSensorAtOnceAndThenInTheInterval) {
  digitemp("COM1", "Sensor 1", "10 Sekunde Takt");
  ms(30000);
  // 30 s in a 10 s interval give four starts: the immediate one, then at 10, 20 and 30 s.
  ASSERT_EQ(starts().size(), 4U);
  for (std::size_t i = 0; i < starts().size(); ++i) {
    EXPECT_EQ(starts()[i].atMs, starts()[0].atMs + 10000 * static_cast<std::int64_t>(i));
    EXPECT_EQ(starts()[i].file, in("Digitemp/digitemp_one.bat"));
    EXPECT_EQ(starts()[i].folder, in("Digitemp"));
    EXPECT_EQ(starts()[i].arguments, (std::vector<std::string>{"1", "0"}));
  }
}

TEST_F(SensorBatchesTest, TheParametersAreThePortNumberAndTheZeroBasedSensor) {
  struct Case {
    const char* port;
    const char* sensor;
    std::vector<std::string> parameters;
    const char* label;
  };
  // The label counts sensors from 1 and the batch file from 0: Sensor 9 on COM10 gives the
  // arguments 10 and 8, but the caption IST S9.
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
  type("ComboBox41", "7 Sekunde Takt");
  // A typed text that is not in the list leaves the 3600000 ms set by the last entry of the loop.
  EXPECT_EQ(timer.interval(), 3600000U);
}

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

TEST_F(SensorBatchesTest, AFailedMeasurementIsToldOnceAndStopsUntilThePortIsChosenAgain) {
  fx.processes.failStarts = true;
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  ms(20000);
  // A refused start is recorded by the fake as well, so size 1 means that no second attempt was
  // made in 20 s.
  EXPECT_EQ(starts().size(), 1U);
  EXPECT_EQ(notices(), std::vector<std::string>{SensorBatches::kStartError});
  fx.processes.failStarts = false;
  // The port is the same as before: the act of choosing lifts the stop, not a changed value.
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
    // The number kept is 1-based: Button26 gives 1, Button28 gives 3. A double click on Image1
    // restarts the batch of that number.
    EXPECT_EQ(s().StartedSensorBatch, i + 1);
  }
  EXPECT_TRUE(notices().empty());
}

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

TEST_F(SensorBatchesTest, TheRestartOfTheMeasurementRunsDigitempAgain) {
  fx.processes.failStarts = true;
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  fx.processes.failStarts = false;
  f().get<Image>("Image1").doubleClick();
  ms(5000);
  EXPECT_EQ(starts().size(), 2U);
}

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
  // The autostart is a single shot: ten more delays pass without another start.
  ms(5000);
  EXPECT_EQ(starts().size(), 1U);
}

TEST_F(SensorBatchesTest, TheProgramsStartedEndWithTheProgram) {
  f().get<Button>("Button26").click();
  fx.program->Shutdown();
  EXPECT_EQ(fx.processes.ends, 1);
}


TEST_F(SensorBatchesTest, EveryBatchFileIsGivenTheTemperatureFileTheProgramReads) {
  f().get<Edit>("Edit62").setText("kessel.txt");
  ms(1000);  // the settings take it up with the next tick
  ASSERT_EQ(s().TemperatureFileName, "kessel.txt");
  for (const char* button : {"Button26", "Button27", "Button28"}) f().get<Button>(button).click();
  // A copy, because digitemp() clears the recorded starts; the measurement is appended to the
  // three button starts afterwards.
  auto all = starts();
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  all.insert(all.end(), starts().begin(), starts().end());
  ASSERT_EQ(all.size(), 4U);
  for (const auto& start : all) {
    EXPECT_EQ(start.variable("TREBERON_TEMPERATURE_FILE"), in("Temperatur/kessel.txt")) << start.file;
    EXPECT_EQ(start.errorLog, in("log/Sensor.log")) << start.file;
  }
}

TEST_F(SensorBatchesTest, TheTemperatureFileIsFoundWithoutRegardToCase) {
  // The file exists as Kessel.TXT while the setting says kessel.txt. The variable must carry the
  // spelling on disk, or a script on a case-sensitive file system would write a second file.
  fx.dir.write("Temperatur/Kessel.TXT", "");
  f().get<Edit>("Edit62").setText("kessel.txt");
  ms(1000);
  f().get<Button>("Button28").click();
  ASSERT_EQ(starts().size(), 1U);
  EXPECT_EQ(starts()[0].variable("TREBERON_TEMPERATURE_FILE"), in("Temperatur/Kessel.TXT"));
}

TEST_F(SensorBatchesTest, ARestartEndsTheLoopItStartedBefore) {
  fx.processes.keepRunning = true;
  f().get<Button>("Button28").click();
  for (int i = 0; i < 3; ++i) f().get<Image>("Image1").doubleClick();
  ASSERT_EQ(starts().size(), 4U);
  for (const auto& start : starts()) EXPECT_EQ(start.file, in("Digitemp/Externe_Sensorsoftware.bat"));
  // Each start ended the one before it: one loop runs, the last one.
  EXPECT_EQ(fx.processes.endedByProgram,
            (std::vector<ProcessStarter::Id>{starts()[0].id, starts()[1].id, starts()[2].id}));
  EXPECT_EQ(fx.processes.runningIds(), std::vector<ProcessStarter::Id>{starts()[3].id});
}

TEST_F(SensorBatchesTest, EachStartButtonOfTheGroupReplacesTheRunningLoop) {
  fx.processes.keepRunning = true;
  // Button28 comes twice in a row to show that a batch also replaces itself.
  for (const char* button : {"Button26", "Button27", "Button28", "Button28", "Button26"}) {
    f().get<Button>(button).click();
    EXPECT_EQ(fx.processes.runningIds(), std::vector<ProcessStarter::Id>{starts().back().id}) << button;
  }
  EXPECT_EQ(s().StartedSensorBatch, 1);
  // A loop that has ended by itself is started again, nothing ended.
  fx.processes.finish(starts().back().id, 1);
  f().get<Image>("Image1").doubleClick();
  // Five clicks ended four loops. The sixth start, by the double click, follows a loop that exited
  // with status 1, so the count stays at 4.
  EXPECT_EQ(fx.processes.endedByProgram.size(), 4U);
  EXPECT_EQ(fx.processes.runningIds().size(), 1U);
}

TEST_F(SensorBatchesTest, AMeasurementNeverStartsWhileTheLastOneRuns) {
  // digitemp on a silent port: 15.3 s for one measurement, in a 5 s rhythm.
  fx.processes.keepRunning = true;
  digitemp("COM2", "Sensor 1", "5 Sekunde Takt");
  ASSERT_EQ(starts().size(), 1U);
  // Ticks fall at 5, 10 and 15 s. The first finds the measurement still running and tells it; the
  // other two stay silent.
  ms(15000);
  EXPECT_EQ(starts().size(), 1U);
  // Told once, with the log of the scripts.
  ASSERT_EQ(notices().size(), 1U);
  EXPECT_TRUE(noticeSays("läuft seit 5 s")) << notices()[0];
  EXPECT_TRUE(noticeSays("COM2")) << notices()[0];
  EXPECT_TRUE(noticeSays(in("log/Sensor.log"))) << notices()[0];
  fx.processes.finish(starts()[0].id, 0);
  ms(300);  // 15.3 s
  // The end of a measurement does not bring the next one forward: at 15.3 s nothing starts, at 20
  // s the tick does it.
  EXPECT_EQ(starts().size(), 1U);
  ms(4700);  // the next tick of the rhythm
  ASSERT_EQ(starts().size(), 2U);
  EXPECT_EQ(starts()[1].arguments, (std::vector<std::string>{"2", "0"}));
  // After a measurement that ended well, an overrun is told again.
  fx.processes.finish(starts()[1].id, 0);
  ms(5000);
  // The third measurement starts at 25 s and is left running, so the tick at 30 s finds an overrun
  // and gives the second notice.
  ms(5000);
  EXPECT_EQ(starts().size(), 3U);
  EXPECT_EQ(notices().size(), 2U);
}

TEST_F(SensorBatchesTest, AFailedMeasurementIsToldOnceWithItsMessage) {
  fx.dir.write("log/Sensor.log",
               "03.01.27 12:00:00 digitemp_one: kein Bus an /dev/ttyUSB0: Error 8: Open COM Failed\n");
  // Each process started from now on is over at once with this status.
  fx.processes.exitStatusAtOnce = 1;
  digitemp("COM1", "Sensor 1", "5 Sekunde Takt");
  // The extra second puts the checks between ticks: at 31 s the starts at 0, 5 and so on to 30 s
  // make seven, and each outcome has been noticed by then.
  ms(1000);
  ASSERT_EQ(notices().size(), 1U);
  EXPECT_TRUE(noticeSays("fehlgeschlagen (Rückgabewert 1)")) << notices()[0];
  EXPECT_TRUE(noticeSays("Letzte Meldung: 03.01.27 12:00:00 digitemp_one: kein Bus an /dev/ttyUSB0")) << notices()[0];
  EXPECT_TRUE(noticeSays(in("log/Sensor.log"))) << notices()[0];
  ms(30000);
  EXPECT_EQ(starts().size(), 7U);  // the measurements go on
  EXPECT_EQ(notices().size(), 1U);
  // Once one has succeeded, the next failure is told again.
  fx.processes.exitStatusAtOnce = 0;
  // The start at 35 s succeeds and re-arms the notice; the one at 40 s ends with 127 and is told.
  ms(5000);
  fx.processes.exitStatusAtOnce = 127;
  ms(5000);
  ASSERT_EQ(notices().size(), 2U);
  EXPECT_TRUE(noticeSays("Rückgabewert 127"));
  // So does a new choice of port.
  choose("ComboBox42", "COM3");
  ms(5000);
  EXPECT_EQ(notices().size(), 3U);
}

TEST_F(SensorBatchesTest, TheScriptsLogIsCutBackToItsNewestLines) {
  std::string log;
  // The loop stops with the first line that passes kMaxBytes, so the log is only just too long.
  for (int i = 0; log.size() <= sensorlog::kMaxBytes; ++i) log += "Zeile " + std::to_string(i) + "\n";
  fx.dir.write("log/Sensor.log", log);
  fx.processes.keepRunning = true;
  f().get<Button>("Button28").click();
  auto cut = fileio::readAll(fx.dir / "log/Sensor.log").value_or("");
  EXPECT_LE(cut.size(), sensorlog::kKeptBytes);
  // The lower bound rules out a log that was simply emptied.
  EXPECT_GT(cut.size(), sensorlog::kKeptBytes / 2);
  EXPECT_EQ(cut.substr(0, 6), "Zeile ");  // whole lines
  EXPECT_EQ(cut.substr(cut.size() - 10), log.substr(log.size() - 10));
  // While the loop runs, its appends are cut back once a minute.
  fx.dir.write("log/Sensor.log", log);
  ms(SensorBatches::kLogBoundIntervalMs);
  EXPECT_LE(fileio::readAll(fx.dir / "log/Sensor.log").value_or("").size(), sensorlog::kKeptBytes);
  // Nothing runs: nothing is looked at.
  fx.processes.endStarted();
  ms(SensorBatches::kLogBoundIntervalMs);
  // With no process left to append to the log, the timer is off after one more interval.
  EXPECT_FALSE(fx.program->links().batches.LogTimer().enabled());
}

TEST_F(SensorBatchesTest, DigitempMeasuresOnlyWithTheLoadedSettings) {
  choose("ComboBox42", "COM3");
  choose("ComboBox76", "Sensor 3");
  choose("ComboBox41", "10 Sekunde Takt");
  choose("ComboBox39", "DIGITEMP");
  restartProgram();
  // The first measurement of the new start is on the port and sensor of the settings.
  ASSERT_EQ(starts().size(), 1U);
  EXPECT_EQ(starts()[0].arguments, (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(f().get<Label>("Label63").caption(), "IST S3");
  EXPECT_EQ(f().get<UpDown>("UpDown1").position(), 3);
  EXPECT_TRUE(f().get<UpDown>("UpDown1").visible());
  ms(20000);
  ASSERT_EQ(starts().size(), 3U);
  for (const auto& start : starts()) EXPECT_EQ(start.arguments, (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(starts()[1].atMs - starts()[0].atMs, 10000);
}

TEST_F(SensorBatchesTest, TheLabelShowsTheSensorMeasured) {
  digitemp("COM1", "Sensor 3", "5 Sekunde Takt");
  EXPECT_EQ(f().get<Label>("Label63").caption(), "IST S3");
  // The sensor selector beside the display chooses the sensor measured next.
  UpDown& selector = f().get<UpDown>("UpDown1");
  selector.setPosition(5);
  selector.click();
  ms(5000);
  EXPECT_EQ(starts().back().arguments, (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(f().get<Label>("Label63").caption(), "IST S5");
  choose("ComboBox76", "ungenutzt");
  EXPECT_EQ(f().get<Label>("Label63").caption(), "IST");
  // Another source has no sensor number.
  choose("ComboBox39", "Textdatei");
  choose("ComboBox76", "Sensor 2");
  EXPECT_EQ(f().get<Label>("Label63").caption(), "IST");
}

TEST_F(SensorBatchesTest, AResetToTheFactorySettingsMeasuresWithTheirPortAndSensor) {
  // The factory file of a brewer who measures with DIGITEMP.
  fx.dir.write("Setup/Standard_Setup.txt", fx.program->settings().setupFileBytes());
  choose("ComboBox39", "DIGITEMP");
  choose("ComboBox42", "COM4");
  choose("ComboBox76", "Sensor 4");
  // Taken while COM4 and Sensor 4 are chosen. The controls then go to COM1 and Sensor 1, so the
  // arguments 4 and 3 can come only from the factory file.
  std::string factory = fx.program->settings().setupFileBytes();
  choose("ComboBox42", "COM1");
  choose("ComboBox76", "Sensor 1");
  fx.dir.write("Setup/Standard_Setup.txt", factory);
  starts().clear();
  f().get<Button>("Button2").click();  // the fake notice answers OK
  // One start with the complete settings, not one for each field loaded.
  ASSERT_EQ(starts().size(), 1U);
  EXPECT_EQ(starts()[0].arguments, (std::vector<std::string>{"4", "3"}));
  EXPECT_EQ(f().get<Label>("Label63").caption(), "IST S4");
}

}  // namespace
}  // namespace treberon
