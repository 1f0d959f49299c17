/*
 * Checks the switch between the rest settings and the text view, which share the same place on the
 * tab sheet. Two buttons lie on top of each other and take turns being visible, so the visible one
 * names the view that a click leads to. Opening the text view lays a panel with the name and
 * message edits over the rows; going back hides it and copies the names into the row captions.
 */
#include <gtest/gtest.h>

#include "config/ScheduleFixture.h"

namespace treberon {
namespace {

using testing::ScheduleFixture;

struct ViewState {
  bool toTexts;      // Button29 "Rast- und Brauerruftext"
  bool toSettings;   // Button30 "Rasteinstellungen"
  bool textView;     // Panel13 with the name and message edits
  bool extraFunctions;
};

// Reads the state from the controls' visibility. On the way it checks that the edits of all ten
// rows agree with their panel, so a test that compares the state covers the rows too.
ViewState viewOf(const ScheduleFixture& fx) {
  const ViewState v{fx.form1.get<Button>("Button29").visible(), fx.form1.get<Button>("Button30").visible(),
                    fx.form1.get<Panel>("Panel13").visible(), fx.form1.get<Panel>("Panel14").visible()};
  for (int n = 1; n <= 10; ++n) {
    const RestRow r(fx.form1, n);
    EXPECT_EQ(r.RastNameWahl.visible(), v.textView) << n;
    EXPECT_EQ(r.RastMeldeWahl.visible(), v.textView) << n;
  }
  return v;
}

TEST(RestViews, TheTwoButtonsSwitchInOnePlaceAndCloseTheExtraFunctions) {
  ScheduleFixture fx;
  Panel& extra = fx.form1.get<Panel>("Panel14");
  struct Step { const char* button; ViewState after; };
  const Step steps[] = {
      {"Button29", {false, true, true, false}},
      {"Button30", {true, false, false, false}},
      {"Button29", {false, true, true, false}},
  };
  for (const Step& s : steps) {
    // The panel is forced open before each click, so finding it closed afterwards is the work of
    // that click and not left over from the step before.
    extra.setVisible(true);
    fx.form1.get<Button>(s.button).click();
    const ViewState v = viewOf(fx);
    EXPECT_EQ(v.toTexts, s.after.toTexts) << s.button;
    EXPECT_EQ(v.toSettings, s.after.toSettings) << s.button;
    EXPECT_EQ(v.textView, s.after.textView) << s.button;
    EXPECT_FALSE(v.extraFunctions) << s.button;
  }
  const auto& b29 = fx.form1.get<Button>("Button29");
  const auto& b30 = fx.form1.get<Button>("Button30");
  EXPECT_EQ(b29.caption(), "Rast- und Brauerruftext");
  EXPECT_EQ(b30.caption(), "Rasteinstellungen");
  // Equal geometry is harmless because the steps above show exactly one of the two buttons at a
  // time.
  EXPECT_EQ(b29.geometry(), b30.geometry());
  EXPECT_EQ(b29.hint(), "Umschaltung zwischen:\r\nRasteinstellungen\r\nRast- und Brauerruf Texten");
  EXPECT_EQ(b30.hint(), b29.hint());
}

TEST(RestViews, ANameBecomesTheCaptionWhenTheSettingsViewReturns) {
  ScheduleFixture fx;
  // The click copies the name into the caption, so "Rast 1" from the form turns into the name
  // edit's "Rast".
  fx.subsystem->views.Button30Click();
  EXPECT_EQ(fx.row(1).Rastwahl.caption(), "Rast") << "the form default name";
  fx.form1.get<Button>("Button29").click();
  fx.row(1).RastNameWahl.setText("Eiweißrast");
  EXPECT_EQ(fx.row(1).Rastwahl.caption(), "Rast") << "not while still in the text view";
  fx.form1.get<Button>("Button30").click();
  EXPECT_EQ(fx.row(1).Rastwahl.caption(), "Eiweißrast");
  // The hint keeps the row's original label, so a renamed rest can still be matched to its row
  // number.
  EXPECT_EQ(fx.row(1).Rastwahl.hint(), "Rast 1");
}

TEST(RestViews, TheTextViewLeavesTheTickSquaresFree) {
  ScheduleFixture fx;
  const Rect& cover = fx.form1.get<Panel>("Panel13").geometry();
  const Rect& rows = fx.form1.get<Panel>("Panel11").geometry();
  const Rect& box = fx.row(1).Rastwahl.geometry();
  // The box position counts from Panel11, so the panel's left edge is added to compare it with
  // Panel13. The cover may begin 16 to 24 units after the box's left edge: any earlier hides the
  // tick, any later shows part of the name.
  EXPECT_GE(cover.left, rows.left + box.left + 16) << "the tick square stays visible";
  EXPECT_LE(cover.left, rows.left + box.left + 24) << "the rest name is covered";
  EXPECT_GE(cover.left + cover.width, 769) << "the texts fill the rest of the row";
}

}  // namespace
}  // namespace treberon
