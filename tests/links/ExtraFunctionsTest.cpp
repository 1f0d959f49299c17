/*
 * Checks the extra functions from both ends: the dialog that names them and the messages that
 * carry their requests. The first fixture works on the started program, opens the dialog from the
 * main form and records how the main window is disabled and enabled around it. The second runs a
 * brew and looks at byte 6 of the messages sent over UDP.
 */
#include <string>

#include "LinkRig.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

class ExtraFunctionsTest : public LinkTest {
 protected:
  Form& form4() { return fx.program->form4(); }
  // A selector's name is its prefix followed by the rest number, so ZF_RA and 4 give ZF_RA4.
  ComboBox& selector(const char* prefix, int rest) { return f().get<ComboBox>(prefix + std::to_string(rest)); }
  // The recorder must be installed before the click, because opening the dialog already reports
  // false to it.
  void openDialog() {
    enables.clear();
    fx.program->setMainWindowEnabler([this](bool enabled) { enables.push_back(enabled); });
    f().get<BitBtn>("BitBtn67").click();
  }
  std::vector<bool> enables;
};

TEST_F(ExtraFunctionsTest, TheSwitchShowsTheButtonThatOpensThePanel) {
  BitBtn& open = f().get<BitBtn>("BitBtn65");
  Panel& panel = f().get<Panel>("Panel14");
  tick("CheckBox31", true);
  EXPECT_TRUE(open.visible());
  open.click();
  EXPECT_TRUE(panel.visible());
  f().get<BitBtn>("BitBtn66").click();
  EXPECT_FALSE(panel.visible());
  tick("CheckBox31", false);
  EXPECT_FALSE(open.visible());
}

// With the main form at 100, 40 the dialog lands 250 to the right and 150 below. The scale comes
// from Edit95 and is kept apart from the declared client size, which stays 500 by 250.
TEST_F(ExtraFunctionsTest, TheDialogIsPlacedScaledAndHoldsTheNames) {
  f().setPosition(100, 40);
  f().get<Edit>("Edit95").setText("1.5");
  openDialog();
  EXPECT_TRUE(form4().visible());
  EXPECT_EQ(form4().left(), 350);
  EXPECT_EQ(form4().top(), 190);
  EXPECT_DOUBLE_EQ(form4().scale(), 1.5);
  EXPECT_EQ(form4().declaration().clientWidth, 500);
  EXPECT_EQ(form4().declaration().clientHeight, 250);
  EXPECT_EQ(form4().get<Edit>("Edit1").text(), "Funktion 1");
  EXPECT_EQ(form4().get<Edit>("Edit10").text(), "Funktion 10");
  EXPECT_EQ(enables, std::vector<bool>{false});
}

// Item n of a selector is function n, so renaming function 1 changes items()[1] and must leave
// items()[2] alone. A selection is kept by index: ZF_RA4 stays at 1 and its text follows the new
// name, while an untouched selector stays at 0.
TEST_F(ExtraFunctionsTest, OkRenamesTheFunctionInAllThirtySelectorsAndKeepsTheChoices) {
  selector("ZF_RA", 4).setItemIndex(1);
  openDialog();
  form4().get<Edit>("Edit1").setText("Pumpe");
  form4().get<BitBtn>("BitBtn1").click();
  EXPECT_FALSE(form4().visible());
  EXPECT_EQ(enables, (std::vector<bool>{false, true}));
  for (const char* prefix : {"ZF_HA", "ZF_RA", "ZF_RE"}) {
    for (int rest = 1; rest <= 10; ++rest) {
      EXPECT_EQ(selector(prefix, rest).items()[1], "Pumpe") << prefix << rest;
      EXPECT_EQ(selector(prefix, rest).items()[2], "Funktion 2") << prefix << rest;
    }
  }
  EXPECT_EQ(selector("ZF_RA", 4).itemIndex(), 1);
  EXPECT_EQ(selector("ZF_RA", 4).text(), "Pumpe");
  EXPECT_EQ(selector("ZF_HA", 1).itemIndex(), 0);
}

// Abort still has to enable the main window again, or the program would stay locked behind a
// closed dialog.
TEST_F(ExtraFunctionsTest, AbortChangesNoSelector) {
  openDialog();
  form4().get<Edit>("Edit3").setText("Rührer");
  form4().get<BitBtn>("BitBtn2").click();
  EXPECT_FALSE(form4().visible());
  EXPECT_EQ(enables, (std::vector<bool>{false, true}));
  EXPECT_EQ(selector("ZF_RE", 7).items()[3], "Funktion 3");
}

// The requests of a brew travel in every controller message.
class ExtraFunctionRequests : public BrewTest {};

// Function 3 is requested for rest 2, so byte 6 must be 0 after 30 seconds and 0x20 once
// CurrentRest is 2, after 90 seconds. Clearing the sent list then lets the next ten seconds be
// counted alone: ten messages, one a second.
TEST_F(ExtraFunctionRequests, ARestPhaseRequestIsInEveryMessageFromItsRestOn) {
  f().get<ComboBox>("ComboBox38").select(0);  // "LAN / WLAN"
  f().get<CheckBox>("Arduino").setChecked(true);
  rest(1, 30, "1", kAny);
  rest(2, 30, "5", kAny);
  f().get<ComboBox>("ZF_RA2").select(3);
  setTemp(30);
  settle();
  start();
  seconds(30);
  ASSERT_FALSE(fx.udp.sent.empty());
  EXPECT_EQ(fx.udp.sent.back().bytes[6], 0);
  seconds(60);
  ASSERT_EQ(s().CurrentRest, 2);
  fx.udp.sent.clear();
  seconds(10);
  ASSERT_EQ(fx.udp.sent.size(), 10U);
  for (const auto& sent : fx.udp.sent) EXPECT_EQ(sent.bytes[6], 0x20);
}

}  // namespace
}  // namespace treberon
