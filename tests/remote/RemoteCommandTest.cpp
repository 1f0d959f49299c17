// Commands from afar on the whole program in virtual time: they take the
// path of the program's own buttons and windows.
#include "../process/BrewFixture.h"
#include "remote/BrewStatus.h"

namespace treberon::remote {
namespace {

// Short names for the two remote ends, the command runner and the status source, on the program of
// the base fixture. A test sets up rests, starts, and lets virtual time pass with seconds() or
// minutes(). Commands meant for an open window are run inside the callback of the fake notice
// window, because the window is open while that callback runs.
class RemoteCommandTest : public BrewTest {
 protected:
  RemoteCommandResult run(RemoteCommand c) { return fx.program->remoteCommands().run(c); }
  BrewStatus status() { return fx.program->brewStatus().current(); }
  // A rest of two minutes that ends with a brewer call, then a long one.
  void callingRest() {
    rest(1, 20, "2", kAny, true);
    f().get<Edit>("RastMeldeWahl1").setText("Jodprobe machen");
    rest(2, 20, "30", kAny);
  }
};

TEST_F(RemoteCommandTest, AcknowledgeClosesTheOpenBrewerCallAsItsOkButton) {
  callingRest();
  std::optional<std::string> callSeen;
  RemoteCommandResult result;
  int windowsBefore = 0;
  int windows = 0;
  fx.notice.setResponder([&](const NoticeLayout&) {
    // Closed without a button the call would come again; a third time ends
    // the test's wait with OK, so that a press that did nothing fails.
    if (++windows > 2) return fakes::FakeNoticeWindow::Answer{0, {}};
    // Minus one stands for no button, so the window has to be closed by the acknowledge inside the
    // callback and not by this answer.
    return fakes::FakeNoticeWindow::Answer{-1, [&] {
      // The brewer does not answer at the desk; a minute later the phone does.
      seconds(60);
      callSeen = status().call;
      // Taken just before the command: if the call came again afterwards, the count at the end
      // would differ.
      windowsBefore = static_cast<int>(fx.notice.shown().size());
      result = run(RemoteCommand::Acknowledge);
    }};
  });
  start();
  minutes(3);
  // Without a value, either no window came or it showed no call, and the checks below would mean
  // nothing.
  ASSERT_TRUE(callSeen.has_value());
  EXPECT_NE(callSeen->find("Jodprobe machen"), std::string::npos);
  EXPECT_TRUE(result.done) << result.message;
  EXPECT_FALSE(s().BrewerCallPending) << "the call is over";
  EXPECT_EQ(fx.notice.shown().size(), static_cast<std::size_t>(windowsBefore)) << "the window did not come again";
  EXPECT_EQ(windows, 1);
  EXPECT_FALSE(status().call.has_value());
  EXPECT_EQ(s().processState, ProcessState::Running);
  EXPECT_EQ(s().AlarmState, 0) << "the alarm is off as after OK";
}

TEST_F(RemoteCommandTest, AcknowledgeClosesASupervisionAlarmAsItsOkButton) {
  // The heater heats fully towards 90 °C; the temperature falls by more than
  // 2 K: "Heizung scheint ausgefallen zu sein!".
  rest(1, 90, "60", kAny);
  setTemp(60);
  settle();
  start();
  seconds(3);
  // The fall is measured from here: 61.9 lies 2.1 K below 64, just past the 2 K, although it is
  // still above the 60 of the start.
  setTemp(64);
  seconds(2);
  RemoteCommandResult result;
  std::optional<std::string> callSeen;
  // Starts as Stopped, so that the Paused checked below must have been read while the window was
  // open.
  ProcessState underWindow = ProcessState::Stopped;
  // Unanswered at the desk, the window would be closed with "Abbrechen".
  fx.notice.answer(1, [&] {
    seconds(30);
    callSeen = status().call;
    underWindow = s().processState;
    result = run(RemoteCommand::Acknowledge);
  });
  setTemp(61.9);
  seconds(2);
  ASSERT_TRUE(callSeen.has_value());
  EXPECT_EQ(*callSeen, "Heizung scheint ausgefallen zu sein!");
  EXPECT_EQ(underWindow, ProcessState::Paused);
  EXPECT_TRUE(result.done) << result.message;
  EXPECT_TRUE(f().get<CheckBox>("CheckBox41").checked()) << "OK, not Abbrechen: the supervision stays on";
  EXPECT_EQ(s().processState, ProcessState::Running) << "resumed as after OK";
  EXPECT_FALSE(status().call.has_value());
}

TEST_F(RemoteCommandTest, NothingOpenNothingToAcknowledge) {
  rest(1, 20, "30", kAny);
  start();
  seconds(5);
  // Compared again after the command, to show that the refusal comes back as a result and not as a
  // window.
  const auto shown = fx.notice.shown().size();
  const auto result = run(RemoteCommand::Acknowledge);
  EXPECT_FALSE(result.done);
  EXPECT_EQ(result.message, "Es ist kein Brauerruf und kein Alarm offen.");
  EXPECT_EQ(fx.notice.presses(), 0) << "no button was pressed";
  EXPECT_EQ(fx.notice.shown().size(), shown);
  EXPECT_EQ(s().processState, ProcessState::Running);
}

TEST_F(RemoteCommandTest, PauseResumeStopAreTheButtonsInTheirCurrentState) {
  struct Step {
    RemoteCommand command;
    bool done;
    ProcessState after;
  };
  const Step steps[] = {
      {RemoteCommand::Pause, false, ProcessState::Stopped},   // nothing runs
      {RemoteCommand::Resume, false, ProcessState::Stopped},  // never a start from afar
      {RemoteCommand::Stop, false, ProcessState::Stopped},
  };
  rest(1, 20, "30", kAny);
  for (const Step& step : steps) {
    const auto r = run(step.command);
    EXPECT_EQ(r.done, step.done) << commandWord(step.command) << ": " << r.message;
    EXPECT_EQ(s().processState, step.after) << commandWord(step.command);
  }
  start();
  seconds(5);
  // The rows build on each other, each starting in the state the one before left. A second Pause
  // is refused and does not resume, and Resume after Stop does not begin a new brew.
  const Step running[] = {
      {RemoteCommand::Resume, false, ProcessState::Running},
      {RemoteCommand::Pause, true, ProcessState::Paused},
      {RemoteCommand::Pause, false, ProcessState::Paused},
      {RemoteCommand::Resume, true, ProcessState::Running},
      {RemoteCommand::Stop, true, ProcessState::Stopped},
      {RemoteCommand::Resume, false, ProcessState::Stopped},
  };
  for (const Step& step : running) {
    const auto r = run(step.command);
    EXPECT_EQ(r.done, step.done) << commandWord(step.command) << ": " << r.message;
    EXPECT_EQ(s().processState, step.after) << commandWord(step.command);
    // Lets the program's timers run on, so that a state that does not last would show in the next
    // row.
    seconds(2);
  }
  EXPECT_TRUE(endMessageShown()) << "the stop ends the brew as the button does";
  EXPECT_EQ(s().HeaterState, 0);
}

TEST_F(RemoteCommandTest, APauseFromAfarSwitchesTheHeaterOffAsTheButton) {
  rest(1, 60, "30", kAny);
  setTemp(20);
  start();
  seconds(10);
  // Without heating before the pause, the 0 below would prove nothing.
  ASSERT_NE(s().HeaterState, 0) << "heating to 60 °C";
  ASSERT_TRUE(run(RemoteCommand::Pause).done);
  seconds(5);
  EXPECT_EQ(s().HeaterState, 0);
  EXPECT_FALSE(fx.program->controllerTimers().TimerHSet.enabled());
}

TEST_F(RemoteCommandTest, ButtonsWaitWhileAWindowOfTheProgramIsOpen) {
  callingRest();
  RemoteCommandResult pause;
  RemoteCommandResult stop;
  // Both commands run while the window of the call is open. The answer 0 then closes it with OK,
  // and the brew goes on.
  fx.notice.answer(0, [&] {
    pause = run(RemoteCommand::Pause);
    stop = run(RemoteCommand::Stop);
  });
  start();
  minutes(3);
  EXPECT_FALSE(pause.done);
  EXPECT_FALSE(stop.done);
  EXPECT_NE(stop.message.find("Fenster"), std::string::npos) << stop.message;
  EXPECT_EQ(s().processState, ProcessState::Running);
}

TEST_F(RemoteCommandTest, AcknowledgeWaitsWhileAnotherWindowStandsOverTheCall) {
  callingRest();
  RemoteCommandResult result;
  bool inner = false;
  // Two answers are queued. The first belongs to the call and opens a second window from within;
  // the next one belongs to that second window, so the command runs with both open.
  fx.notice.answer(0, [&] {
    // A notice of the program opens over the call.
    fx.program->notice().information("Etwas anderes", 10, 10);
  });
  fx.notice.answer(0, [&] {
    inner = true;
    result = run(RemoteCommand::Acknowledge);
  });
  start();
  minutes(3);
  // Shows that the second window came up and that the command was run in it.
  ASSERT_TRUE(inner);
  EXPECT_FALSE(result.done);
  // The two queued answers do not count as presses; a press would have come from the command.
  EXPECT_EQ(fx.notice.presses(), 0);
}

TEST_F(RemoteCommandTest, TheStatusFollowsTheBrew) {
  rest(1, 20, "30", kAny);
  // Rest 2 is not set, so the number of rests must be 2 and not the highest rest number, 3.
  rest(3, 20, "10", kAny);
  setTemp(21.25);
  settle();
  auto st = status();
  EXPECT_EQ(st.state, BrewState::Stopped);
  ASSERT_TRUE(st.temperature.has_value());
  EXPECT_DOUBLE_EQ(*st.temperature, 21.2) << "as the display shows it";
  EXPECT_EQ(st.rests, 2);
  EXPECT_EQ(st.rest, 0);
  EXPECT_TRUE(st.endTime.empty());
  start();
  seconds(3);
  st = status();
  EXPECT_EQ(st.state, BrewState::Running);
  EXPECT_EQ(st.rest, 1);
  // Still the full 1800 seconds shortly after the start; twenty minutes later it is 600.
  EXPECT_EQ(st.remainingS, 30 * 60);
  EXPECT_FALSE(st.endTime.empty());
  EXPECT_EQ(st.target, 20);
  EXPECT_FALSE(st.updated.empty());
  EXPECT_EQ(st.progress, 0);
  minutes(20);
  st = status();
  // 20 of 40 minutes of rests: the whole brew's progress, not the rest's.
  EXPECT_GE(st.progress, 45);
  // 20 of 40 minutes is 50, with five either way. Measured on the first rest alone it would be 67.
  EXPECT_LE(st.progress, 55);
  EXPECT_EQ(st.remainingS, 10 * 60);
}

TEST_F(RemoteCommandTest, ListenersHearOfAChangeWithinHalfASecond) {
  rest(1, 20, "30", kAny);
  std::vector<BrewStatus> heard;
  const int id = fx.program->brewStatus().addListener([&](const BrewStatus& st) { heard.push_back(st); });
  seconds(3);
  // Drops what was heard before the start, so that Running must arrive within the single check
  // interval that follows.
  heard.clear();
  start();
  fx.scheduler.advance(BrewStatusSource::kCheckMs);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().state, BrewState::Running);
  fx.program->brewStatus().removeListener(id);
  EXPECT_FALSE(fx.program->brewStatus().CheckTimer().enabled()) << "no listener, no check";
}

}  // namespace
}  // namespace treberon::remote
