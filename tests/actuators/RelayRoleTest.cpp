/*
 * Follows the role of the fourth relay, cooler or pump, from where it is chosen to where it shows:
 * captions, chart title, picture, setup file, the control during a brew and the reported status.
 * The first tests work on the panel of one running program and switch the load by its button. The
 * later ones build a fresh program per case, because a started brew or a loaded setup would
 * otherwise carry over into the next case.
 */
#include "ManualFixture.h"

#include "core/FileIo.h"
#include "core/Text.h"
#include "remote/BrewStatus.h"

namespace treberon {
namespace {

using RelayRoleTest = ManualTest;

TEST_F(RelayRoleTest, EverythingThatNamesTheFourthLoadFollowsTheRole) {
  struct Case {
    int item;
    bool fourthOn;
    const char* role;
    // Padded with blanks to 12 characters in both roles: seven after Pumpe, five after Kühlung.
    const char* chartTitle;
    const char* switchCaption;
    const char* picture;
    const char* hintStart;
  };
  // The program starts with the cooler role, so beginning with item 1 and then alternating makes
  // each selection a real change of role.
  const Case cases[] = {
      {1, false, "Pumpe", "Pumpe       ", "Pumpe Ein", "Graphics/Pumpe-aus.bmp", "Pumpen-Anzeige:"},
      {0, false, "Kühlung", "Kühlung     ", "Kühlung Ein", "Graphics/Kühlung-aus.bmp", "Kühlungs-Anzeige:"},
      // The load is on: the switch offers to switch it off.
      {1, true, "Pumpe", "Pumpe       ", "Pumpe Aus", "Graphics/Pumpe-ein.bmp", "Pumpen-Anzeige:"},
      {0, true, "Kühlung", "Kühlung     ", "Kühlung Aus", "Graphics/Kühlung-ein.bmp", "Kühlungs-Anzeige:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + (c.fourthOn ? " on" : " off"));
    // The button toggles, so it is pressed only when the load is not yet as wanted. This happens
    // before the role changes, so that the selection has to rename a load that is already running.
    if (c.fourthOn != (s().PumpState != 0)) press("Button10");
    f().get<ComboBox>("ComboBox28").select(c.item);
    EXPECT_EQ(s().Relais4Role, c.role);
    EXPECT_EQ(f().get<Chart>("Chart4").series("Series5").title, c.chartTitle);
    EXPECT_EQ(f().get<Chart>("Chart4").series("Series5").title.size(), std::string(c.chartTitle).size());
    EXPECT_EQ(caption("CheckBox48"), c.role);
    EXPECT_EQ(caption("Label69"), std::string(c.role) + " Ein:");
    EXPECT_EQ(caption("Label70"), std::string(c.role) + " Aus:");
    EXPECT_EQ(caption("Label78"), std::string(c.role) + " Relais:");
    EXPECT_EQ(caption("Label83"), std::string(c.role) + " Relais:");
    EXPECT_EQ(caption("Button10"), c.switchCaption);
    EXPECT_EQ(picture("Image4"), c.picture);
    // Asks whether the hint begins with this text; what follows it is left open.
    EXPECT_EQ(f().get<Image>("Image4").hint().rfind(c.hintStart, 0), 0u) << f().get<Image>("Image4").hint();
    // The selection may rename the load but must not switch it.
    EXPECT_EQ(s().PumpState != 0, c.fourthOn) << "the role changes no load";
  }
}

TEST_F(RelayRoleTest, TheSwitchOfTheFourthLoadUsesTheNewName) {
  pumpRole();
  press("Button10");
  EXPECT_EQ(caption("Button10"), "Pumpe Aus");
  EXPECT_EQ(picture("Image4"), "Graphics/Pumpe-ein.bmp");
  // 4 is bit 2, the fourth load, on its own: heater, stirrer and alarm are off in the same byte.
  EXPECT_EQ(lpt(), 4);
  press("Button10");
  EXPECT_EQ(caption("Button10"), "Pumpe Ein");
  EXPECT_EQ(lpt(), 0);
}

TEST_F(RelayRoleTest, TheRoleIsStoredUnderRelais4) {
  pumpRole();
  std::filesystem::create_directories(fx.dir / "Setup");
  const auto path = fx.dir / "Setup" / "saved.txt";
  ASSERT_TRUE(fx.program->settings().SaveSettings(path));
  const auto bytes = fileio::readAll(path);
  ASSERT_TRUE(bytes.has_value());
  // The setup file is in Windows-1252, so it is converted before it is searched. Taking the line
  // end into the search keeps a longer role text from matching.
  const std::string setup = text::fromWindows1252(*bytes);
  EXPECT_NE(setup.find("Relais4;Pumpe\r\n"), std::string::npos);
}

// The role text as the setup file left it (any text survives its line):
// only "Kühlung" makes the fourth relay the cooler, anything else a pump.
TEST(RelayRoleInABrew, TheStoredTextDecidesWhetherTheFourthRelayCoolsOrPumps) {
  struct Case { const char* text; FourthRelayRole role; };
  // The text has to match exactly: a small first letter is enough to make it a pump.
  const Case cases[] = {{"Kühlung", FourthRelayRole::Cooling},
                        {"Pumpe", FourthRelayRole::Pump},
                        {"kühlung", FourthRelayRole::Pump},
                        {"Lüfter", FourthRelayRole::Pump},
                        {"", FourthRelayRole::Pump}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("role text \"") + c.text + "\"");
    BrewRig rig;
    rig.begin();
    rig.fx.switchRelaysThroughLpt();
    // Written straight into the state, past the ComboBox that offers just the two known roles. The
    // panel is therefore told to show the fourth load again, so that its button carries the new
    // text.
    rig.s().Relais4Role = c.text;
    rig.fx.program->manual().showState(Actuator::Fourth);
    ASSERT_EQ(rig.s().fourthRelay(), c.role);
    const bool cools = c.role == FourthRelayRole::Cooling;
    // The mash is above the rest's target: a cooler has work to do.
    rig.rest(1, 50, "30");
    // 20 K above the target of 50, so a cooler runs at once, and a load that stays off does so
    // because of its role.
    rig.setTemp(70);
    rig.settle();
    rig.start();
    rig.seconds(10);
    // Both roles see the same temperatures and the same ten seconds, so the difference comes from
    // the role text.
    EXPECT_EQ(rig.s().PumpState != 0, cools) << "only a cooler is switched by the control";
    EXPECT_EQ(rig.f().get<Button>("Button10").enabled(), !cools) << "a pump stays in the brewer's hand";
    // The status reports the one load under two names, and at most one of them may be set: cooler
    // in the cooling role, pump in the other.
    const remote::BrewStatus status = rig.fx.program->brewStatus().current();
    EXPECT_EQ(status.loads.cooler, cools);
    EXPECT_FALSE(status.loads.pump) << "nothing switched a pump on";
    // The pump is switched by hand during the brew, and told as a pump.
    if (!cools) {
      // The button was found enabled above, so the brewer could press it during the brew too.
      rig.f().get<Button>("Button10").click();
      EXPECT_NE(rig.s().PumpState, 0);
      EXPECT_EQ(rig.f().get<Button>("Button10").caption(), std::string(c.text) + " Aus");
      EXPECT_TRUE(rig.fx.program->brewStatus().current().loads.pump);
      EXPECT_FALSE(rig.fx.program->brewStatus().current().loads.cooler);
    }
  }
}

// Passes the role from one program to the next through the setup file: the first saves it, the
// second starts with it.
TEST(RelayRoleAtStartup, TheRoleNamesTheFourthLoadEverywhereFromTheStart) {
  struct Case { bool pumpSaved; const char* role; const char* chartTitle; const char* picture; };
  const Case cases[] = {{false, "Kühlung", "Kühlung     ", "Graphics/Kühlung-aus.bmp"},
                        {true, "Pumpe", "Pumpe       ", "Graphics/Pumpe-aus.bmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    fakes::ProgramFixture before;
    before.program->FormCreate();
    // Without a selection the role stays the cooler, which covers the default as well.
    if (c.pumpSaved) before.form1().get<ComboBox>("ComboBox28").select(1);
    std::filesystem::create_directories(before.dir / "Setup");
    ASSERT_TRUE(before.program->settings().SaveSettings(before.dir / "Setup" / "Setup.txt"));

    // A second program with a directory of its own, so the role can reach it through the copied
    // file alone.
    fakes::ProgramFixture fx;
    std::filesystem::create_directories(fx.dir / "Setup");
    // Has to be in place before FormCreate(), which is where the program takes up the stored role.
    std::filesystem::copy_file(before.dir / "Setup" / "Setup.txt", fx.dir / "Setup" / "Setup.txt");
    fx.program->FormCreate();
    Form& f = fx.form1();
    EXPECT_EQ(fx.state().Relais4Role, c.role);
    // The load is off after the start, so the button offers to switch it on.
    EXPECT_EQ(f.get<Button>("Button10").caption(), std::string(c.role) + " Ein");
    EXPECT_EQ(f.get<Image>("Image4").picture(), c.picture);
    EXPECT_EQ(f.get<Chart>("Chart4").series("Series5").title, c.chartTitle);
    EXPECT_EQ(f.get<CheckBox>("CheckBox48").caption(), c.role);
    EXPECT_EQ(f.get<Label>("Label83").caption(), std::string(c.role) + " Relais:");
    EXPECT_EQ(f.get<Label>("Label69").caption(), std::string(c.role) + " Ein:");
  }
}

}  // namespace
}  // namespace treberon
