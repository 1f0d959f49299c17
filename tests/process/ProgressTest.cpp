/*
 * Checks the planned and remaining times of a brew, both as the figures compute() returns and as
 * the screen shows them. Planned heating is the rise between targets divided by the heating rate,
 * cooling the drop divided by the cooling rate, and the process total adds the rest times to both.
 * Where a brew is started, rates and rests are entered first; the selector button then chooses
 * which figure the shared field and bar show. A figure that cannot be worked out is an empty
 * optional in the code and "?" on the screen.
 */
#include "BrewFixture.h"

namespace treberon {
namespace {

class Progress : public BrewTest {
 protected:
  ProgressDisplay& progress() { return fx.program->progress(); }
  void rates(const char* heat, const char* cool) {
    f().get<ComboBox>("ComboBox27").setText(heat);
    f().get<ComboBox>("ComboBox44").setText(cool);
    settle();  // the save copies them into the working copies
  }
  // Clicks through the views until the caption matches. A caption that is not in the cycle would
  // keep this loop running forever.
  void view(const char* caption) {
    while (f().get<Button>("Button31").caption() != caption) f().get<Button>("Button31").click();
  }
  // Edit53 is shared by the views that show a duration; the ETA view hides it and uses Panel5.
  std::string shown() { return f().get<Edit>("Edit53").text(); }
};

TEST_F(Progress, PlannedAndRemainingFigures) {
  struct Rest { int temp; const char* minutes; const char* mode; };
  struct Case {
    const char* what;
    double startTemp;
    std::vector<Rest> rests;
    const char* unit;
    int plannedHeat, plannedCool, plannedRest, plannedProcess;
  };
  // Heating runs at 1 K/min and cooling at 2 K/min. First case: 63 - 48 = 15 and 72 - 63 = 9 give
  // 24 minutes, plus 50 of rest makes 74. Second: 24 up, then 10 K down in 5 minutes, plus 30
  // makes 59. Third: a kBelow rest above the previous target adds no time for the change, so 12 +
  // 20 = 32. Hours: 90 K take 1.5 hours, expected as 2, and with two hours of rest the total is 4.
  const std::vector<Case> cases = {
      {"two heating rests", 48, {{63, "30", kAbove}, {72, "20", kAbove}}, "Minuten", 24, 0, 50, 74},
      {"cooling below the previous target", 48, {{72, "20", kAbove}, {62, "10", kBelow}}, "Minuten", 24, 5, 30, 59},
      {"a cooling rest above counts nothing", 48, {{60, "10", kAbove}, {70, "10", kBelow}}, "Minuten", 12, 0, 20, 32},
      {"hours", 20, {{60, "1", kAbove}, {110, "1", kAbove}}, "Stunden", 2, 0, 2, 4},
  };
  for (const auto& c : cases) {
    // Each case gets its own rig, as a brew already started in the fixture would carry over into
    // the next case.
    BrewRig local;
    local.begin();
    local.setTemp(c.startTemp);
    local.f().get<ComboBox>("ComboBox27").setText("1.0");  // heating rate, K/min
    local.f().get<ComboBox>("ComboBox44").setText("2.0");  // cooling rate
    local.f().get<ComboBox>("ComboBox30").setText(c.unit);
    local.settle();
    for (std::size_t i = 0; i < c.rests.size(); ++i) {
      local.rest(static_cast<int>(i) + 1, c.rests[i].temp, c.rests[i].minutes, c.rests[i].mode);
    }
    local.start();
    // Read directly after the start, before time moves on, so the remaining total must still equal
    // the planned one.
    const ProgressFigures p = local.fx.program->progress().compute();
    EXPECT_EQ(p.PlannedHeatTime, c.plannedHeat) << c.what;
    EXPECT_EQ(p.PlannedCoolTime, c.plannedCool) << c.what;
    EXPECT_EQ(p.PlannedRestTotal, c.plannedRest) << c.what;
    EXPECT_EQ(p.PlannedProcessTotal, c.plannedProcess) << c.what;
    EXPECT_EQ(p.RemainingProcessTotal, c.plannedProcess) << c.what << ": nothing has happened yet";
    EXPECT_EQ(p.ProcessProgress, 0) << c.what;
  }
}

TEST_F(Progress, TheWholeProcessViewBeforeAnythingHappened) {
  setTemp(48);
  rates("1.0", "2.0");
  rest(1, 63, "30");
  rest(2, 72, "20");
  start();
  view("Gesamtprozeß");
  EXPECT_EQ(shown(), "74");
  EXPECT_EQ(f().get<Gauge>("Gauge11").position(), 0);
}

// Heating from 20 to 90 °C would take long, yet the ETA is just 10:00 plus the 35 minutes of rest.
TEST_F(Progress, ETACountsTheRestTimeOnly) {
  fx.scheduler.setWallClock({2026, 12, 20, 10, 0, 0, 0});
  setTemp(20);
  rest(1, 90, "35");  // much heating ahead
  start();
  view("ETA");
  EXPECT_FALSE(f().get<Edit>("Edit53").visible());
  EXPECT_TRUE(f().get<Panel>("Panel5").visible());
  EXPECT_EQ(f().get<Panel>("Panel5").caption(), "20.12.2026 10:35");
  view("Gesamtrast");
  EXPECT_TRUE(f().get<Edit>("Edit53").visible());
  EXPECT_FALSE(f().get<Panel>("Panel5").visible());
}

TEST_F(Progress, APausedBrewKeepsItsDisplay) {
  rest(1, 20, "30", kAny);
  start();
  minutes(5);
  // 30 minutes minus the 5 that have run; the ten minutes of pause below must not lower it
  // further.
  EXPECT_EQ(shown(), "25");
  f().get<BitBtn>("BitBtn2").click();
  minutes(10);
  EXPECT_EQ(shown(), "25");
}

TEST_F(Progress, ARateOfZeroCannotBeEstimatedAndSaysSo) {
  setTemp(40);
  rates("0.0", "2.0");
  rest(1, 63, "30");
  start();
  const ProgressFigures p = progress().compute();
  EXPECT_EQ(p.PlannedHeatTime, std::nullopt);
  // One unknown part makes the total unknown too, instead of a total that leaves the heating out.
  EXPECT_EQ(p.PlannedProcessTotal, std::nullopt);
  EXPECT_EQ(p.PlannedRestTotal, 30) << "the rest time is still known";
  view("Gesamtheizzeit");
  EXPECT_EQ(shown(), "?");
  // The hint names the rate that prevents the estimate, and it is cleared again when a view with a
  // known figure is chosen.
  EXPECT_NE(f().get<Edit>("Edit53").hint().find("0.0"), std::string::npos);
  view("Gesamtrast");
  EXPECT_EQ(shown(), "30");
  EXPECT_TRUE(f().get<Edit>("Edit53").hint().empty());
}

TEST(ProgressBars, HeatingDoneIsAFullBarWhateverTheRate) {
  // The rest's temperature is reached: nothing is left to heat, which no
  // rate is needed to know.
  struct Case { const char* heatRate; double startC; };
  // The last case starts at 70, already above the target of 63, so there was never anything to
  // heat.
  const std::vector<Case> cases = {{"0.0", 40}, {"1.0", 40}, {"0.0", 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.heatRate) + " K/min from " + std::to_string(c.startC));
    BrewRig rig;
    rig.begin();
    rig.setTemp(c.startC);
    rig.f().get<ComboBox>("ComboBox27").setText(c.heatRate);
    rig.settle();
    rig.rest(1, 63, "30");
    rig.start();
    while (rig.f().get<Button>("Button31").caption() != "Gesamtheizzeit") rig.f().get<Button>("Button31").click();
    // 64 is above the target of 63, so the rest counts as reached in all three cases.
    rig.setTemp(64);
    rig.seconds(30);
    ASSERT_TRUE(rig.s().RestReached[1]);
    EXPECT_EQ(rig.fx.program->progress().compute().HeatProgress, 100);
    EXPECT_EQ(rig.f().get<Gauge>("Gauge11").position(), 100);
    EXPECT_EQ(rig.f().get<Edit>("Edit53").text(), "0");
  }
}

TEST_F(Progress, TheRestTimeUnitChangesEveryUnitLabel) {
  // Starts from a view other than the first, so that the jump back to "Gesamtrast" on a change of
  // unit can be seen.
  view("Gesamtkühlzeit");
  f().get<ComboBox>("ComboBox30").select(1);  // "Stunden"
  EXPECT_EQ(f().get<Label>("Label26").caption(), "std.");
  EXPECT_EQ(f().get<Label>("Label60").caption(), "std.");
  EXPECT_EQ(f().get<Button>("Button31").caption(), "Gesamtrast");
  f().get<ComboBox>("ComboBox30").select(0);
  EXPECT_EQ(f().get<Label>("Label35").caption(), "min.");
}

TEST_F(Progress, TheSelectorCycles) {
  auto& selector = f().get<Button>("Button31");
  std::vector<std::string> seen;
  // Five views and one more step, which shows that "ETA" leads back to the first. The caption is
  // noted before each click, so the starting view is included.
  for (int i = 0; i < 6; ++i) {
    seen.push_back(selector.caption());
    selector.click();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Gesamtrast", "Gesamtheizzeit", "Gesamtkühlzeit", "Gesamtprozeß", "ETA",
                                            "Gesamtrast"}));
}

}  // namespace
}  // namespace treberon
