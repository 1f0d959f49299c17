/*
 * Switches the form between the manual and the automatic view and checks which controls are
 * visible or enabled afterwards. Controls are looked up by name, and the two name lists are shared
 * so that what one view hides is exactly what the other must bring back. Later tests add a brew,
 * since its state decides about the toggles and the editing buttons, and its end changes the view
 * by itself.
 */
#include "ManualFixture.h"

namespace treberon {
namespace {

using ViewSwitchTest = ManualTest;

// The parts of the automatic view that the manual panel replaces.
const char* const kProcessButtons[] = {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn17", "BitBtn16",
                                       "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn7"};
const char* const kProgress[] = {"Panel8", "Panel9"};

// BitBtn10 and BitBtn11 swap: the manual view hides the first and shows the second, and the
// automatic view does the reverse.
TEST_F(ViewSwitchTest, TheManualViewShowsOnlyThePanelOfTheLoads) {
  press("Button29");  // the rest names and brewer-call texts were showing
  manualView();
  EXPECT_TRUE(f().find("Panel12")->visible());
  for (const char* name : kProcessButtons) EXPECT_FALSE(f().find(name)->visible()) << name;
  for (const char* name : kProgress) EXPECT_FALSE(f().find(name)->visible()) << name;
  for (const char* name : {"Panel13", "Panel14", "Panel15", "Button29", "Button30", "BitBtn10"}) {
    EXPECT_FALSE(f().find(name)->visible()) << name;
  }
  EXPECT_TRUE(f().find("BitBtn11")->visible());
  EXPECT_TRUE(f().find("Button20")->visible()) << "the simulation switch is on the panel";
}

// Button29 is pressed first so that the rest settings are not the ones showing. The return must
// therefore reset that choice, with Button29 visible and Button30 hidden, and not merely restore
// what was there before.
TEST_F(ViewSwitchTest, TheAutomaticViewBringsBackTheProcessAndTheRestSettings) {
  press("Button29");
  manualView();
  automaticView();
  EXPECT_FALSE(f().find("Panel12")->visible());
  for (const char* name : kProcessButtons) EXPECT_TRUE(f().find(name)->visible()) << name;
  for (const char* name : kProgress) EXPECT_TRUE(f().find(name)->visible()) << name;
  EXPECT_TRUE(f().find("Button29")->visible()) << "\"Rast- und Brauerruftext\"";
  EXPECT_FALSE(f().find("Button30")->visible()) << "\"Rasteinstellungen\"";
  EXPECT_FALSE(f().find("Panel13")->visible());
  EXPECT_FALSE(f().find("RastMeldeWahl1")->visible());
  EXPECT_FALSE(f().find("Panel14")->visible());
  EXPECT_TRUE(f().find("Panel15")->visible()) << "no brew runs: the editing buttons too";
  EXPECT_TRUE(f().find("BitBtn10")->visible());
  EXPECT_FALSE(f().find("BitBtn11")->visible());
}

TEST_F(ViewSwitchTest, TheTogglesWorkOnlyWhileABrewRunsOrIsPaused) {
  struct Case { const char* step; ProcessState state; bool togglesEnabled; bool editingShown; };
  // The rows are one sequence and their order matters: each press acts on the state the row before
  // left. BitBtn1 appears twice, once to start from Stopped and once to go on from Paused.
  const Case cases[] = {
      {"before the brew", ProcessState::Stopped, false, true},
      {"BitBtn1", ProcessState::Running, true, false},
      {"BitBtn2", ProcessState::Paused, true, false},
      {"BitBtn1", ProcessState::Running, true, false},
      {"BitBtn3", ProcessState::Stopped, false, true},
  };
  rest(1, 20, "60", kAny);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // The first row's text names no control, so nothing is pressed and the untouched initial state
    // is checked.
    if (f().find(c.step) != nullptr) press(c.step);
    // Fatal, since the expectations below mean nothing in another process state.
    ASSERT_EQ(s().processState, c.state);
    manualView();
    for (const char* toggle : {"Button13", "Button14", "Button15", "Button16"}) {
      EXPECT_EQ(enabled(toggle), c.togglesEnabled) << toggle;
    }
    // The editing buttons are checked in the automatic view, because the manual view hides Panel15
    // whatever the brew does.
    automaticView();
    EXPECT_EQ(f().find("Panel15")->visible(), c.editingShown);
  }
}

TEST_F(ViewSwitchTest, TheEndOfABrewShowsTheAutomaticView) {
  rest(1, 20, "1", kAny);
  start();
  manualView();
  // Two minutes carry the brew past its single rest of 1, so it ends while the manual view is
  // open. No call to automaticView() follows: the end itself must switch back.
  minutes(2);
  ASSERT_EQ(s().processState, ProcessState::Stopped);
  EXPECT_FALSE(f().find("Panel12")->visible());
  EXPECT_TRUE(f().find("BitBtn1")->visible());
  EXPECT_TRUE(f().find("BitBtn10")->visible());
}

}  // namespace
}  // namespace treberon
