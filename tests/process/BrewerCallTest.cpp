/*
 * Runs a brew in virtual time up to the brewer call at the end of its first rest and checks the
 * call window, alarm, heater and stirrer. The answers are queued before the start, and each window
 * takes the next one: its number is the button pressed, and its callback runs while the window
 * stands open. Values seen under the window are therefore captured in the callback and compared
 * after minutes(3) has returned. A button other than OK brings the window up again, so a queue has
 * to end with OK.
 */
#include "BrewFixture.h"

namespace treberon {
namespace {

class BrewerCallTest : public BrewTest {
 protected:
  // A rest of two minutes with a brewer call and a message text.
  void callingRest(const std::string& text, bool stirrer = false) {
    // Two minutes at any temperature end well within the three minutes the tests run; the long
    // second rest has no call, so the windows come from rest 1 alone.
    rest(1, 20, "2", kAny, true);
    f().get<Edit>("RastMeldeWahl1").setText(text);
    f().get<CheckBox>("RuehrwerkWahl1").setChecked(stirrer);
    rest(2, 20, "30", kAny);
  }
  // Samples the alarm load every 100 ms for the given time, between the
  // switching moments.
  std::string alarmPattern(int ms) {
    std::string pattern;
    // The 50 ms offset puts the samples at 50, 150, 250 ms and so on, away from switching at whole
    // seconds; ten characters make one second.
    fx.scheduler.advance(50);
    for (int t = 0; t < ms; t += 100) {
      pattern += s().AlarmState != 0 ? '#' : '.';
      fx.scheduler.advance(100);
    }
    return pattern;
  }
  const NoticeLayout& window(std::size_t i = 0) { return fx.notice.shown().at(i); }
};

TEST_F(BrewerCallTest, TheWindowShowsTheRestsText) {
  callingRest("Jodprobe machen");
  start();
  minutes(3);
  ASSERT_FALSE(fx.notice.shown().empty());
  EXPECT_EQ(window().message, "Rast wurde beendet!\r\rJodprobe machen\r\r- OK um Brauvorgang fortzusetzen.");
  EXPECT_EQ(window().width, 417);
  EXPECT_EQ(window().buttons,
            (std::vector<std::string>{"OK", "Alarm still", "Rührwerk Ein", "Heizung Aus"}));
  EXPECT_EQ(layoutCaptionedNotice(BrewerCall::messageFor(std::string(60, 'x')), {"", "", "", ""}, 0, 0, 1.0).width,
            817);
}

TEST_F(BrewerCallTest, PulsedAlarmWhileTheWindowStandsOpenAndSilenceForThisCallOnly) {
  callingRest("");
  f().get<ComboBox>("ComboBox12").setItemIndex(3);  // the alarm on relay 4
  std::string pulsed;
  std::string silenced;
  fx.notice.answer(-1, [&] { pulsed = alarmPattern(10000); });        // closed: comes again
  fx.notice.answer(1, [&] {});                                         // "Alarm still"
  fx.notice.answer(0, [&] { silenced = alarmPattern(10000); });      // then OK
  start();
  minutes(3);
  // On for 1 s, off for 4 s.
  EXPECT_EQ(pulsed.substr(0, 50), std::string(10, '#') + std::string(40, '.'));
  // The pulse repeats every five seconds, so sample 50, taken at 5.05 s, starts the next second of
  // alarm.
  EXPECT_EQ(pulsed.substr(50, 10), std::string(10, '#'));
  EXPECT_EQ(silenced.find('#'), std::string::npos);
  EXPECT_EQ(f().get<Button>("Button1").caption(), "Alarm pulsen") << "back to the mode before the call";
  EXPECT_EQ(s().AlarmState, 0);
  EXPECT_FALSE(fx.sound.playing);
  EXPECT_GT(fx.sound.starts, 0);
  EXPECT_NE(fx.sound.lastFile.find("Sound/alarm.wav"), std::string::npos);
  EXPECT_FALSE(s().BrewerCallPending);
}

TEST_F(BrewerCallTest, TheHeaterButtonForcesTheHeaterForThisCallOnly) {
  callingRest("");
  // Starts at -1, a value the check refuses, so the test also fails if the second window never
  // opens.
  int overrideUnderWindow = -1;
  fx.notice.answer(3, [] {});  // "Heizung Aus"
  fx.notice.answer(0, [&] { overrideUnderWindow = s().HeaterOverride; });
  start();
  minutes(3);
  EXPECT_EQ(overrideUnderWindow, 1);
  // The caption names what the next press does: with the heater forced off it offers "Heizung
  // Ein".
  EXPECT_EQ(window(1).buttons[3], "Heizung Ein");
  EXPECT_EQ(s().HeaterOverride, 0);
}

TEST_F(BrewerCallTest, TheStirrerButtonCyclesAndTheRhythmReturnsAfterOk) {
  callingRest("");
  int stirrerOn = 0;
  int stirrerOff = 0;
  BrewerCall& call = fx.program->brewerCall();
  // Counters take the place of the stirrer's switching, so each press can be counted without a
  // load.
  call.setLinks({.stirrerOn = [&] { ++stirrerOn; }, .stirrerOff = [&] { ++stirrerOff; }});
  auto& timers = fx.program->controllerTimers();
  bool rhythmUnderWindow = true;
  fx.notice.answer(2, [] {});  // "Rührwerk Ein": on for good
  // The callback runs before this window's answer counts, so it sees the interval timer as the
  // first press left it: stopped.
  fx.notice.answer(2, [&] { rhythmUnderWindow = timers.TimerRSet.enabled(); });  // "Rührwerk Aus"
  fx.notice.answer(0, [] {});
  start();
  minutes(3);
  EXPECT_EQ(stirrerOn, 1);
  EXPECT_EQ(stirrerOff, 1);
  EXPECT_FALSE(rhythmUnderWindow);
  EXPECT_EQ(window(1).buttons[2], "Rührwerk Aus");
  EXPECT_EQ(window(2).buttons[2], "Rührwerk Ein");
  EXPECT_TRUE(timers.TimerRSet.enabled()) << "the interval control takes over again";
}

TEST_F(BrewerCallTest, UnderManualControlTheAlarmLoadStaysAsItIs) {
  // Button16 reads "Auto" while the alarm is under manual control.
  if (Control* toggle = f().find("Button16")) {
    toggle->setCaption("Auto");
  } else {
    GTEST_SKIP() << "the manual toggles are not part of this window";
  }
  callingRest("");
  std::string pattern;
  // Six seconds are longer than one five-second pulse period, so a pulsing alarm would show in the
  // pattern.
  fx.notice.answer(0, [&] { pattern = alarmPattern(6000); });
  start();
  minutes(3);
  EXPECT_EQ(pattern.find('#'), std::string::npos);
  EXPECT_EQ(fx.sound.starts, 0);
  EXPECT_EQ(fx.notice.shown().size(), 1u) << "the call window still shows";
}

TEST_F(BrewerCallTest, AlarmModeButtonCyclesWithItsIntervals) {
  auto& alarm = fx.program->alarm();
  // The numbers are waits before switching, not lengths of the state: on is the time until the
  // alarm goes on, off the time until it goes off. Pulsing with 4000 and 1000 thus gives 4 s of
  // silence and 1 s of alarm, and 9999999 ms puts a switch off for almost three hours.
  struct Step { const char* mode; std::uint32_t on; std::uint32_t off; };
  const Step steps[] = {{"Alarm still", 9999999, 1}, {"Alarm aktiv", 1, 9999999}, {"Alarm pulsen", 4000, 1000}};
  for (const auto& step : steps) {
    f().get<Button>("Button1").click();
    EXPECT_EQ(alarm.mode(), step.mode);
    EXPECT_EQ(alarm.TimerAEin().interval(), step.on);
    EXPECT_EQ(alarm.TimerAAus().interval(), step.off);
  }
  // An unknown mode is not taken up; the mode reads "Alarm pulsen", where the third click had left
  // it.
  alarm.setMode("Unbekannt");
  EXPECT_EQ(alarm.mode(), "Alarm pulsen");
}

}  // namespace
}  // namespace treberon
