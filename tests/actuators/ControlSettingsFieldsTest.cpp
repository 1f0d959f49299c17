/*
 * Checks how the settings page treats typed stage limits and chosen hysteresis values, working
 * through the controls as the brewer would.
 */
#include "ControlFixture.h"

namespace treberon {
namespace {

using ControlSettingsFieldsTest = ControlTest;

// A rejected value becomes the mean of the limits beside it: "abc" in Edit83 gives (0 + 70) / 2 =
// 35, "-3" in Edit86 gives (80 + 100) / 2 = 90. Only the first case tells this mean from a return
// to the old value, which was 60.
TEST_F(ControlSettingsFieldsTest, AStageLimitLeftWithABadValueBecomesTheMiddleOfItsNeighbours) {
  struct Case { const char* field; const char* typed; const char* after; std::size_t messages; };
  const Case cases[] = {
      {"Edit83", "abc", "35", 1},  // between the hidden "0" and 70
      {"Edit84", "120", "70", 1},  // between 60 and 80
      {"Edit86", "95", "95", 0},   // up to the fixed "100"
      {"Edit85", "65", "80", 1},   // below the lower neighbour 70
      {"Edit86", "-3", "90", 1},   // between 80 and the fixed "100"
      {"Edit84", "65", "65", 0},
  };
  for (const Case& c : cases) {
    const std::pair<const char*, const char*> initial[] = {
        {"Edit83", "60"}, {"Edit84", "70"}, {"Edit85", "80"}, {"Edit86", "90"}};
    // All four limits are put back for each case, because a corrected field would shift its
    // neighbours' mean.
    for (const auto& [limit, text] : initial) f().get<Edit>(limit).setText(text);
    fx.notice.clear();
    Edit& field = f().get<Edit>(c.field);
    field.setText(c.typed);
    field.leave();
    EXPECT_EQ(field.text(), c.after) << c.field << " " << c.typed;
    EXPECT_EQ(fx.notice.shown().size(), c.messages) << c.field << " " << c.typed;
    for (const auto& n : fx.notice.shown()) EXPECT_EQ(n.message, "Unerlaubte Eingabe!");
  }
}

TEST_F(ControlSettingsFieldsTest, AChosenHysteresisAppliesAtOnce) {
  choose("ComboBox26", "1.5");
  EXPECT_EQ(copies().SchalthystereseHeizung, 1.5);
  choose("ComboBox29", "0.3");
  EXPECT_EQ(copies().SchalthystereseKuehlung, 0.3);
  EXPECT_EQ(copies().SchalthystereseHeizung, 1.5);
}

// Index -1 leaves no item chosen; the handler is then called by hand to play the change.
TEST_F(ControlSettingsFieldsTest, AHysteresisTextThatIsNoNumberKeepsTheValueInForce) {
  choose("ComboBox26", "1.5");
  f().get<ComboBox>("ComboBox26").setItemIndex(-1);
  f().get<ComboBox>("ComboBox26").onChange();
  EXPECT_EQ(copies().SchalthystereseHeizung, 1.5);
}

}  // namespace
}  // namespace treberon
