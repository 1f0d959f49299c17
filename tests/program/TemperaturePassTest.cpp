// The temperature tick as one pass: a reading acts on the heater and its
// relays in the tick that takes it, whatever the source; an unchanged load
// writes nothing, and the periodic writes the channels need stay.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Numbers.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

struct Source {
  const char* name;
  // Makes the source the one in use (the simulation is on after begin()).
  std::function<void(BrewRig&)> choose;
  // A new reading of `tempC` becomes available to the next tick.
  std::function<void(BrewRig&, Real tempC)> supply;
};

int fileLine = 0;

void fromFile(BrewRig& rig, const char* source) {
  rig.f().get<Button>("Button20").click();  // the simulation off
  rig.choose("ComboBox39", source);
}

void writeLine(BrewRig& rig, Real tempC) {
  rig.fx.writeTemperatureFile("01.01.24 10:00:00;" + std::to_string(++fileLine) + ";" +
                              numbers::formatFixed(tempC, 18, 1) + "\r\n");
}

const Source kSources[] = {
    {"Textdatei", [](BrewRig& rig) { fromFile(rig, "Textdatei"); }, writeLine},
    {"DIGITEMP", [](BrewRig& rig) { fromFile(rig, "DIGITEMP"); }, writeLine},
    {"ARDUINO",
     [](BrewRig& rig) {
       rig.f().get<Button>("Button20").click();
       rig.choose("ComboBox38", "LAN / WLAN");
       rig.choose("ComboBox39", "ARDUINO");
       rig.fx.scheduler.advance(ArduinoLink::kSupervisionMs);  // the link listens
     },
     [](BrewRig& rig, Real tempC) {
       // "T" + four characters + "t", as the Arduino sends it.
       std::string text = numbers::formatFixed(tempC, 18, 1);
       if (text.size() < 4) text = "0" + text;
       rig.fx.udp.deliver("T" + text + "t");
     }},
    {"Simulation", [](BrewRig&) {}, [](BrewRig& rig, Real tempC) { rig.setTemp(static_cast<double>(tempC)); }},
};

bool heaterBit(const fakes::FakePortIo::Write& w) { return (w.value & 1) != 0; }

TEST(TemperaturePass, AReadingSwitchesTheHeaterAndItsRelayInTheTickThatTakesIt) {
  for (const Source& source : kSources) {
    SCOPED_TRACE(source.name);
    BrewRig rig;
    rig.begin();
    rig.fx.switchRelaysThroughLpt();
    source.choose(rig);
    Timer& tick = rig.fx.program->Timer1();
    // The first reading of a source is judged by its range alone (the
    // Arduino's against 0), later ones by their jump.
    source.supply(rig, 4.5L);
    rig.fx.scheduler.advanceTo(tick.dueMs());
    ASSERT_TRUE(rig.fx.program->temperature().readingUsable());
    rig.rest(1, 12, "600", BrewRig::kAny);
    rig.fx.scheduler.advance(300);  // Start between two ticks: the control keeps the tick's rhythm
    rig.start();
    ASSERT_FALSE(rig.s().HeaterState) << "the control decides on the next reading";
    rig.fx.scheduler.advanceTo(tick.dueMs());
    ASSERT_NE(rig.s().HeaterState, 0) << "7.5 K below the target: full heating";
    ASSERT_FALSE(rig.fx.lptWrites().empty());
    EXPECT_TRUE(heaterBit(rig.fx.lptWrites().back()));

    for (const Real tempC : {9.0L, 13.5L}) {
      const std::int64_t due = tick.dueMs();
      rig.fx.scheduler.advanceTo(due - 1);
      source.supply(rig, tempC);
      const auto writes = rig.fx.lptWrites().size();
      const bool heating = tempC < 12;
      ASSERT_NE(rig.s().HeaterState, 0) << "nothing acts on a reading before the tick takes it";
      rig.fx.scheduler.advanceTo(due);
      EXPECT_DOUBLE_EQ(static_cast<double>(rig.s().ActualTemp), static_cast<double>(tempC));
      EXPECT_EQ(rig.s().HeaterState != 0, heating) << tempC;
      if (heating) {
        EXPECT_EQ(rig.fx.lptWrites().size(), writes) << "still heating: the relays are not written again";
      } else {
        ASSERT_EQ(rig.fx.lptWrites().size(), writes + 1) << "above the target: off, in the same tick";
        EXPECT_FALSE(heaterBit(rig.fx.lptWrites().back()));
      }
    }
  }
}

TEST(TemperaturePass, ADeadReadingHoldsTheHeaterOffInTheTickItDiesIn) {
  // An unreadable file ends every tick early: the control still decides.
  for (const bool fileGone : {false, true}) {
    SCOPED_TRACE(fileGone ? "the file unreadable" : "the file unchanged");
    BrewRig rig;
    rig.begin();
    rig.fx.switchRelaysThroughLpt();
    fromFile(rig, "Textdatei");
    writeLine(rig, 40);
    rig.settle();
    rig.rest(1, 90, "600", BrewRig::kAny);
    rig.start();
    rig.settle();
    ASSERT_NE(rig.s().HeaterState, 0);
    const std::int64_t lastReadingMs = rig.fx.program->temperature().lastReadingMs();
    if (fileGone) std::filesystem::remove_all(rig.fx.dir / "Temperatur");
    while (rig.fx.program->temperature().readingUsable()) rig.seconds(1);
    EXPECT_EQ(rig.s().HeaterState, 0);
    EXPECT_EQ(rig.fx.scheduler.nowMs() - lastReadingMs, ReadingGate::kLiveMs) << "off in the tick it died in";
    EXPECT_FALSE(heaterBit(rig.fx.lptWrites().back()));
  }
}

class RelayWrites : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override {
    begin();
    fx.switchRelaysThroughLpt();
    settle();
  }
  void tick(const char* box) { f().get<CheckBox>(box).setChecked(true); }
  // What each channel received over `seconds` of ticks.
  struct Counts {
    std::size_t lpt, ftdi, batch, plugs, arduino;
  };
  Counts count(int secondsRun) {
    auto& hw = fx.relayHardware;
    const Counts before{fx.lptWrites().size(), hw.libftdi.pins.size(), hw.scripts.starts.size(),
                        hw.plugs.requests.size(), fx.udp.sent.size()};
    seconds(secondsRun);
    return {fx.lptWrites().size() - before.lpt, hw.libftdi.pins.size() - before.ftdi,
            hw.scripts.starts.size() - before.batch, hw.plugs.requests.size() - before.plugs,
            fx.udp.sent.size() - before.arduino};
  }
};

TEST_F(RelayWrites, AnUnchangedLoadWritesNothing) {
  // The program idle, then a brew holding its heater on far below the
  // target, its reading fresh every second.
  EXPECT_EQ(count(60).lpt, 0u) << "idle";
  rest(1, 90, "600", kAny);
  setTemp(30);
  start();
  settle();
  ASSERT_NE(s().HeaterState, 0);
  for (int i = 0; i < 30; ++i) {
    setTemp(30 + 0.1 * (i % 2));
    EXPECT_EQ(count(1).lpt, 0u) << "second " << i;
  }
  EXPECT_NE(s().HeaterState, 0);
}

TEST_F(RelayWrites, ThePeriodicWritesStay) {
  // Every channel ticked, nothing switching: the USB card and the batch
  // files are refreshed every 5 s, each ticked plug every second, the
  // Arduino gets its controller message in its own rhythm; the LPT port,
  // a latch of our own, is written only on a change.
  tick("USB");
  tick("BATCH");
  tick("WLAN");
  tick("CheckBox46");
  choose("ComboBox38", "LAN / WLAN");
  tick("Arduino");
  seconds(6);  // the repeat timers started by the settings writer
  fx.scheduler.advance(500);  // a batch run (four files 50 ms apart) lies wholly inside the window
  const Counts c = count(20);
  EXPECT_EQ(c.lpt, 0u);
  EXPECT_EQ(c.ftdi, 4u) << "USB_Update_Tmr";
  EXPECT_EQ(c.batch, 4u * 4u) << "Batch_Update_Tmr, four files each";
  EXPECT_EQ(c.plugs, 20u) << "the heater's plug, every temperature tick";
  EXPECT_EQ(c.arduino, 20u) << "Tmr_Rcv on the LAN";
}

TEST_F(RelayWrites, ABrewersForcedHeaterIsWrittenEveryTick) {
  rest(1, 90, "600", kAny);
  setTemp(30);
  start();
  settle();
  for (const int override : {1, 2}) {
    SCOPED_TRACE(override);
    s().HeaterOverride = override;
    settle();
    // The cooler is held off by it too, every tick.
    EXPECT_EQ(count(10).lpt, 2u * 10u) << "the brewer's choice is repeated every tick";
    EXPECT_EQ(s().HeaterState != 0, override == 2);
  }
  s().HeaterOverride = 0;
  settle();
  EXPECT_EQ(count(10).lpt, 0u) << "back to automatic: on a change only";
}

}  // namespace
}  // namespace treberon
