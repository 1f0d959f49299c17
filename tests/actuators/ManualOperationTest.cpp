/*
 * Puts the manual panel through brews in virtual time and checks who may switch a load, the brewer
 * or the automatic control. The tests press a load's toggle and switch, advance the clock, and
 * compare its state in SharedState, the captions and pictures on the form and the last byte
 * written to the LPT port. During a brew a toggle has to take a load over before its switch is
 * free, except for a pump. Giving a load back switches it off first, and a control tick may then
 * switch it on again. The end of a brew undoes what was taken over by hand, but leaves a running
 * pump on.
 */
#include "ManualFixture.h"

namespace treberon {
namespace {

// A row gathers the controls, texts and pictures that belong to one load, so that a test can loop
// over the loads instead of repeating its checks four times.
struct LoadRow {
  const char* manualSwitch;
  const char* toggle;
  const char* onCaption;
  const char* offCaption;
  // A pointer to member, read as `s().*l.state`, since the table is built once but each test has
  // its own SharedState.
  int SharedState::*state;
  const char* image;
  const char* onPicture;
  const char* offPicture;
  // A mask and not a bit index: 4 means that bit 2 is set. It can therefore be compared with the
  // whole port byte.
  int lptBit;
};

// The masks fit the default relay lists, and the third row names the fourth load as a cooler.
// Tests that select the pump role have to spell out their own captions.
const LoadRow kLoads[] = {
    {"Button9", "Button13", "Heizung Ein", "Heizung Aus", &SharedState::HeaterState, "Image2",
     "Graphics/Feuer-ein.bmp", "Graphics/Feuer-aus.bmp", 1},
    {"Button8", "Button14", "Rührwerk Ein", "Rührwerk Aus", &SharedState::StirrerState, "Image3",
     "Graphics/Ruehrwerk-ein.bmp", "Graphics/Ruehrwerk-aus.bmp", 2},
    {"Button10", "Button15", "Kühlung Ein", "Kühlung Aus", &SharedState::PumpState, "Image4",
     "Graphics/Kühlung-ein.bmp", "Graphics/Kühlung-aus.bmp", 4},
    {"Button11", "Button16", "Alarm Ein", "Alarm Aus", &SharedState::AlarmState, "Image6",
     "Graphics/Alarm-ein.bmp", "Graphics/Alarm-aus.bmp", 8},
};

// With no brew running the switches work directly, so there is nothing to take over and the
// toggles are locked.
TEST_F(ManualTest, AtStartupEveryLoadIsOffAndEveryToggleOffersManualControlLocked) {
  for (const LoadRow& l : kLoads) {
    SCOPED_TRACE(l.manualSwitch);
    EXPECT_EQ(caption(l.manualSwitch), l.onCaption);
    EXPECT_TRUE(enabled(l.manualSwitch));
    EXPECT_EQ(caption(l.toggle), "Manuell");
    EXPECT_FALSE(enabled(l.toggle));
    EXPECT_EQ(s().*l.state, 0);
    EXPECT_EQ(picture(l.image), l.offPicture);
  }
  EXPECT_EQ(f().get<Image>("Image2").hint(),
            "Heizungs-Anzeige:\r\nGrün: Heizung ist eingeschaltet\r\nOrange: Heizung ist ausgeschaltet");
  EXPECT_EQ(f().get<Image>("Image6").hint(),
            "Alarm-Anzeige:\r\nGrün: Alarm ist eingeschaltet\r\nOrange: Alarm ist ausgeschaltet");
}

// No toggle is pressed here: the switches are free without one as long as no brew runs.
TEST_F(ManualTest, WithoutABrewEachSwitchSwitchesItsLoadOnAndOffAtOnce) {
  manualView();
  for (const LoadRow& l : kLoads) {
    SCOPED_TRACE(l.manualSwitch);
    press(l.manualSwitch);
    EXPECT_EQ(caption(l.manualSwitch), l.offCaption);
    EXPECT_NE(s().*l.state, 0);
    EXPECT_EQ(picture(l.image), l.onPicture);
    // The whole byte is compared, not one masked bit, so a second relay left on would fail too.
    // This relies on each pass ending with its load switched off again.
    EXPECT_EQ(lpt(), l.lptBit) << "only this load's relay is on";
    press(l.manualSwitch);
    EXPECT_EQ(caption(l.manualSwitch), l.onCaption);
    EXPECT_EQ(s().*l.state, 0);
    EXPECT_EQ(picture(l.image), l.offPicture);
    EXPECT_EQ(lpt(), 0);
  }
}

// The state is the list's item index plus one: index 4 gives 5 and index 0 gives 1, so 0 is left
// to mean off. With no selection the index is -1, which would add up to 0, and the expected state
// is 1 instead.
TEST_F(ManualTest, TheStateOfALoadSwitchedOnIsItsLptRelayNumber) {
  struct Case { const char* list; int itemIndex; const char* manualSwitch; int SharedState::*state; int expected; };
  const Case cases[] = {
      {"ComboBox9", 4, "Button9", &SharedState::HeaterState, 5},
      {"ComboBox10", 0, "Button8", &SharedState::StirrerState, 1},
      {"ComboBox11", 8, "Button10", &SharedState::PumpState, 9},  // "Code"
      {"ComboBox12", 6, "Button11", &SharedState::AlarmState, 7},
      // A list left without a selection must not make "on" read as off.
      {"ComboBox9", -1, "Button9", &SharedState::HeaterState, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.itemIndex));
    f().get<ComboBox>(c.list).setItemIndex(c.itemIndex);
    press(c.manualSwitch);
    EXPECT_EQ(s().*c.state, c.expected);
    // Switching off again matters for the next row, whose first press must be the one that
    // switches on.
    press(c.manualSwitch);
    EXPECT_EQ(s().*c.state, 0);
  }
}

TEST_F(ManualTest, AtTheStartOfABrewTheSwitchesLockButThePumpStaysInTheBrewersHand) {
  struct Case { bool pump; bool fourthFree; };
  // Each pass builds a program of its own, so the pump case does not inherit the running brew of
  // the cooler case and can choose its role before the start.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.pump ? "Pumpe" : "Kühlung");
    fakes::ProgramFixture local;
    local.program->FormCreate();
    Form& form = local.form1();
    form.get<Button>("Button20").click();  // a temperature to brew on
    if (c.pump) form.get<ComboBox>("ComboBox28").select(1);
    form.get<CheckBox>("Rastwahl1").setChecked(true);
    form.get<BitBtn>("BitBtn1").click();
    ASSERT_EQ(local.state().processState, ProcessState::Running);
    EXPECT_FALSE(form.find("Button8")->enabled());
    EXPECT_FALSE(form.find("Button9")->enabled());
    EXPECT_FALSE(form.find("Button11")->enabled());
    EXPECT_EQ(form.find("Button10")->enabled(), c.fourthFree);
    EXPECT_EQ(form.find("Button10")->caption(), c.pump ? "Pumpe Ein" : "Kühlung Ein");
  }
}

TEST_F(ManualTest, TakenOverDuringABrewTheHeaterGoesOffAtOnceAndStaysOffBelowTheTarget) {
  rest(1, 70, "60", kAny);
  setTemp(50);
  settle();
  start();
  seconds(2);
  ASSERT_NE(s().HeaterState, 0) << "the automatic control heats";
  manualView();
  press("Button13");
  EXPECT_EQ(caption("Button13"), "Auto");
  EXPECT_TRUE(enabled("Button9"));
  EXPECT_EQ(caption("Button9"), "Heizung Ein");
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_FALSE(heaterRelayOn());
  EXPECT_EQ(picture("Image2"), "Graphics/Feuer-aus.bmp");
  // Long enough for many control ticks, any of which would heat at 50 °C with a target of 70 if
  // the heater were still automatic.
  minutes(5);
  EXPECT_EQ(s().HeaterState, 0) << "20 K below the target, and still off";
  EXPECT_FALSE(heaterRelayOn());

  // The opposite direction: at 75 °C the automatic control would keep the heater off, so a heater
  // that is on here obeys the switch.
  press("Button9");
  setTemp(75);
  minutes(2);
  EXPECT_NE(s().HeaterState, 0) << "above the target, switched by hand only";
  EXPECT_TRUE(heaterRelayOn());
  press("Button9");
  EXPECT_EQ(s().HeaterState, 0);
}

TEST_F(ManualTest, BackToAutomaticTheHeaterGoesOffAndTheControlTickDecidesAtOnce) {
  struct Case { double tempC; bool heats; };
  for (const Case c : {Case{50, true}, Case{75, false}}) {
    SCOPED_TRACE(c.tempC);
    // Ends the brew left over from the previous pass, so that start() begins a new one with this
    // row's temperature. In the first pass no brew is running yet.
    fx.program->sequencer().StopBrew();
    rest(1, 70, "60", kAny);
    setTemp(c.tempC);
    settle();
    start();
    seconds(2);
    manualView();
    press("Button13");
    press("Button9");
    seconds(3);
    ASSERT_NE(s().HeaterState, 0) << "on by hand";
    // The number of writes so far is also the index of the first byte written after the next
    // press, which is how the order of switching is checked below.
    const std::size_t writesBefore = fx.lptWrites().size();
    press("Button13");
    EXPECT_EQ(caption("Button13"), "Manuell");
    EXPECT_FALSE(enabled("Button9"));
    EXPECT_EQ(caption("Button9"), "Heizung Ein");
    // The clock has not moved since the press, so the decision must have been made while the click
    // was handled.
    EXPECT_EQ(s().HeaterState != 0, c.heats) << "without waiting for the next tick";
    // Must stop the test on failure, because the next line would otherwise index past the end of
    // the writes.
    ASSERT_GT(fx.lptWrites().size(), writesBefore);
    // Holds for both rows: at 50 °C the heater ends up on, yet the first byte after the press must
    // have bit 0 clear.
    EXPECT_EQ(fx.lptWrites()[writesBefore].value & 1, 0) << "switched off first";
    seconds(10);
    EXPECT_EQ(s().HeaterState != 0, c.heats);
  }
}

TEST_F(ManualTest, BackToAutomaticInAPausedBrewTheHeaterStaysOffUntilTheResume) {
  rest(1, 70, "60", kAny);
  setTemp(50);
  settle();
  start();
  seconds(2);
  press("BitBtn2");
  ASSERT_EQ(s().processState, ProcessState::Paused);
  manualView();
  EXPECT_TRUE(enabled("Button13")) << "the toggles work while a brew is paused";
  // The first press takes the heater over and the second gives it back. The return makes the
  // control decide at once, and at 50 °C it would heat if it ignored the pause.
  press("Button13");
  press("Button13");
  EXPECT_EQ(s().HeaterState, 0) << "a paused brew does not heat";
  minutes(3);
  EXPECT_EQ(s().HeaterState, 0);
  automaticView();
  press("BitBtn1");
  seconds(2);
  EXPECT_NE(s().HeaterState, 0) << "heating again after the resume";
}

TEST_F(ManualTest, BackToAutomaticTheStirrerStartsItsRhythmAtOnce) {
  rest(1, 20, "60", kAny);
  f().get<CheckBox>("RuehrwerkWahl1").setChecked(true);
  start();
  seconds(3);
  ASSERT_NE(s().StirrerState, 0);
  manualView();
  press("Button14");
  EXPECT_EQ(s().StirrerState, 0);
  // Several minutes at a standstill show that no phase change of the rhythm reaches a stirrer held
  // by hand.
  minutes(3);
  EXPECT_EQ(s().StirrerState, 0) << "the rhythm does not touch it";
  press("Button14");
  EXPECT_NE(s().StirrerState, 0) << "switched off, and the stirrer tick starts the on-phase";
}

// As a cooler the fourth load belongs to the automatic control, so 10 K above the target it comes
// on again when given back. As a pump it has no automatic control to restart it and stays off.
TEST_F(ManualTest, BackToAutomaticTheFourthLoadRunsACoolingTickOnlyAsACooler) {
  struct Case { bool pump; bool onAfterReturn; };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.pump ? "Pumpe" : "Kühlung");
    fakes::ProgramFixture local;
    local.program->FormCreate();
    Form& form = local.form1();
    form.get<Button>("Button20").click();
    // The slider counts tenths of a degree down from 1000, so position 400 stands for 60 °C.
    form.get<TrackBar>("TrackBar1").setPosition(1000 - 600);  // 60 °C
    if (c.pump) form.get<ComboBox>("ComboBox28").select(1);
    form.get<CheckBox>("Rastwahl1").setChecked(true);
    form.get<Edit>("Solltempwahl1").setText("50");
    form.find("RastTypBtn1")->setCaption(kBelow);
    local.scheduler.advance(1000);
    form.get<BitBtn>("BitBtn1").click();
    local.scheduler.advance(3000);
    form.get<BitBtn>("BitBtn10").click();
    form.get<Button>("Button15").click();  // to manual
    form.get<Button>("Button10").click();  // on by hand
    ASSERT_NE(local.state().PumpState, 0);
    form.get<Button>("Button15").click();  // back
    EXPECT_EQ(local.state().PumpState != 0, c.onAfterReturn) << "10 K above the target";
    // A minute later the outcome must be the same, so the state after the return was not just a
    // passing one.
    local.scheduler.advance(60000);
    EXPECT_EQ(local.state().PumpState != 0, c.onAfterReturn);
    EXPECT_EQ(form.find("Button10")->enabled(), c.pump) << "a pump stays switchable by hand";
  }
}

TEST_F(ManualTest, UnderManualControlTheAutomaticSwitchingLeavesEveryLoadAlone) {
  rest(1, 70, "60", kAny);
  f().get<CheckBox>("RuehrwerkWahl1").setChecked(true);
  setTemp(50);
  settle();
  start();
  manualView();
  for (const char* toggle : {"Button13", "Button14", "Button15", "Button16"}) press(toggle);
  minutes(10);
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_EQ(s().StirrerState, 0);
  EXPECT_EQ(s().PumpState, 0);
  EXPECT_EQ(s().AlarmState, 0);
  // lpt() gives -1 while nothing has been written, so 0 also proves that a byte was written and
  // that it cleared the relays.
  EXPECT_EQ(lpt(), 0);
}

TEST_F(ManualTest, TheAutomaticViewReturnsEveryLoadToAutomaticControlWhileRunning) {
  rest(1, 70, "60", kAny);
  f().get<CheckBox>("RuehrwerkWahl1").setChecked(true);
  setTemp(50);
  settle();
  start();
  seconds(3);
  manualView();
  for (const char* toggle : {"Button13", "Button14", "Button15", "Button16"}) press(toggle);
  // The alarm is switched on by hand to show that the return switches a load off: unlike the
  // heater and the stirrer, it has no reason to come on again here.
  press("Button11");
  ASSERT_NE(s().AlarmState, 0) << "alarm on by hand";
  automaticView();
  for (const LoadRow& l : kLoads) {
    SCOPED_TRACE(l.toggle);
    EXPECT_EQ(caption(l.toggle), "Manuell");
    EXPECT_FALSE(enabled(l.manualSwitch));
  }
  EXPECT_EQ(s().AlarmState, 0) << "switched off on its return";
  EXPECT_NE(s().HeaterState, 0) << "the heater tick switched it on again";
  EXPECT_NE(s().StirrerState, 0) << "the stirrer tick too";
}

// While a brew is paused, changing the view must not give loads back. Two loads are taken over and
// one of them is switched on; the untouched Button15 shows that the view does not take over loads
// either.
TEST_F(ManualTest, TheAutomaticViewLeavesTheTogglesOfAPausedBrewAsTheyAre) {
  rest(1, 70, "60", kAny);
  start();
  seconds(2);
  press("BitBtn2");
  manualView();
  press("Button13");
  press("Button9");
  press("Button14");
  automaticView();
  EXPECT_EQ(caption("Button13"), "Auto");
  EXPECT_EQ(caption("Button14"), "Auto");
  EXPECT_EQ(caption("Button15"), "Manuell");
  EXPECT_NE(s().HeaterState, 0) << "still on by hand";
}

TEST_F(ManualTest, AtTheEndOfABrewNothingTakenByHandStaysOnOrOutOfAutomaticControl) {
  rest(1, 70, "60", kAny);
  setTemp(50);
  settle();
  start();
  seconds(2);
  manualView();
  // The toggles come first, because the switches are locked during a brew until their load is
  // under manual control.
  for (const char* toggle : {"Button13", "Button14", "Button15", "Button16"}) press(toggle);
  for (const char* manualSwitch : {"Button9", "Button8", "Button10", "Button11"}) press(manualSwitch);
  // The four masks together: 1 + 2 + 4 + 8.
  ASSERT_EQ(lpt(), 15);
  // Starts at -1 so that the check for 0 below fails if the message never runs its callback.
  int lptWhileMessage = -1;
  SharedState atMessage;
  // The callback takes its snapshot while the message is showing. Checks made after the click
  // could not tell whether the relays went off before the message or after it.
  fx.notice.answer(0, [&] {
    lptWhileMessage = lpt();
    atMessage = s();
  });
  f().get<BitBtn>("BitBtn3").click();  // hidden in this view; Stop stands for any end of the brew
  ASSERT_TRUE(endMessageShown());
  EXPECT_EQ(lptWhileMessage, 0) << "every relay is off when the end message shows";
  EXPECT_EQ(atMessage.HeaterState, 0);
  EXPECT_EQ(atMessage.StirrerState, 0);
  EXPECT_EQ(atMessage.PumpState, 0);
  EXPECT_EQ(atMessage.AlarmState, 0);
  for (const LoadRow& l : kLoads) {
    SCOPED_TRACE(l.toggle);
    EXPECT_EQ(caption(l.toggle), "Manuell");
    EXPECT_EQ(caption(l.manualSwitch), l.onCaption);
    EXPECT_TRUE(enabled(l.manualSwitch));
    EXPECT_EQ(picture(l.image), l.offPicture);
  }
  // A load left under manual control would show up here, since the heater would then stay off at
  // 50 °C.
  start();
  seconds(2);
  EXPECT_NE(s().HeaterState, 0) << "the next brew heats automatically";
}

TEST_F(ManualTest, APumpRunningAtTheEndOfABrewKeepsRunningAndItsSwitchSaysSo) {
  pumpRole();
  rest(1, 20, "60", kAny);
  start();
  // No toggle is needed: a pump's switch stays free during a brew.
  press("Button10");
  ASSERT_NE(s().PumpState, 0);
  seq().StopBrew();
  EXPECT_NE(s().PumpState, 0);
  EXPECT_EQ(caption("Button10"), "Pumpe Aus");
  // One press is enough to switch the pump off, so the switch still knew that it was running.
  press("Button10");
  EXPECT_EQ(s().PumpState, 0);
  EXPECT_EQ(caption("Button10"), "Pumpe Ein");
}

}  // namespace
}  // namespace treberon
