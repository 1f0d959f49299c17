/*
 * Clicks the insert, delete and move buttons of the mash schedule and checks whole rows
 * afterwards. The fixture fills rows 1 to 10 with rests of distinct names and targets; a test then
 * clicks a button and states which rest each row must hold now. The lists and the tag set per row
 * position must stay behind while rests move. Filling and checking derive the fields by the same
 * formulas, so the two helpers have to change together.
 */
#include <gtest/gtest.h>

#include "config/RestStartMode.h"
#include "config/ScheduleFixture.h"

namespace treberon {
namespace {

using testing::ScheduleFixture;

// A rest by its name; the other fields are derived from it, so a moved rest
// can be recognised in every field.
struct Rest {
  std::string name;
  std::string target;
  bool enabled = true;
  std::string mode = "Bei Rasttemperaturüberschreitung";
};

// Rest 2 is "Rxx" with target "42": its duration becomes "420", its stirrer texts "421" and "422".
// The suffixes keep the four number fields apart, so a copy into the wrong field fails.
void give(RestRow& r, const Rest& rest) {
  r.RastNameWahl.setText(rest.name);
  r.Rastwahl.setCaption(rest.name);
  r.Rastwahl.setChecked(rest.enabled);
  r.Solltempwahl.setText(rest.target);
  r.Solldauerwahl.setText(rest.target + "0");
  // The fixture's names grow by one character per row, so neighbouring rests have opposite ticks
  // and a shift by one row shows in both boxes.
  r.Brauerrufwahl.setChecked(rest.name.size() % 2 == 0);
  r.Ruehrwerkwahl.setChecked(rest.name.size() % 2 == 1);
  r.RWEinWahl.setText(rest.target + "1");
  r.RWAusWahl.setText(rest.target + "2");
  r.RastMeldeWahl.setText("Ruf " + rest.name);
  r.RastTypBtn.setText(rest.mode);
  r.RastTypBtn.setPicture(restStartModePicture(rest.mode));
}

// Every moved field of the row agrees with the rest.
void expectRest(const RestRow& r, const Rest& rest) {
  SCOPED_TRACE("row " + std::to_string(r.number) + " should hold " + rest.name);
  EXPECT_EQ(r.RastNameWahl.text(), rest.name);
  EXPECT_EQ(r.Rastwahl.caption(), rest.name);
  EXPECT_EQ(r.Rastwahl.checked(), rest.enabled);
  EXPECT_EQ(r.Solltempwahl.text(), rest.target);
  EXPECT_EQ(r.Solldauerwahl.text(), rest.target + "0");
  EXPECT_EQ(r.Brauerrufwahl.checked(), rest.name.size() % 2 == 0);
  EXPECT_EQ(r.Ruehrwerkwahl.checked(), rest.name.size() % 2 == 1);
  EXPECT_EQ(r.RWEinWahl.text(), rest.target + "1");
  EXPECT_EQ(r.RWAusWahl.text(), rest.target + "2");
  EXPECT_EQ(r.RastMeldeWahl.text(), "Ruf " + rest.name);
  EXPECT_EQ(r.RastTypBtn.text(), rest.mode);
  EXPECT_EQ(r.RastTypBtn.picture(), restStartModePicture(rest.mode));
}

// The expected texts are literals, not derived from the code under test. The defaults for on and
// off match untouched import options; tests that change those options pass their own values.
void expectNewRest(const RestRow& r, bool stirrer = false, const std::string& on = "9999",
                   const std::string& off = "0") {
  SCOPED_TRACE("row " + std::to_string(r.number) + " should hold a new rest");
  EXPECT_EQ(r.RastNameWahl.text(), "neue Rast");
  EXPECT_EQ(r.Rastwahl.caption(), "neue Rast");
  EXPECT_TRUE(r.Rastwahl.checked());
  EXPECT_EQ(r.RastMeldeWahl.text(), "");
  EXPECT_EQ(r.Solltempwahl.text(), "20");
  EXPECT_EQ(r.Solldauerwahl.text(), "60");
  EXPECT_FALSE(r.Brauerrufwahl.checked());
  EXPECT_EQ(r.Ruehrwerkwahl.checked(), stirrer);
  EXPECT_EQ(r.RWEinWahl.text(), on);
  EXPECT_EQ(r.RWAusWahl.text(), off);
  EXPECT_EQ(r.RastTypBtn.text(), "Bei Rasttemperaturüberschreitung");
  EXPECT_EQ(r.RastTypBtn.picture(), "Graphics/Feuer.bmp");
}

class RestEditing : public ::testing::Test {
 protected:
  RestEditing() {
    for (int n = 1; n <= 10; ++n) {
      // Row 1 gets "Rx" and "41", row 10 an R with ten x and "50".
      rests.push_back({"R" + std::string(static_cast<std::size_t>(n), 'x'), std::to_string(40 + n)});
      // The extra functions stay with the row position: row n chooses function n.
      fx.row(n).ZF_HA.setItemIndex(n);
      // Row 4 gets 4, 6 and 1 in its three lists, so mixing up lists is noticed as well as moving
      // them.
      fx.row(n).ZF_RA.setItemIndex(10 - n);
      fx.row(n).ZF_RE.setItemIndex(n % 3);
    }
    // Index 1 is rest 2. These changes must come before the rows are filled, because give copies
    // the values into the controls.
    rests[1].mode = "Bei Rasttemperaturunterschreitung";
    rests[2].mode = "Temperaturunabhängig";
    rests[3].enabled = false;
    for (int n = 1; n <= 10; ++n) give(fx.row(n), rests[static_cast<std::size_t>(n - 1)]);
    // Row 2 takes part in the insert, delete and swap tests, so a tag carried along with a moved
    // text would be missed here.
    fx.row(2).RWEinWahl.setTag(77);
  }

  // Rows count from 1 and the vector from 0; n must lie in 1 to 10, as the index is not checked.
  const Rest& rest(int n) const { return rests[static_cast<std::size_t>(n - 1)]; }
  void click(const std::string& button) { fx.form1.get<Button>(button).click(); }

  void expectExtraFunctionsInPlace() {
    for (int n = 1; n <= 10; ++n) {
      EXPECT_EQ(fx.row(n).ZF_HA.itemIndex(), n);
      EXPECT_EQ(fx.row(n).ZF_RA.itemIndex(), 10 - n);
      EXPECT_EQ(fx.row(n).ZF_RE.itemIndex(), n % 3);
    }
    EXPECT_EQ(fx.row(2).RWEinWahl.tag(), 77) << "the stirrer copy stays too";
  }

  ScheduleFixture fx;
  std::vector<Rest> rests;
};

TEST_F(RestEditing, InsertPushesTheRowsBelowDownAndDropsRowTen) {
  click("PlusBtn2");
  expectRest(fx.row(1), rest(1));
  expectNewRest(fx.row(2));
  // Row 3 holds rest 2 and row 10 holds rest 9; rest 10 has fallen off the end.
  for (int n = 3; n <= 10; ++n) expectRest(fx.row(n), rest(n - 1));
  expectExtraFunctionsInPlace();
  EXPECT_TRUE(fx.messages().empty()) << "no confirmation";
}

TEST_F(RestEditing, InsertAtRowTenReplacesOnlyRowTen) {
  click("PlusBtn10");
  for (int n = 1; n <= 9; ++n) expectRest(fx.row(n), rest(n));
  expectNewRest(fx.row(10));
}

TEST_F(RestEditing, DeleteAsksAndPullsTheRowsBelowUp) {
  // No answer is scripted, so the test relies on the fake window confirming by default.
  click("XBtn2");
  ASSERT_EQ(fx.noticePort.shown().size(), 1u);
  const NoticeLayout& asked = fx.noticePort.shown().front();
  EXPECT_EQ(asked.message, "Rast wirklich löschen?");
  EXPECT_EQ(asked.kind, NoticeKind::Warning);
  EXPECT_EQ(asked.buttons, (std::vector<std::string>{"OK", "Abbrechen"}));
  EXPECT_EQ(asked.left, 350);
  EXPECT_EQ(asked.top, 250);
  expectRest(fx.row(1), rest(1));
  // Row 9 takes rest 10. Nothing lies below row 10, so it is filled with a new rest.
  for (int n = 2; n <= 9; ++n) expectRest(fx.row(n), rest(n + 1));
  expectNewRest(fx.row(10));
  expectExtraFunctionsInPlace();
}

TEST_F(RestEditing, ADeleteThatIsNotConfirmedChangesNothing) {
  for (int answer : {1, -1}) {  // "Abbrechen", and the window closed otherwise
    fx.noticePort.answer(answer);
    click("XBtn2");
    for (int n = 1; n <= 10; ++n) expectRest(fx.row(n), rest(n));
  }
}

TEST_F(RestEditing, MovingDownAndUpAgainRestoresTheSchedule) {
  click("DwnBtn1");
  expectRest(fx.row(1), rest(2));
  expectRest(fx.row(2), rest(1));
  // Rest 2 has a different start mode from rest 1, which makes the picture in row 1 change with
  // the swap.
  EXPECT_EQ(fx.row(1).RastTypBtn.picture(), "Graphics/Eis.bmp") << "the picture follows its rest";
  expectExtraFunctionsInPlace();
  click("UpBtn2");
  for (int n = 1; n <= 10; ++n) expectRest(fx.row(n), rest(n));
  click("UpBtn10");
  expectRest(fx.row(9), rest(10));
  expectRest(fx.row(10), rest(9));
}

TEST_F(RestEditing, ANewRestTakesTheStirrerOfTheImportOptions) {
  click("PlusBtn1");
  expectNewRest(fx.row(1), false, "9999", "0");  // the options' form defaults
  fx.form1.get<CheckBox>("CheckBox44").setChecked(true);
  fx.form1.get<Edit>("Edit91").setText("120");
  fx.form1.get<Edit>("Edit92").setText("30");
  // This pushes the first new rest down to row 2; only the one just inserted has the changed
  // options.
  click("PlusBtn1");
  expectNewRest(fx.row(1), true, "120", "30");
}

TEST_F(RestEditing, CopiedEmptyNumberFieldsShowZeroAndNoRangeCheckRuns) {
  fx.row(1).Solltempwahl.setText("250");
  click("DwnBtn1");
  EXPECT_EQ(fx.row(2).Solltempwahl.text(), "250") << "no range check while copying";
  // With both option fields empty, the inserted row must show "0" rather than an empty text.
  fx.form1.get<Edit>("Edit91").setText("");
  fx.form1.get<Edit>("Edit92").setText("");
  click("PlusBtn3");
  EXPECT_EQ(fx.row(3).RWEinWahl.text(), "0");
  EXPECT_EQ(fx.row(3).RWAusWahl.text(), "0");
  EXPECT_TRUE(fx.messages().empty());
}

TEST_F(RestEditing, TheToolsDoNothingWhileABrewRunsOrIsPaused) {
  for (ProcessState running : {ProcessState::Running, ProcessState::Paused}) {
    fx.state.processState = running;
    for (const char* button : {"PlusBtn1", "XBtn1", "DwnBtn1", "UpBtn2"}) click(button);
    for (int n = 1; n <= 10; ++n) expectRest(fx.row(n), rest(n));
  }
  // A delete that still asked its question would leave a message here, even if the rows stayed as
  // they were.
  EXPECT_TRUE(fx.messages().empty());
}

}  // namespace
}  // namespace treberon
