// How a brew ends, whichever way: no load of the automatic control stays on
// and no controller timer runs afterwards, also when windows are answered
// late or something fires under them.
#include <algorithm>
#include <functional>

#include "core/Text.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

constexpr const char* kEndMessage = "Brauvorgang wurde beendet \r- mit OK fortsetzen!";

class SafeEndTest : public BrewTest {
 protected:
  ControllerTimers& timers() { return fx.program->controllerTimers(); }
  void press(const char* button) { f().find(button)->click(); }
  void stirringRest(int n) {
    const std::string k = std::to_string(n);
    f().get<CheckBox>("RuehrwerkWahl" + k).setChecked(true);
    f().get<Edit>("RWEinWahl" + k).setText("20");
    f().get<Edit>("RWAusWahl" + k).setText("20");
  }
  // How long a load was on over the next `secondsLong`, sampled each second.
  int secondsOn(const int SharedState::*load, int secondsLong) {
    int on = 0;
    for (int i = 0; i < secondsLong; ++i) {
      seconds(1);
      if (s().*load != 0) ++on;
    }
    return on;
  }
  // A brew whose rest cools from 65 °C to 50 °C with the fourth relay as the cooler.
  void startCooling() {
    choose("ComboBox28", "Heizung, Rührwerk, Kühlung, Alarm");
    rest(1, 50, "30", kBelow);
    setTemp(65);
    settle();
    start();
    seconds(5);
  }
  int windowsSaying(const std::string& start) {
    return static_cast<int>(std::count_if(fx.notice.shown().begin(), fx.notice.shown().end(),
                                          [&](const NoticeLayout& n) { return n.message.rfind(start, 0) == 0; }));
  }
  // Nothing of the automatic control is left: every load off, no timer of
  // the brew running, and the brew stopped.
  void expectNothingLeft(const char* when) {
    EXPECT_EQ(s().processState, ProcessState::Stopped) << when;
    EXPECT_EQ(s().HeaterState, 0) << when;
    EXPECT_EQ(s().StirrerState, 0) << when;
    EXPECT_EQ(s().PumpState, 0) << when;
    EXPECT_EQ(s().AlarmState, 0) << when;
    EXPECT_FALSE(timers().anyRunning()) << when;
    EXPECT_FALSE(seq().Timer2().enabled()) << when;
    EXPECT_FALSE(s().BrewerCallPending) << when;
  }
};

TEST_F(SafeEndTest, ASensorAlarmUnderTheEndMessageCannotTakeTheBrewUp) {
  f().get<Button>("Button20").click();  // the simulation off: the temperature comes from the file
  int line = 0;
  Timer sensor(fx.scheduler, "sensor", 1000, [&] {
    fx.writeTemperatureFile("01.01.24 10:00:00;" + std::to_string(++line) + ";50.0\r\n");
  });
  sensor.setEnabled(true);
  seconds(2);
  rest(1, 70, "30", kAny);
  start();
  ASSERT_EQ(s().processState, ProcessState::Running);
  fx.scheduler.advance(30 * 60000 - 1000);
  sensor.setEnabled(false);  // the feed stops a second before the end
  fx.notice.answer(0, [&] { seconds(150); });
  seconds(5);
  ASSERT_TRUE(endMessageShown());
  expectNothingLeft("after the end message");
  EXPECT_EQ(windowsSaying("Seit min. 1 Minute"), 0) << "no sensor alarm for a brew that has ended";
  EXPECT_EQ(secondsOn(&SharedState::HeaterState, 600), 0);
  expectNothingLeft("ten minutes later");
}

TEST_F(SafeEndTest, AForwardJumpOnTheLastRestCallsTheBrewerFirstAndEndsTheBrewAfterOk) {
  rest(1, 60, "30", kAny, true);
  stirringRest(1);
  start();
  minutes(1);
  press("BitBtn5");
  EXPECT_EQ(s().processState, ProcessState::Running) << "the call of the rest comes first";
  seconds(5);
  ASSERT_TRUE(endMessageShown());
  EXPECT_EQ(windowsSaying("Rast wurde beendet!"), 1);
  EXPECT_EQ(fx.notice.shown().back().message, kEndMessage) << "the end message after the call";
  expectNothingLeft("after the end");
  EXPECT_EQ(secondsOn(&SharedState::StirrerState, 2 * 3600), 0) << "the stirrer keeps no rhythm after the brew";
  EXPECT_EQ(windowsSaying("Rast wurde beendet!"), 1);
}

TEST_F(SafeEndTest, TheStirrerKeptOnForAHeaterTakenByHandGoesOffWithTheBrew) {
  f().get<CheckBox>("CheckBox43").setChecked(true);  // "Rührwerk durchgehend AN in Heizphasen"
  rest(1, 60, "2", kAny);
  stirringRest(1);
  setTemp(50);
  settle();
  start();
  seconds(3);
  press("Button13");  // the heater to manual control
  press("Button9");   // and on by hand
  ASSERT_NE(s().HeaterState, 0);
  minutes(3);
  ASSERT_TRUE(endMessageShown());
  expectNothingLeft("after the schedule ended");
}

TEST_F(SafeEndTest, AForwardJumpInTheLastTimedRestGoesOnToTheHoldPointAfterIt) {
  rest(1, 60, "30", kAny);
  rest(2, 78, "0", kAbove);  // "Abmaischen": a hold point
  setTemp(60);
  settle();
  start();
  minutes(2);
  press("BitBtn5");
  seconds(3);
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().CurrentRest, 2);
  EXPECT_EQ(s().TargetTemp, 78);
  EXPECT_FALSE(endMessageShown());
  setTemp(78);
  seconds(5);
  EXPECT_TRUE(endMessageShown()) << "the hold point reached ends the brew";
  expectNothingLeft("after the hold point");
}

TEST_F(SafeEndTest, AHeaterAlarmUnderABrewerCallLeavesTheCallCallingAndComesOnce) {
  rest(1, 70, "1", kAny, true);
  rest(2, 70, "30", kAny);
  setTemp(60);
  settle();
  std::string alarmUnderCall;
  fx.notice.answer(0, [&] {
    setTemp(57);  // the heater heats and the mash cools: a failed heater
    seconds(5);
    for (int i = 0; i < 10; ++i) {
      alarmUnderCall += s().AlarmState != 0 ? '#' : '.';
      seconds(1);
    }
  });
  start();
  minutes(2);
  ASSERT_EQ(windowsSaying("Heizung scheint ausgefallen"), 1);
  EXPECT_NE(alarmUnderCall.find('#'), std::string::npos) << "the call still calls: " << alarmUnderCall;
  minutes(3);
  EXPECT_EQ(windowsSaying("Rast wurde beendet!"), 1) << "the rest that has ended does not run again";
  EXPECT_EQ(s().CurrentRest, 2);
}

TEST_F(SafeEndTest, ACoolerRetiredToAPumpMidBrewIsOffAfterStop) {
  startCooling();
  ASSERT_NE(s().PumpState, 0) << "the cooler cools";
  choose("ComboBox28", "Heizung, Rührwerk, Pumpe, Alarm");
  EXPECT_EQ(s().PumpState, 0) << "the cooling lets go of the relay at once";
  press("BitBtn3");
  expectNothingLeft("after stop");
}

TEST_F(SafeEndTest, ACoolerRetiredDuringAPauseDoesNotCoolAgainAtTheResume) {
  startCooling();
  ASSERT_NE(s().PumpState, 0) << "the cooler cools";
  press("BitBtn2");
  choose("ComboBox28", "Heizung, Rührwerk, Pumpe, Alarm");
  press("BitBtn1");
  EXPECT_EQ(secondsOn(&SharedState::PumpState, 60), 0) << "the pump is the brewer's, not the cooling's";
}

TEST_F(SafeEndTest, AStartSettingsAlarmLineTakesEffectAndAnUnknownOneGivesPulsing) {
  const auto path = fx.dir / "Setup/settings.txt";
  std::filesystem::create_directories(path.parent_path());
  StartSettings& settings = fx.program->mashSchedule().startSettings;
  AlarmControl& alarm = fx.program->alarm();
  struct Case {
    const char* line;
    const char* mode;
    std::uint32_t einMs;
  };
  for (const Case& c : {Case{"Alarm still", "Alarm still", 9999999}, Case{"Alarm aktiv", "Alarm aktiv", 1},
                        Case{"", "Alarm pulsen", 4000}, Case{"Alarm laut", "Alarm pulsen", 4000}}) {
    alarm.setMode("Alarm pulsen");
    ASSERT_TRUE(settings.SaveStartSettings(path));
    auto lines = text::splitLines(text::fromWindows1252(fx.dir.read("Setup/settings.txt")));
    lines.at(130) = c.line;
    fx.dir.write("Setup/settings.txt", text::toWindows1252(text::joinCrLf(lines)));
    ASSERT_FALSE(settings.LoadStartSettings(path).has_value()) << c.line;
    EXPECT_EQ(alarm.mode(), c.mode) << c.line;
    EXPECT_EQ(alarm.TimerAEin().interval(), c.einMs) << c.line;
  }
  // A brewer call under the unknown mode ends with its "OK".
  rest(1, 60, "1", kAny, true);
  start();
  minutes(2);
  EXPECT_EQ(windowsSaying("Rast wurde beendet!"), 1);
  EXPECT_FALSE(s().BrewerCallPending);
  EXPECT_EQ(alarm.mode(), "Alarm pulsen");
}

TEST_F(SafeEndTest, AConfirmedCloseEndsTheBrewAndNothingSwitchesOnAfterIt) {
  fx.switchRelaysThroughLpt();
  rest(1, 70, "30", kAny);
  stirringRest(1);
  setTemp(50);
  settle();
  start();
  seconds(10);
  ASSERT_NE(s().HeaterState, 0) << "full heating";
  ASSERT_TRUE(fx.program->FormCloseQuery());
  const std::size_t writesAtClose = fx.lptWrites().size();
  ASSERT_GT(writesAtClose, 0u);
  EXPECT_EQ(fx.lptWrites().back().value, 0);
  // The event loop runs on while pending relay output goes out, and the
  // brewer may still click.
  press("Button9");
  press("Button8");
  press("BitBtn1");
  seconds(5);
  expectNothingLeft("after the close");
  for (std::size_t i = writesAtClose; i < fx.lptWrites().size(); ++i) {
    EXPECT_EQ(fx.lptWrites()[i].value, 0) << "write " << i << " after the close";
  }
}

}  // namespace
}  // namespace treberon
