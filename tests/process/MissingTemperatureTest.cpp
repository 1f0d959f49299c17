/*
 * Checks what the program does when the temperature source has given no reading, gives none any
 * more, or gave its last one long ago. A Start or a resume in that state must be refused with one
 * notice naming the source, and the heater must stay off afterwards. The tests call prepare()
 * first, then start(), and step simulated time through expectNoHeatFor(), which watches both the
 * program's state and the relay writes. A refusal must also be recoverable, so two of the tests
 * feed a reading afterwards and expect the same Start to work.
 */
#include <filesystem>
#include <string>

#include "BrewFixture.h"

namespace treberon {
namespace {

// The notice is compared as a whole, so a changed word or a moved "\r" makes noticesOf() count 0.
std::string refusal(const std::string& source) {
  return "Es liegt keine Temperatur vor: " + source + "\rDer Brauvorgang wird nicht gestartet.";
}

// Ten minutes of a brew that heats, started without "Sensor überwachen".
struct UnreadBrew : BrewRig {
  // The first test changes the folder or the fields before this call, so the startup already runs
  // on the broken source.
  void prepare() {
    std::filesystem::create_directories(fx.dir / "log");
    fx.program->FormCreate();
    fx.switchRelaysThroughLpt();
    f().get<CheckBox>("CheckBox33").setChecked(false);
    // Ten minutes are 600 seconds, the span the first test watches.
    rest(1, 63, "10", kAny);
    settle();
  }
  // The heater stays off for the brew's whole length, on the relays too.
  void expectNoHeatFor(int secondsLong) {
    // The list holds the writes since the rig was set up, so only those from here on are judged.
    const std::size_t from = fx.lptWrites().size();
    for (int i = 0; i < secondsLong; ++i) {
      seconds(1);
      // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
      ASSERT_EQ(s().HeaterState, 0) << "second " << i;
    }
    // The state is sampled once a second, so a shorter pulse could slip through; the recorded
    // writes would still show it.
    for (std::size_t i = from; i < fx.lptWrites().size(); ++i) {
      // Only bit 0 is the heater: a write of 2 passes, a write of 3 fails because 3 & 1 is 1.
      ASSERT_EQ(fx.lptWrites()[i].value & 1, 0) << "relay write " << i - from;
    }
  }
  // Counting instead of searching lets a caller catch a notice shown twice as well as a missing
  // one.
  std::size_t noticesOf(const std::string& message) {
    std::size_t n = 0;
    for (const auto& shown : fx.notice.shown()) n += shown.message == message ? 1 : 0;
    return n;
  }
};

TEST(MissingTemperature, ABrewWithoutAnyReadingIsRefusedAndNeverHeats) {
  enum class Cause { NoTemperaturFolder, EmptyFileName, FileInAMissingFolder, NoSensorWriting, ArduinoSilent };
  struct Case { Cause cause; const char* what; const char* source; };
  // The path in the text follows the file name field: "Sensor/log.txt" is reported as
  // Temperatur/Sensor/log.txt. An empty name has a sentence of its own.
  const Case cases[] = {
      {Cause::NoTemperaturFolder, "no Temperatur folder", "Die Datei Temperatur/log.txt liefert keinen Messwert."},
      {Cause::EmptyFileName, "empty file name", "Es ist keine Temperaturdatei eingestellt."},
      {Cause::FileInAMissingFolder, "missing folder",
       "Die Datei Temperatur/Sensor/log.txt liefert keinen Messwert."},
      {Cause::NoSensorWriting, "only the initial line", "Die Datei Temperatur/log.txt liefert keinen Messwert."},
      {Cause::ArduinoSilent, "Arduino without a packet", "Vom Arduino ist noch kein Messwert gekommen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each cause keeps notices and state of the previous one out of the counts.
    UnreadBrew brew;
    switch (c.cause) {
      case Cause::NoTemperaturFolder: std::filesystem::remove_all(brew.fx.dir / "Temperatur"); break;
      case Cause::EmptyFileName: brew.f().get<Edit>("Edit62").setText(""); break;
      case Cause::FileInAMissingFolder: brew.f().get<Edit>("Edit62").setText("Sensor/log.txt"); break;
      case Cause::NoSensorWriting: break;
      case Cause::ArduinoSilent: brew.f().get<ComboBox>("ComboBox39").setText("ARDUINO"); break;
    }
    brew.prepare();
    brew.start();
    EXPECT_EQ(brew.noticesOf(refusal(c.source)), 1u);
    EXPECT_EQ(brew.s().processState, ProcessState::Stopped);
    EXPECT_FALSE(brew.seq().Timer2().enabled());
    brew.expectNoHeatFor(600);
    EXPECT_EQ(brew.s().CurrentRest, 0) << "no rest was worked on";
  }
}

// The simulation supplies the reading for the first Start. Once it is off, the resume has to pass
// the same check on the file.
TEST(MissingTemperature, AResumeIsRefusedWhenTheChosenSourceHasNoReading) {
  UnreadBrew brew;
  brew.prepare();
  brew.f().get<Button>("Button20").click();  // the simulation on
  brew.start();
  brew.seconds(5);
  ASSERT_EQ(brew.s().processState, ProcessState::Running);
  brew.f().get<BitBtn>("BitBtn2").click();
  brew.f().get<Button>("Button20").click();  // off again: the file has nothing
  brew.start();
  EXPECT_EQ(brew.noticesOf(refusal("Die Datei Temperatur/log.txt liefert keinen Messwert.")), 1u);
  // The refused resume leaves the brew paused, not stopped, so a later Start can still take it up.
  EXPECT_EQ(brew.s().processState, ProcessState::Paused);
  brew.expectNoHeatFor(60);

  brew.fx.writeTemperatureFile("01.01.24 10:00:00;0;20.0\r\n");
  brew.settle();
  brew.start();
  EXPECT_EQ(brew.s().processState, ProcessState::Running) << "the sensor's first line is enough";
  brew.seconds(2);
  // 20.0 °C is far below the target of 63, so the resumed brew has to heat.
  EXPECT_NE(brew.s().HeaterState, 0);
}

TEST(MissingTemperature, ATemperatureFileDeletedDuringABrewBringsNoInventedReading) {
  UnreadBrew brew;
  brew.prepare();
  brew.fx.writeTemperatureFile("21.12.26 10:00:00;0;57.0\r\n");
  brew.rest(1, 64, "10", BrewRig::kAbove);
  brew.settle();
  brew.start();
  brew.seconds(5);
  ASSERT_EQ(brew.s().processState, ProcessState::Running);
  // The feed climbs in steps of 4 and 3.5 K; going from 57.0 straight to 64.5 would be a jump of
  // 7.5 K.
  brew.fx.writeTemperatureFile("21.12.26 10:00:05;0;61.0\r\n");
  brew.seconds(2);
  brew.fx.writeTemperatureFile("21.12.26 10:00:06;0;64.5\r\n");
  brew.seconds(3);
  ASSERT_DOUBLE_EQ(static_cast<double>(brew.s().ActualTemp), 64.5);
  ASSERT_EQ(brew.s().HeaterState, 0) << "above the target the heater is off";
  // The sensor program's file vanishes; the tick writes it anew with the
  // program's initial line, which is no reading of the mash.
  std::filesystem::remove(brew.fx.dir / "Temperatur/log.txt");
  for (int i = 0; i < 5; ++i) {
    brew.seconds(1);
    // Proves that the file was written anew; without that, the checks below would show nothing
    // about the initial line.
    ASSERT_EQ(brew.fx.temperatureFile(), "01.01.00 00:00:00;0;21.0\r\n");
    EXPECT_DOUBLE_EQ(static_cast<double>(brew.s().ActualTemp), 64.5) << "second " << i;
    // Taken as a reading, 21.0 would lie 43 K under the target of 64 and switch the heater on.
    EXPECT_EQ(brew.s().HeaterState, 0) << "second " << i;
  }
  // Outside a brew the initial line reads as before.
  brew.f().get<BitBtn>("BitBtn3").click();
  brew.seconds(2);
  EXPECT_EQ(brew.s().processState, ProcessState::Stopped);
  EXPECT_DOUBLE_EQ(static_cast<double>(brew.s().ActualTemp), 21.0);
}

// A source that gave a reading once and then fell silent has no reading:
// the start is refused with the source and the age, and nothing heats.
TEST(MissingTemperature, AStartOnAReadingThatDiedLongAgoIsRefused) {
  // The texts are spelled out because a reading that is too old has a different opening sentence
  // from the one refusal() builds.
  struct Case { const char* what; bool arduino; const char* refusal; };
  const Case cases[] = {
      {"the file", false,
       "Es liegt keine aktuelle Temperatur vor: Der letzte Messwert der Datei Temperatur/log.txt ist 30 min alt."
       "\rDer Brauvorgang wird nicht gestartet."},
      {"the Arduino", true,
       "Es liegt keine aktuelle Temperatur vor: Der letzte Messwert vom Arduino ist 30 min alt."
       "\rDer Brauvorgang wird nicht gestartet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UnreadBrew brew;
    if (c.arduino) brew.f().get<ComboBox>("ComboBox39").setText("ARDUINO");
    brew.prepare();
    brew.f().get<CheckBox>("CheckBox33").setChecked(true);
    // For the Arduino the state is set directly, text and counter together, without a packet; the
    // file case goes through the real file.
    const auto reading = [&](const char* tempC) {
      if (c.arduino) {
        brew.s().ArduinoTempText = tempC;
        ++brew.s().ArduinoReadings;
      } else {
        brew.fx.writeTemperatureFile(std::string("21.12.26 10:00:00;0;") + tempC + "\r\n");
      }
    };
    reading("40.0");
    brew.settle();
    // No reading arrives in this half hour, which gives the "30 min" in the expected notice.
    brew.minutes(30);
    brew.start();
    EXPECT_EQ(brew.noticesOf(c.refusal), 1u);
    EXPECT_EQ(brew.s().processState, ProcessState::Stopped);
    brew.expectNoHeatFor(120);

    reading("40.5");
    brew.settle();
    brew.start();
    EXPECT_EQ(brew.s().processState, ProcessState::Running) << "a new reading is enough";
    brew.seconds(2);
    EXPECT_NE(brew.s().HeaterState, 0);
  }
}

}  // namespace
}  // namespace treberon
