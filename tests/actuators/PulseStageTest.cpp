/*
 * Checks how a target temperature selects one of five heater pulse stages, and how that stage's
 * on-pulse and off-pulse reach the copied settings. The fixture gives each stage its own pair of
 * times, so a result shows which stage it came from. Most tests call the selection directly; the
 * last one lets the ticks of a brew do it.
 */
#include "ControlFixture.h"

namespace treberon {
namespace {

// A limit itself belongs to the next stage: 59.9 gives stage 1, but 60 gives stage 2. A target
// that no limit exceeds, such as 90, gets stage 5.
TEST(PulseStageFor, TheFirstStageWhoseLimitIsAboveTheTarget) {
  const std::array<int, 4> limits = {60, 70, 80, 90};
  struct Case { Real targetC; int stage; };
  const Case cases[] = {{0, 1},  {59.9L, 1}, {60, 2},  {69, 2},  {70, 3},
                        {79, 3}, {80, 4},    {89, 4},  {90, 5},  {100, 5}};
  for (const Case& c : cases) EXPECT_EQ(PulseStage::stageFor(c.targetC, limits), c.stage) << c.targetC;
  EXPECT_EQ(PulseStage::stageFor(65, {0, 0, 0, 0}), 5) << "limits of 0 leave only the last stage";
  EXPECT_EQ(PulseStage::stageFor(50, {70, 70, 70, 70}), 1);
}

class PulseStageTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // Stage k pulses k s on and 10 + k s off.
    const char* lists[5][2] = {{"ComboBox14", "ComboBox15"}, {"ComboBox17", "ComboBox18"},
                               {"ComboBox19", "ComboBox20"}, {"ComboBox21", "ComboBox22"},
                               {"ComboBox24", "ComboBox23"}};
    for (int k = 1; k <= 5; ++k) {
      f().get<ComboBox>(lists[k - 1][0]).setText(std::to_string(k));
      f().get<ComboBox>(lists[k - 1][1]).setText(std::to_string(10 + k));
    }
  }
  void select(Real targetC) {
    s().TargetTemp = targetC;
    control().pulseStage.SelectPulseStage();
  }
  int on() { return copies().HeaterPulseOnSeconds; }
  int off() { return copies().HeaterPulseOffSeconds; }
};

TEST_F(PulseStageTest, TheTargetsStageGivesBothPulseTimes) {
  struct Case { Real targetC; int stage; };
  for (const Case& c : {Case{45, 1}, Case{60, 2}, Case{72, 3}, Case{85, 4}, Case{95, 5}}) {
    select(c.targetC);
    EXPECT_EQ(on(), c.stage) << c.targetC;
    EXPECT_EQ(off(), 10 + c.stage) << c.targetC;
  }
}

TEST_F(PulseStageTest, AFieldWithoutAWholeNumberKeepsBothTimes) {
  struct Case { const char* field; const char* text; };
  const Case cases[] = {{"Edit83", ""}, {"Edit86", "7x"}, {"Edit84", "6.5"}};
  for (const Case& c : cases) {
    // Sets the known pair 2 and 12 first. A selection for 85 that went through would replace it
    // with 4 and 14.
    select(65);
    ASSERT_EQ(on(), 2);
    Edit& limit = f().get<Edit>(c.field);
    const std::string kept = limit.text();
    limit.setText(c.text);
    select(85);
    EXPECT_EQ(on(), 2) << c.field << " \"" << c.text << "\"";
    EXPECT_EQ(off(), 12) << c.field << " \"" << c.text << "\"";
    // Restored so that the next row has a single bad field.
    limit.setText(kept);
  }
  f().get<ComboBox>("ComboBox21").setItemIndex(-1);  // the on-pulse of stage 4 empty
  select(85);
  EXPECT_EQ(on(), 2);
  EXPECT_EQ(off(), 12) << "the off-pulse is not taken alone";
}

// The target of 50 gives stage 1. After its one minute the second rest's 75 gives stage 3, hence 3
// and 13.
TEST_F(PulseStageTest, EachProcessTickTakesTheStageOfTheRunningRest) {
  rest(1, 50, "1", kAny);
  rest(2, 75, "10", kAny);
  start();
  EXPECT_EQ(on(), 1);
  minutes(2);
  ASSERT_EQ(s().CurrentRest, 2);
  EXPECT_EQ(on(), 3);
  EXPECT_EQ(off(), 13);
}

}  // namespace
}  // namespace treberon
