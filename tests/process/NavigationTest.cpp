/*
 * Drives the forward, back and minute buttons of a running brew in virtual time and checks which
 * rest is current and how much of it remains. Each test lays out its rests first and then starts
 * the brew, since the jumps have no effect on a stopped one. Rests with kAny count their time from
 * the start whatever the temperature, which keeps the minute sums exact; the others must first
 * reach their target.
 */
#include "BrewFixture.h"

namespace treberon {
namespace {

class Navigation : public BrewTest {
 protected:
  void forward() { f().get<BitBtn>("BitBtn5").click(); }
  void back() { f().get<BitBtn>("BitBtn4").click(); }
  void oneMore() { f().get<BitBtn>("BitBtn6").click(); }
  void oneLess() { f().get<BitBtn>("BitBtn7").click(); }
};

TEST_F(Navigation, ForwardEndsTheHeatingThenTheRest) {
  // Rest 1 is over after 5 minutes, so at minute 6 rest 2 is heating from 30 towards 70.
  rest(1, 20, "5", kAny);
  rest(2, 70, "10", kAbove, true);
  rest(3, 75, "10");
  setTemp(30);
  start();
  minutes(6);
  ASSERT_EQ(s().CurrentRest, 2);
  EXPECT_FALSE(s().RestReached[2]) << "rest 2 is heating";
  forward();
  EXPECT_TRUE(s().RestReached[2]);
  minutes(2);
  EXPECT_EQ(remaining(2), "8") << "its time runs at once";
  // The second jump uses up the rest, but CurrentRest moves on only once its brewer call is
  // answered.
  forward();
  EXPECT_EQ(remaining(2), "0");
  EXPECT_EQ(gauge(2), 100);
  EXPECT_TRUE(s().BrewerCallPending);
  seconds(2);  // the call is answered by the fake window
  EXPECT_EQ(s().CurrentRest, 3);
  EXPECT_FALSE(s().RestReached[3]) << "rest 3 heats first";
}

TEST_F(Navigation, ForwardOnTheLastRestEndsTheBrew) {
  rest(1, 20, "30", kAny);
  start();
  minutes(3);
  // This rest has no brewer call, so the brew ends within the click, before the clock moves.
  forward();
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_TRUE(endMessageShown());
  EXPECT_EQ(f().get<Edit>("Edit53").text(), "0");
  EXPECT_EQ(f().get<Gauge>("Gauge11").position(), 100);
}

TEST_F(Navigation, BackRestartsTheRestThenThePreviousOne) {
  rest(1, 20, "10", kAny);
  rest(2, 20, "10", kAny);
  rest(3, 20, "10", kAny);
  start();
  // 10 + 10 + 5 minutes: rest 3 is half done.
  minutes(25);
  ASSERT_EQ(s().CurrentRest, 3);
  EXPECT_EQ(gauge(3), 50);
  back();
  EXPECT_EQ(s().CurrentRest, 3);
  EXPECT_EQ(remaining(3), "10");
  EXPECT_EQ(gauge(3), 0);
  // Rest 3 now has no progress, so this press goes to the rest before it.
  back();
  EXPECT_EQ(s().CurrentRest, 2);
  EXPECT_EQ(remaining(2), "10");
  EXPECT_EQ(remaining(3), "10") << "rest 3 runs again after it";
  // Rest 2 takes 10 of these minutes and rest 3 is 5 minutes in.
  minutes(15);
  EXPECT_EQ(s().CurrentRest, 3);
}

TEST_F(Navigation, BackWhileTheFirstRestHeatsChangesNothing) {
  rest(1, 70, "10");
  setTemp(30);
  start();
  seconds(20);
  back();
  EXPECT_EQ(s().CurrentRest, 1);
  EXPECT_EQ(remaining(1), "10");
  EXPECT_FALSE(s().RestReached[1]);
}

TEST_F(Navigation, APassedHoldPointIsArmedAgain) {
  // A duration of 0 makes a hold point. At 35 it is already above its 30, so it passes as soon as
  // its call is answered.
  rest(1, 30, "0", kAbove, true);
  rest(2, 20, "10", kAny);
  setTemp(35);
  start();
  seconds(5);
  ASSERT_EQ(s().CurrentRest, 2);
  const auto calls = fx.notice.shown().size();
  back();  // restarts rest 2, whose progress is then 0
  back();  // so the hold point before it is armed
  EXPECT_TRUE(s().ZeroRestPending[1]);
  seconds(3);
  EXPECT_GT(fx.notice.shown().size(), calls) << "its brewer call comes again";
}

TEST_F(Navigation, MinutesMoreAndLess) {
  rest(1, 20, "10", kAny);
  start();
  // 10 + 5 gives 15 minutes: still running at 14, stopped by 16.
  for (int i = 0; i < 5; ++i) oneMore();
  minutes(14);
  EXPECT_EQ(s().processState, ProcessState::Running);
  minutes(2);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
}

TEST_F(Navigation, TwoMinutesLessInTheLastMinuteEndTheRest) {
  rest(1, 20, "10", kAny);
  rest(2, 20, "10", kAny);
  start();
  // 560 of 600 seconds are gone. Two minutes less exceed the 40 seconds left, and the display must
  // stop at 0 instead of going negative.
  seconds(9 * 60 + 20);
  oneLess();
  oneLess();
  seconds(1);
  EXPECT_EQ(remaining(1), "0");
  EXPECT_EQ(s().CurrentRest, 1);
  seconds(1);
  EXPECT_EQ(s().CurrentRest, 2);
}

TEST_F(Navigation, AMinuteMorePressedDuringAPauseCountsAfterTheResume) {
  rest(1, 20, "10", kAny);
  start();
  minutes(5);
  f().get<BitBtn>("BitBtn2").click();
  // 5 minutes are left at the pause and this makes 6. The 3 paused minutes don't count, so the
  // brew runs at 5 after the resume and has stopped by 7.
  oneMore();
  minutes(3);
  start();
  minutes(5);
  EXPECT_EQ(s().processState, ProcessState::Running);
  minutes(2);
  EXPECT_EQ(s().processState, ProcessState::Stopped);
}

TEST_F(Navigation, JumpsDoNothingUnlessRunning) {
  rest(1, 20, "10", kAny);
  // A rest is set up but never started, so neither button may start it or open a window.
  forward();
  back();
  EXPECT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_TRUE(fx.notice.shown().empty());
}

}  // namespace
}  // namespace treberon
