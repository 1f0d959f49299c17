/*
 * Runs the program's temperature tick against temperature files, the simulation slider and the
 * Arduino text, and checks what becomes of each value: the stored temperature, the display, the
 * title, the warnings and the age of the reading. The usual path is to write a file, call
 * TemperatureTick() and look at the state. A tick that finds the same line again yields no new
 * reading, so tests vary the text before the value when they want a fresh one. Some tests build a
 * fixture for each case, since a reading is judged against the one before it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <string>

#include "core/Text.h"
#include "fakes/NamedPipe.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

class TemperatureTick : public ::testing::Test {
 protected:
  fakes::ProgramFixture fx;
  TemperatureAcquisition& temp() { return fx.program->temperature(); }
  std::string display() { return fx.form1().get<Panel>("Panel1").caption(); }
  std::string picture() { return fx.form1().get<Image>("Image1").picture(); }
  bool warningShown() { return fx.form1().get<Image>("Image7").visible(); }
  // An older line with 21.0 comes first, so a tick that took anything but the last line would be
  // seen. A lastLine equal to the one before counts as no new reading.
  void tickWith(const std::string& lastLine) {
    fx.writeTemperatureFile("01.01.00 00:00:00;0;21.0\r\n" + lastLine + "\r\n");
    fx.program->TemperatureTick();
  }
  // Line i holds 40 + i % 10 degrees, so neighbours differ and the last of 100 lines says 49.0.
  // The seconds field is a mere counter and runs past 59.
  static std::string lines(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += "20.12.26 10:00:" + std::to_string(i) + ";0;" + std::to_string(40 + i % 10) + ".0\r\n";
    return s;
  }
};

TEST(TemperatureLine, ReadsTheLastFieldOfTheLastLine) {
  struct Case { std::string line; double temp; std::string display; std::string picture; std::string title; };
  // Halves go to the even number in picture and title: 64.5 gives 64, 65.5 gives 66, 22.5 gives 22
  // and 0.5 gives 0. The display stops at 100.0 while ActualTemp keeps 100.25, and 23.06 is shown
  // as 23.1. Semicolons, quotes and a plain space can all stand before the last field.
  const std::vector<Case> cases = {
      {"23.12.21 10:00:01;0;64.5", 64.5, "64.5 °C", "Graphics/Thermo64.jpg", "Treberon 64°C, 0%"},
      {"23.12.21 10:00:02;0;65.5", 65.5, "65.5 °C", "Graphics/Thermo66.jpg", "Treberon 66°C, 0%"},
      {"01-01-2000 00:00:00;21.0", 21.0, "21.0 °C", "Graphics/Thermo21.jpg", "Treberon 21°C, 0%"},
      {"\"01.01.00\";\"0\";\"22.5\"", 22.5, "22.5 °C", "Graphics/Thermo22.jpg", "Treberon 22°C, 0%"},
      {"01.01.00 00:00:03 23.06", 23.06, "23.1 °C", "Graphics/Thermo23.jpg", "Treberon 23°C, 0%"},
      {"x;0;85", 85.0, "85.0 °C", "Graphics/Thermo85.jpg", "Treberon 85°C, 0%"},
      {"x;0;0.5", 0.5, "0.5 °C", "Graphics/Thermo0.jpg", "Treberon 0°C, 0%"},
      {"x;0;100.25", 100.25, "100.0 °C", "Graphics/Thermo100.jpg", "Treberon 100°C, 0%"},
  };
  for (const auto& c : cases) {
    // Each the first reading of a program: no jump from the case before.
    fakes::ProgramFixture fx;
    fx.writeTemperatureFile("01.01.00 00:00:00;0;21.0\r\n" + c.line + "\r\n");
    fx.program->TemperatureTick();
    EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), c.temp) << c.line;
    EXPECT_EQ(fx.form1().get<Panel>("Panel1").caption(), c.display) << c.line;
    EXPECT_EQ(fx.form1().get<Image>("Image1").picture(), c.picture) << c.line;
    EXPECT_EQ(fx.form1().applicationTitle(), c.title) << c.line;
    EXPECT_EQ(fx.form1().caption(), "Treberon") << "the window caption is not the application title";
  }
}

// A line that fails the plausibility test is no reading: the last good one
// stays, the brewer is told why, and after a minute the reading is dead.
TEST_F(TemperatureTick, AnImplausibleLineIsNoReading) {
  // `refusedAtEnd`: how many of the last lines were refused (0: the last one is believed).
  struct Case { const char* name; std::vector<std::string> lines; int refusedAtEnd; double temp; };
  // The last case shows how a new level is taken up: 60.0 is refused as 40 from 20.0, yet 60.2 is
  // then measured against 60.0 and passes. The shorted line's 0.0 gets no such role, or the second
  // 0.0 would be believed.
  const Case cases[] = {
      {"no number", {"x;0;62.0", "x;1;abc"}, 1, 62.0},
      {"an empty field", {"x;0;62.0", "x;1;"}, 1, 62.0},
      {"a decimal comma", {"x;0;62.0", "x;1;62,5"}, 1, 62.0},
      {"below 0", {"x;0;2.0", "x;1;-0.4"}, 1, 2.0},
      {"110 and above", {"x;0;108.0", "x;1;110.0"}, 1, 108.0},
      {"a DS18B20 without power", {"x;0;57.0", "x;1;-127.00"}, 1, 57.0},
      {"a DS18B20 read wrongly", {"x;0;57.0", "x;1;127.94"}, 1, 57.0},
      {"a shorted line", {"x;0;57.0", "x;1;0.0", "x;2;0.0", "x;3;0.00"}, 3, 57.0},
      {"a jump of more than 5 K", {"x;0;57.0", "x;1;62.1"}, 1, 57.0},
      {"a jump of 5 K", {"x;0;57.0", "x;1;62.0"}, 0, 62.0},
      {"a steady new level after a jump", {"x;0;20.0", "x;1;60.0", "x;2;60.2"}, 0, 60.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    auto& t = fx.program->temperature();
    for (const std::string& line : c.lines) {
      // One second passes before each line, so the age in the end is 1000 ms for each line refused
      // since the last good one, 3000 for the shorted line.
      fx.scheduler.advance(1000);
      fx.writeTemperatureFile(line + "\r\n");
      fx.program->TemperatureTick();
    }
    const bool believed = c.refusedAtEnd == 0;
    EXPECT_EQ(t.lastLineRefused(), !believed);
    EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), c.temp);
    EXPECT_EQ(t.readingAgeMs(), 1000 * c.refusedAtEnd) << "the last good reading ages on";
    const auto& state = fx.form1().get<Label>("LabelReadingState");
    EXPECT_EQ(state.visible(), !believed);
    if (!believed) {
      EXPECT_EQ(state.caption(), "Temperaturwert unplausibel");
    }
    // Read again, the refused line stays refused.
    fx.program->TemperatureTick();
    // A refused jump is what the next value is compared with, so judging 62.1 twice would believe
    // it the second time. An unchanged line must therefore keep its first verdict.
    EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), c.temp);
  }
}

TEST_F(TemperatureTick, TheDisplayShowsNoReadingAsSuchAndMarksADeadOne) {
  auto& state = fx.form1().get<Label>("LabelReadingState");
  auto& panel = fx.form1().get<Panel>("Panel1");
  fx.program->FormCreate();
  EXPECT_EQ(display(), "--.- °C") << "the program's own 21.0 is no reading";
  EXPECT_EQ(picture(), "Graphics/Thermo0.jpg");
  EXPECT_EQ(fx.form1().applicationTitle(), "Treberon --°C, 0%");
  EXPECT_TRUE(state.visible());
  EXPECT_EQ(state.caption(), "Kein Messwert");

  tickWith("x;0;64.5");
  EXPECT_EQ(display(), "64.5 °C");
  EXPECT_EQ(panel.font().color, TemperatureDisplay::kLiveColour);
  EXPECT_FALSE(state.visible());
  EXPECT_TRUE(temp().readingUsable());

  fx.scheduler.advance(59000);
  EXPECT_TRUE(temp().readingUsable()) << "59 s old";
  EXPECT_EQ(panel.font().color, TemperatureDisplay::kLiveColour);
  // The limit belongs to the dead side: 59 s is usable, 60 s is not. Reading the same line again
  // in the meantime does not renew the age.
  fx.scheduler.advance(1000);
  EXPECT_FALSE(temp().readingUsable()) << "a minute old: dead";
  EXPECT_EQ(display(), "64.5 °C") << "the last value stays, marked";
  EXPECT_EQ(panel.font().color, TemperatureDisplay::kStaleColour);
  EXPECT_TRUE(state.visible());
  EXPECT_EQ(state.caption(), "Messwert 60 s alt");
  EXPECT_EQ(fx.form1().applicationTitle(), "Treberon 64°C (alt), 0%");
  fx.scheduler.advance(30 * 60000);
  EXPECT_EQ(state.caption(), "Messwert 31 min alt");

  // The text has to differ from x;0;64.5 and the value to lie within 5 K of it, or the reading
  // would not be taken.
  tickWith("x;1;64.7");
  EXPECT_TRUE(temp().readingUsable());
  EXPECT_EQ(panel.font().color, TemperatureDisplay::kLiveColour);
  EXPECT_FALSE(state.visible());
  EXPECT_EQ(fx.form1().applicationTitle(), "Treberon 65°C, 0%");
}

TEST_F(TemperatureTick, CorrectionMultipliesFirstThenAdds) {
  auto& offset = fx.form1().get<Edit>("Edit93");
  auto& factor = fx.form1().get<Edit>("Edit94");
  offset.setText("0.5");
  offset.leave();
  factor.setText("1.02");
  factor.leave();
  tickWith("x;0;60.0");
  // 60.0 * 1.02 + 0.5 = 61.7. Adding first would give 61.71, which the display would round to the
  // same 61.7, so only this narrow tolerance tells the orders apart.
  EXPECT_NEAR(static_cast<double>(fx.state().ActualTemp), 61.7, 1e-12);
  EXPECT_EQ(display(), "61.7 °C");
  EXPECT_TRUE(fx.notice.shown().empty());
}

TEST_F(TemperatureTick, CorrectionFieldsRefuseBadInput) {
  struct Case { const char* field; const char* input; bool accepted; const char* textAfter; double value; };
  // Both limits of the offset, -5 and 5, are allowed; a factor of 2 is allowed, 2.01 is not. The
  // cases share one program, so their order matters: abc comes after an accepted 5 and 2.01 after
  // an accepted 2, which proves that a refused entry returns to the default and not to the value
  // before.
  const Case cases[] = {
      {"Edit93", "5.5", false, "0.0", 0.0},  {"Edit93", "-5", true, "-5", -5.0},  {"Edit93", "5", true, "5", 5.0},
      {"Edit93", "abc", false, "0.0", 0.0},  {"Edit94", "0,5", false, "1.0", 1.0}, {"Edit94", "0.5", true, "0.5", 0.5},
      {"Edit94", "2", true, "2", 2.0},       {"Edit94", "2.01", false, "1.0", 1.0}, {"Edit94", "", false, "1.0", 1.0},
  };
  for (const auto& c : cases) {
    fx.notice.clear();
    auto& field = fx.form1().get<Edit>(c.field);
    field.setText(c.input);
    field.leave();
    EXPECT_EQ(field.text(), c.textAfter) << c.field << " " << c.input;
    const Real value = std::string(c.field) == "Edit93" ? temp().correctionOffset() : temp().correctionFactor();
    EXPECT_DOUBLE_EQ(static_cast<double>(value), c.value) << c.field << " " << c.input;
    if (c.accepted) {
      EXPECT_TRUE(fx.notice.shown().empty()) << c.input;
    } else {
      ASSERT_EQ(fx.notice.shown().size(), 1u) << c.input;
      const auto& n = fx.notice.shown()[0];
      EXPECT_EQ(n.message, "Unerlaubte Eingabe!");
      EXPECT_EQ(n.kind, NoticeKind::Information);
      EXPECT_EQ(n.buttons, std::vector<std::string>{"OK"});
      EXPECT_EQ(n.left, fx.form1().left() + 350);
      EXPECT_EQ(n.top, fx.form1().top() + 250);
    }
  }
}

TEST_F(TemperatureTick, EnterInACorrectionFieldMovesTheFocusOnAndLeavesTheField) {
  auto& offset = fx.form1().get<Edit>("Edit93");
  fx.form1().setFocus(&offset);
  // 7 lies above the offset's limit of 5, so the reset to 0.0 further down shows that the check
  // ran.
  offset.setText("7");
  EXPECT_EQ(offset.keyPress(U'\r'), 0u);
  EXPECT_NE(fx.form1().focused(), &offset);
  EXPECT_EQ(offset.text(), "0.0") << "leaving the field checked it";
}

TEST_F(TemperatureTick, Suspect85IsBelievedOnlyNearItsPreviousReading) {
  tickWith("x;0;60.0");
  // The second spelling makes a new line directly after a refused 85.0. Were that 85.0 the
  // comparison value, 85.00 would lie 0 from it and be believed.
  for (const std::string suspect : {"85.0", "85.00"}) {
    tickWith("x;1;" + suspect);
    EXPECT_TRUE(warningShown()) << suspect;
    EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), 60.0) << suspect;
    EXPECT_EQ(display(), "60.0 °C") << "the rejected tick changes nothing else";
  }
  // Steps of at most 5 K, as a larger one would be refused; from 84.5 the 85.0 is only 0.5 away
  // and counts as real.
  for (const char* line : {"x;0;65.0", "x;0;70.0", "x;0;75.0", "x;0;80.0"}) tickWith(line);
  tickWith("x;0;84.5");
  tickWith("x;1;85.0");
  EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), 85.0);
}

TEST_F(TemperatureTick, The85WarningStaysUpFor60AcceptedReadings) {
  tickWith("x;0;60.0");
  tickWith("x;1;85.0");
  // The changing middle field makes each line new, though the value stays 60.0. The warning
  // survives 60 of them and goes with the 61st.
  for (int i = 0; i < 60; ++i) tickWith("x;" + std::to_string(i) + ";60.0");
  EXPECT_TRUE(warningShown());
  tickWith("x;;60.0");
  EXPECT_FALSE(warningShown());
}

TEST_F(TemperatureTick, FilesOfMoreThan100LinesAreCutToTheirLastLine) {
  fx.writeTemperatureFile(lines(100));
  fx.program->TemperatureTick();
  EXPECT_EQ(fx.temperatureFile(), lines(100));
  // 102 lines are over the limit, while exactly 100 above were left alone. 50.5 is within 5 K of
  // the 49.0 that ended the first file, so it is accepted.
  fx.writeTemperatureFile(lines(101) + "x;0;50.5\r\n");
  fx.program->TemperatureTick();
  EXPECT_EQ(fx.temperatureFile(), "x;0;50.5\r\n");
  EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), 50.5);
}

TEST_F(TemperatureTick, AMissingFileIsCreatedWithTheInitialLineAndRead) {
  // Set away from 21.0 so that the final check proves the new line was read.
  fx.state().ActualTemp = 0;
  fx.program->TemperatureTick();
  EXPECT_EQ(fx.temperatureFile(), "01.01.00 00:00:00;0;21.0\r\n");
  EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().ActualTemp), 21.0);
}

TEST_F(TemperatureTick, AnUnreadableSourceEndsTheTickSilently) {
  fx.switchRelaysThroughLpt();
  tickWith("x;0;48.0");
  const auto writes = fx.lptWrites().size();
  const auto title = fx.form1().applicationTitle();
  // A folder where the file should be cannot be read; then no Temperatur folder at all.
  std::filesystem::remove(fx.dir / "Temperatur/log.txt");
  std::filesystem::create_directory(fx.dir / "Temperatur/log.txt");
  fx.program->TemperatureTick();
  std::filesystem::remove_all(fx.dir / "Temperatur");
  fx.program->TemperatureTick();
  // The folder must not be made anew, unlike a missing file, which the tick creates.
  EXPECT_FALSE(std::filesystem::exists(fx.dir / "Temperatur"));
  EXPECT_EQ(fx.lptWrites().size(), writes) << "no relay write after a failed read";
  EXPECT_EQ(display(), "48.0 °C");
  EXPECT_EQ(fx.form1().applicationTitle(), title);
  EXPECT_TRUE(fx.notice.shown().empty());
}

// No temperature at all: the program starts, its ticks end silently and the
// display keeps its preset, but nothing takes that for a reading.
TEST(TemperatureSource, ATickThatCannotReadLeavesTheDisplayAndHasNoReading) {
  enum class Cause { NoTemperaturFolder, EmptyFileName, FileInAMissingFolder, NamedPipe };
  struct Case { Cause cause; const char* what; const char* notice; };
  const Case cases[] = {
      {Cause::NoTemperaturFolder, "no Temperatur folder", "Die Datei Temperatur/log.txt liefert keinen Messwert."},
      {Cause::EmptyFileName, "empty file name", "Es ist keine Temperaturdatei eingestellt."},
      {Cause::FileInAMissingFolder, "missing folder", "Die Datei Temperatur/Sensor/log.txt liefert keinen Messwert."},
      {Cause::NamedPipe, "named pipe", "Die Datei Temperatur/log.txt liefert keinen Messwert."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakes::ProgramFixture fx;
    const auto pipe = fx.dir / "Temperatur/log.txt";
    // Each cause is set up before FormCreate(), because the startup itself already runs a tick.
    switch (c.cause) {
      case Cause::NoTemperaturFolder: std::filesystem::remove_all(fx.dir / "Temperatur"); break;
      case Cause::EmptyFileName: fx.form1().get<Edit>("Edit62").setText(""); break;
      case Cause::FileInAMissingFolder: fx.form1().get<Edit>("Edit62").setText("Sensor/log.txt"); break;
      case Cause::NamedPipe: ASSERT_TRUE(fakes::makeNamedPipe(pipe)); break;
    }
    // A pipe without a writer once kept the startup tick waiting for ever.
    ASSERT_TRUE(fakes::returnsWithoutWaitingOn(pipe, [&] {
      fx.program->FormCreate();
      fx.scheduler.advance(3000);
    })) << "the startup and the ticks did not wait on the pipe";
    EXPECT_EQ(fx.form1().get<Panel>("Panel1").caption(), "--.- °C") << "the display shows no reading";
    EXPECT_FALSE(fx.program->temperature().hasReading());
    // The cause's own sentence is set between two fixed ones; \r separates the lines of the
    // notice.
    EXPECT_EQ(fx.program->temperature().unusableReason(),
              std::string("Es liegt keine Temperatur vor: ") + c.notice + "\rDer Brauvorgang wird nicht gestartet.");
    if (c.cause == Cause::NamedPipe) {
      EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << "the pipe is left alone";
    }
  }
}

TEST_F(TemperatureTick, ANewReadingIsALineThatChanges) {
  fx.program->FormCreate();
  EXPECT_FALSE(temp().hasReading()) << "the program's own initial line is no reading";
  fx.scheduler.advance(5000);
  EXPECT_FALSE(temp().hasReading()) << "nor is it when read again";
  tickWith("x;0;60.0");
  ASSERT_TRUE(temp().hasReading());
  EXPECT_EQ(temp().lastReadingMs(), 5000);
  EXPECT_EQ(temp().unusableReason(), std::nullopt);
  struct Step { const char* line; bool fresh; };
  // Only the text counts as news: x;1;60.0 is fresh with the same temperature. A changed line that
  // is refused, such as the suspect 85.0 or abc, leaves the time alone, and 61.0 is then 1 K from
  // the last good 60.0.
  for (const Step step : {Step{"x;0;60.0", false}, Step{"x;1;60.0", true}, Step{"x;2;85.0", false},
                          Step{"x;3;abc", false}, Step{"x;4;61.0", true}}) {
    // A few milliseconds give each step its own time, otherwise a renewed lastReadingMs() would
    // equal the old one.
    fx.scheduler.advance(7);
    const std::int64_t before = temp().lastReadingMs();
    tickWith(step.line);
    EXPECT_EQ(temp().lastReadingMs(), step.fresh ? fx.scheduler.nowMs() : before) << step.line;
  }
  std::filesystem::remove(fx.dir / "Temperatur/log.txt");
  fx.scheduler.advance(7);
  const std::int64_t before = temp().lastReadingMs();
  fx.program->TemperatureTick();
  EXPECT_EQ(fx.temperatureFile(), "01.01.00 00:00:00;0;21.0\r\n");
  EXPECT_EQ(temp().lastReadingMs(), before) << "a file made anew holds no reading";
}

TEST_F(TemperatureTick, TheReadingBelongsToTheSourceItCameFrom) {
  fx.program->FormCreate();
  auto& source = fx.form1().get<ComboBox>("ComboBox39");
  auto& simulation = fx.form1().get<Button>("Button20");
  simulation.click();
  EXPECT_TRUE(temp().hasReading()) << "the slider is a reading";
  simulation.click();
  EXPECT_FALSE(temp().hasReading()) << "the file has given none yet";

  source.setText("ARDUINO");
  fx.program->TemperatureTick();
  EXPECT_FALSE(temp().hasReading()) << "the Arduino's preset text is no packet";
  EXPECT_EQ(temp().unusableReason(),
            "Es liegt keine Temperatur vor: Vom Arduino ist noch kein Messwert gekommen.\r"
            "Der Brauvorgang wird nicht gestartet.");
  fx.state().ArduinoTempText = "64.2";
  // ArduinoReadings is the sign of a packet: the tick takes the text as a new reading when the
  // counter has moved. The text alone would not do, since 21.0 is both the preset and a possible
  // value.
  ++fx.state().ArduinoReadings;
  fx.scheduler.advance(9);
  fx.program->TemperatureTick();
  EXPECT_TRUE(temp().hasReading());
  // 43.2 lower than the last value and still a new reading: the 5 K test of the file lines is not
  // applied by the tick here.
  fx.state().ArduinoTempText = "21.0";
  ++fx.state().ArduinoReadings;
  fx.scheduler.advance(9);
  fx.program->TemperatureTick();
  EXPECT_EQ(temp().lastReadingMs(), fx.scheduler.nowMs()) << "once connected, 21.0 is a reading like any";
  const std::int64_t lastMs = fx.scheduler.nowMs();
  fx.scheduler.advance(9);
  fx.program->TemperatureTick();
  EXPECT_EQ(temp().lastReadingMs(), lastMs) << "a link that accepted nothing since gave no new reading";

  source.setText("Textdatei");
  EXPECT_FALSE(temp().hasReading()) << "another source: its own reading is needed";
  tickWith("x;0;50.0");
  EXPECT_TRUE(temp().hasReading());

  // The slider needs the tick to get past the file.
  simulation.click();
  std::filesystem::remove_all(fx.dir / "Temperatur");
  fx.program->TemperatureTick();
  EXPECT_FALSE(temp().hasReading());
}

TEST_F(TemperatureTick, AFloodingWriterNeitherStallsTheTickNorGrowsTheFile) {
  // A sensor program gone wild: whole lines as fast as it can, each in one
  // write, while the ticks read and cut the file.
  const auto file = fx.dir / "Temperatur/log.txt";
  fx.writeTemperatureFile("x;0;55.0\r\n");
  std::atomic<bool> stop = false;
  std::atomic<long> written = 0;
  std::thread writer([&] {
    // O_APPEND puts each write at the file's current end, also after a tick has cut it; a kept
    // offset would leave a gap of zero bytes.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    for (long n = 0; fd >= 0 && !stop; ++n) {
      const std::string line = "21.12.26 10:00:00;0;5" + std::to_string(n % 10) + ".0\r\n";
      if (::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) ++written;
    }
    if (fd >= 0) ::close(fd);
  });
  int ticks = 0;
  // The second bound ends the loop when the writer cannot get its lines out, so the assertion
  // below fails instead of the test running on.
  while (written < 200000 && ticks < 100000) {
    fx.program->TemperatureTick();
    ++ticks;
  }
  stop = true;
  // Joined before the first ASSERT: leaving the test with a joinable std::thread would end the
  // whole process.
  writer.join();
  ASSERT_GE(written, 200000);
  // With the writer gone, this tick sees a file at rest, so the line count can be checked without
  // a race.
  fx.program->TemperatureTick();
  const auto lines = text::splitLines(fx.temperatureFile());
  EXPECT_LE(lines.size(), TemperatureAcquisition::kMaxLines) << "a tick leaves no more than 100 lines";
  const auto t = static_cast<double>(fx.state().ActualTemp);
  EXPECT_TRUE(t >= 50.0 && t <= 59.0) << t;
}

TEST_F(TemperatureTick, AnEmptyFileKeepsTheLastLine) {
  tickWith("x;0;47.0");
  // An empty file has no line to judge and is not treated like a missing one: no 21.0 takes the
  // place of 47.0.
  fx.writeTemperatureFile("");
  fx.program->TemperatureTick();
  EXPECT_EQ(temp().lastTempLine(), "x;0;47.0");
  EXPECT_EQ(display(), "47.0 °C");
}

TEST_F(TemperatureTick, SimulationReadsTheSlider) {
  auto& button = fx.form1().get<Button>("Button20");
  auto& slider = fx.form1().get<TrackBar>("TrackBar1");
  EXPECT_EQ(button.caption(), "Simulation Ein");
  button.click();
  EXPECT_EQ(button.caption(), "Simulation Aus");
  EXPECT_TRUE(slider.visible());
  EXPECT_TRUE(fx.form1().get<Label>("Label66").visible());
  struct Case { int position; const char* display; };
  // The slider runs downwards, in tenths: (1000 - position) / 10, so 355 gives 64.5 and 790 gives
  // 21.0. The file's 30.0 must not show.
  for (const Case c : {Case{790, "21.0 °C"}, Case{0, "100.0 °C"}, Case{1000, "0.0 °C"}, Case{355, "64.5 °C"}}) {
    slider.setPosition(c.position);
    tickWith("x;0;30.0");
    EXPECT_EQ(display(), c.display) << c.position;
  }
  button.click();
  EXPECT_EQ(button.caption(), "Simulation Ein");
  EXPECT_FALSE(slider.visible());
  EXPECT_FALSE(fx.form1().get<Label>("Label66").visible());
}

TEST_F(TemperatureTick, SimulationStillReadsAndGuardsTheFile) {
  fx.form1().get<Button>("Button20").click();
  tickWith("x;0;60.0");
  tickWith("x;0;85.0");  // after a simulated 21.0 the file's 85.0 is suspect
  EXPECT_TRUE(warningShown());
  // The file is kept short also while its values are not displayed.
  fx.writeTemperatureFile(lines(101));
  fx.program->TemperatureTick();
  EXPECT_EQ(text::splitLines(fx.temperatureFile()).size(), 1u);
}

TEST_F(TemperatureTick, ArduinoSourceLeavesTheFileAlone) {
  fx.form1().get<ComboBox>("ComboBox39").setText("ARDUINO");
  fx.state().ArduinoTempText = "66.6";
  ++fx.state().ArduinoReadings;
  fx.program->TemperatureTick();
  // For the file source a tick would have created log.txt with the initial line.
  EXPECT_FALSE(std::filesystem::exists(fx.dir / "Temperatur/log.txt"));
  EXPECT_EQ(display(), "66.6 °C");
}

TEST_F(TemperatureTick, SensorSelectorAndTargetStep) {
  auto& selector = fx.form1().get<UpDown>("UpDown1");
  selector.setPosition(3);
  selector.click();
  EXPECT_EQ(fx.form1().get<ComboBox>("ComboBox76").text(), "Sensor 3");
  EXPECT_EQ(fx.form1().get<Label>("Label63").caption(), "IST S3");

  auto& step = fx.form1().get<UpDown>("UpDown2");
  fx.state().TargetTemp = 50;
  step.setPosition(63);
  step.click();
  EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().TargetTemp), 50.0) << "not running: no change";
  fx.state().processState = ProcessState::Running;
  step.click();
  EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().TargetTemp), 63.0);
  step.setPosition(100);
  step.click();
  EXPECT_DOUBLE_EQ(static_cast<double>(fx.state().TargetTemp), 63.0) << "100 changes nothing";
}

TEST_F(TemperatureTick, DoubleClickOnTheThermometerRestartsTheSensorFeed) {
  std::vector<int> batches;
  int digitemp = 0;
  temp().setSensorRestart({[&](int n) { batches.push_back(n); }, [&] { ++digitemp; }});
  auto& thermometer = fx.form1().get<Image>("Image1");
  thermometer.doubleClick();  // nothing started yet
  fx.state().StartedSensorBatch = 2;
  thermometer.doubleClick();
  // Under DIGITEMP the double click goes to the second callback, although batch 2 is still
  // recorded.
  fx.form1().get<ComboBox>("ComboBox39").setText("DIGITEMP");
  thermometer.doubleClick();
  EXPECT_EQ(batches, std::vector<int>{2});
  EXPECT_EQ(digitemp, 1);
}

}  // namespace
}  // namespace treberon
