// The row fields on the model: range checks on leaving, "0" for a cleared
// number field, the key filters.
#include <gtest/gtest.h>

#include "config/RestValidation.h"
#include "config/ScheduleFixture.h"

namespace treberon {
namespace {

using testing::ScheduleFixture;

// Target temperatures run from 0 to 110 and fall back to "20"; the durations and stirrer times run
// up to 9999 and fall back to "60". Whole numbers in plain digits are required: "62.5" is refused
// although it lies in range, and so is "1e3", which would mean 1000.
TEST(RestFields, LeavingANumberFieldChecksItsRange) {
  struct Case { const char* field; const char* typed; const char* after; bool told; };
  const Case cases[] = {
      {"Solltempwahl2", "110", "110", false},  {"Solltempwahl2", "111", "20", true},
      {"Solltempwahl2", "0", "0", false},      {"Solltempwahl2", "62.5", "20", true},
      {"Solltempwahl2", "-1", "20", true},     {"Solltempwahl2", "abc", "20", true},
      {"Solldauerwahl5", "9999", "9999", false}, {"Solldauerwahl5", "10000", "60", true},
      {"RWEinWahl1", "0", "0", false},         {"RWEinWahl1", "12345", "60", true},
      {"RWAusWahl10", "9999", "9999", false},  {"RWAusWahl10", "1e3", "60", true},
  };
  for (const Case& c : cases) {
    // A new fixture for each case starts the message count at zero and keeps an earlier fallback
    // text out of the next check.
    ScheduleFixture fx;
    Edit& field = fx.form1.get<Edit>(c.field);
    field.setText(c.typed);
    field.leave();
    EXPECT_EQ(field.text(), c.after) << c.field << " " << c.typed;
    // This must be an ASSERT, because front() below needs at least one message.
    ASSERT_EQ(fx.messages().size(), c.told ? 1u : 0u) << c.field << " " << c.typed;
    if (c.told) {
      const NoticeLayout& shown = fx.noticePort.shown().front();
      EXPECT_EQ(shown.message, "Unerlaubte Eingabe!");
      EXPECT_EQ(shown.kind, NoticeKind::Information);
      EXPECT_EQ(shown.left, 350);
      EXPECT_EQ(shown.top, 250);
    }
  }
}

TEST(RestFields, AClearedNumberFieldShowsZeroAtOnce) {
  ScheduleFixture fx;
  for (const char* name : {"Solltempwahl1", "Solldauerwahl7", "RWEinWahl4", "RWAusWahl3"}) {
    Edit& field = fx.form1.get<Edit>(name);
    // Setting the text is enough to bring the "0"; the field has not been left yet, so this is
    // separate from the range check.
    field.setText("");
    EXPECT_EQ(field.text(), "0") << name;
  }
  // The loop above has already cleared this field, so its text is "0" while its tag still holds
  // the old 60. The two agree again once the field is left.
  Edit& off = fx.row(3).RWAusWahl;
  ASSERT_EQ(off.tag(), 60) << "the copy starts as the form default";
  off.leave();
  EXPECT_EQ(off.text(), "0");
  EXPECT_EQ(off.tag(), 0) << "the whole-number copy follows on leaving";
  EXPECT_TRUE(fx.messages().empty());
  fx.form1.get<Edit>("RastNameWahl1").setText("");
  EXPECT_EQ(fx.form1.get<Edit>("RastNameWahl1").text(), "") << "texts may be empty";
}

TEST(RestFields, TheStirrerCopyTakesTheCheckedValue) {
  ScheduleFixture fx;
  Edit& on = fx.row(5).RWEinWahl;
  on.setText("90");
  on.leave();
  EXPECT_EQ(on.tag(), 90);
  // The range check has to run before the copy is taken. In the other order the tag would hold
  // 99999 while the field shows "60".
  on.setText("99999");
  on.leave();
  EXPECT_EQ(on.text(), "60");
  EXPECT_EQ(on.tag(), 60) << "the fallback, not the refused entry";
}

// keyPress returns the key that may go on to the field, or 0 when the filter swallows it.
TEST(RestFields, NumberFieldsTakeDigitsAndControlKeysOnly) {
  ScheduleFixture fx;
  Edit& target = fx.row(1).Solltempwahl;
  struct Key { char32_t key; bool passes; };
  const Key keys[] = {{U'0', true}, {U'7', true}, {U'9', true}, {U'\b', true}, {U'.', false}, {U',', false},
                      {U'-', false}, {U'+', false}, {U'a', false}, {U' ', false}, {U'ß', false},
                      // Tab and Delete as X11 delivers them, Ctrl+A and Ctrl+C; pasting stays out
                      {U'\t', true}, {U'\x7f', true}, {U'\x01', true}, {U'\x03', true}, {U'\x16', false}};
  for (const char* name : {"Solltempwahl1", "Solldauerwahl2", "RWEinWahl3", "RWAusWahl10"}) {
    for (const Key& k : keys) {
      EXPECT_EQ(fx.form1.get<Edit>(name).keyPress(k.key), k.passes ? k.key : 0) << name << " " << int(k.key);
    }
  }
  EXPECT_EQ(target.text(), "20") << "a key filter changes no text";
}

TEST(RestFields, TextFieldsTakeEveryKey) {
  ScheduleFixture fx;
  for (const char* name : {"RastNameWahl1", "RastMeldeWahl10"}) {
    for (char32_t key : {U'a', U'.', U' ', U'-', U'ü', U'\b', U';'}) {
      EXPECT_EQ(fx.form1.get<Edit>(name).keyPress(key), key) << name;
    }
  }
}

// Enter moves the focus, and losing the focus is what starts the range check. Here "111" is over
// the limit of 110 and becomes "20" without a direct call to leave().
TEST(RestFields, EnterMovesOnAndTheExitCheckRuns) {
  ScheduleFixture fx;
  Edit& target = fx.row(2).Solltempwahl;
  fx.form1.setFocus(&target);
  target.setText("111");
  EXPECT_EQ(target.keyPress(U'\r'), 0u) << "Enter is swallowed";
  EXPECT_EQ(fx.form1.focused(), &fx.row(2).Solldauerwahl);
  EXPECT_EQ(target.text(), "20");
  EXPECT_EQ(fx.messages(), std::vector<std::string>{"Unerlaubte Eingabe!"});

  // The name and message edits are visible in the text view, so it is opened before one of them
  // gets the focus.
  fx.subsystem->views.Button29Click();
  Edit& name = fx.row(4).RastNameWahl;
  fx.form1.setFocus(&name);
  EXPECT_EQ(name.keyPress(U'\r'), 0u);
  EXPECT_EQ(fx.form1.focused(), &fx.row(4).RastMeldeWahl);
}

// A refused entry is replaced by the middle of the two neighbours, not by the default. For Edit84
// that is (60 + 80) / 2 = 70, which happens to be its default too; Edit83 shows the difference,
// since "71" becomes (0 + 70) / 2 = 35 and not "60".
TEST(ValidateBetweenNeighbours, LeavingAPulseTemperatureKeepsItBetweenItsNeighbours) {
  // Edit88 "0" < Edit83 "60" < Edit84 "70" < Edit85 "80" < Edit86 "90" < Edit87 "100".
  struct Case { const char* field; const char* typed; const char* after; int messages; };
  const Case cases[] = {
      {"Edit84", "65", "65", 0}, {"Edit84", "60", "60", 0}, {"Edit84", "80", "80", 0},  // neighbours allowed
      {"Edit84", "55", "70", 1}, {"Edit84", "85", "70", 1}, {"Edit84", "", "70", 1},
      {"Edit84", "x", "70", 1},  {"Edit84", "100", "70", 1},
      {"Edit83", "0", "0", 0},   {"Edit83", "71", "35", 1},  // between Edit88 "0" and Edit84 "70"
      {"Edit86", "99", "99", 0}, {"Edit86", "100", "90", 1},  // 0 … 99, then up to Edit87 "100"
  };
  for (const Case& c : cases) {
    ScheduleFixture fx;
    Edit& field = fx.form1.get<Edit>(c.field);
    field.setText(c.typed);
    field.leave();
    EXPECT_EQ(field.text(), c.after) << c.field << " " << c.typed;
    // The expected list repeats the same text as often as the case says, so 0 stands for an empty
    // list.
    EXPECT_EQ(fx.messages(), std::vector<std::string>(static_cast<std::size_t>(c.messages), "Unerlaubte Eingabe!"))
        << c.field << " " << c.typed;
  }
}

TEST(ValidateBetweenNeighbours, PulseTemperaturesTakeDigitsOnly) {
  ScheduleFixture fx;
  for (const char* name : {"Edit83", "Edit84", "Edit85", "Edit86"}) {
    EXPECT_EQ(fx.form1.get<Edit>(name).keyPress(U'5'), U'5') << name;
    EXPECT_EQ(fx.form1.get<Edit>(name).keyPress(U'.'), 0u) << name;
  }
}

// 61 and 80 give 70.5 and round down to 70, while 63 and 80 give 71.5 and round up to 72; 0 and 1
// give 0.5 and end at 0. Ordinary rounding would give 71 and 1 for the first and last case.
TEST(ValidateBetweenNeighbours, TheMiddleRoundsHalfToEven) {
  ScheduleFixture fx;
  Edit& lower = fx.form1.get<Edit>("Edit83");
  Edit& field = fx.form1.get<Edit>("Edit84");
  Edit& upper = fx.form1.get<Edit>("Edit85");
  struct Case { const char* low; const char* high; const char* middle; };
  for (const Case& c : {Case{"61", "80", "70"}, Case{"63", "80", "72"}, Case{"0", "1", "0"}}) {
    // The neighbours are set without being left, so their own checks do not interfere with the
    // pair under test.
    lower.setText(c.low);
    upper.setText(c.high);
    field.setText("fail");
    // The direct call avoids the exit handler, so the result depends just on the three fields
    // passed in.
    ValidateBetweenNeighbours(field, lower, upper, fx.notice);
    EXPECT_EQ(field.text(), c.middle) << c.low << "/" << c.high;
  }
  EXPECT_TRUE(fx.messages().empty()) << "\"fail\" is replaced without a message";
}

}  // namespace
}  // namespace treberon
