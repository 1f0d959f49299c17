/*
 * Checks where notice windows are placed, how large they and their buttons are, and which button
 * each key presses. The layout functions are called directly with a main window position and a
 * scale, so their results can be compared as plain numbers. The last test goes through
 * NoticeWindow itself with a fake port, which records the layout that would be shown, and ties its
 * scale to a text field of the main window.
 */
#include <gtest/gtest.h>

#include "core/NoticeWindow.h"
#include "core/WindowScale.h"
#include "core/forms/Forms.h"
#include "fakes/FakeNoticeWindow.h"

namespace treberon {
namespace {

// Only the offset is scaled, not the main window's position of 20, 20: at 1.5 the left edge is 20
// + 350 × 1.5 = 545, at 0.6 it is 20 + 320 × 0.6 = 212.
TEST(NoticeWindowLayout, PlacedFormIsOffsetByTheScaledOffsets) {
  struct Case { double scale; int dx; int dy; int left; int top; };
  const Case cases[] = {{1.0, 350, 250, 370, 270}, {1.5, 350, 250, 545, 395}, {0.6, 320, 250, 212, 170}};
  for (const auto& c : cases) {
    const auto l = layoutPlacedNotice("Text", NoticeKind::Information, NoticeButtons::Ok, c.dx, c.dy, 20, 20, c.scale);
    EXPECT_EQ(l.left, c.left) << c.scale;
    EXPECT_EQ(l.top, c.top) << c.scale;
    EXPECT_EQ(l.scale, c.scale);
  }
}

TEST(NoticeWindowLayout, EnterAndEscapePressOkInThePlacedForms) {
  const auto warning = layoutPlacedNotice("?", NoticeKind::Warning, NoticeButtons::OkCancel, 0, 0, 0, 0, 1.0);
  EXPECT_EQ(warning.title, "Warnung");
  EXPECT_EQ(warning.buttons, (std::vector<std::string>{"OK", "Abbrechen"}));
  EXPECT_EQ(warning.enterButton, 0);
  // Escape gives the same answer as Enter, index 0, even though Abbrechen stands at index 1.
  EXPECT_EQ(warning.escapeButton, 0);
  const auto info = layoutPlacedNotice("!", NoticeKind::Information, NoticeButtons::Ok, 0, 0, 0, 0, 1.0);
  EXPECT_EQ(info.title, "Informationen");
  EXPECT_EQ(info.buttons, std::vector<std::string>{"OK"});
}

TEST(NoticeWindowLayout, CaptionedFormIsNarrowBelow100Characters) {
  const std::array<std::string, 4> captions{"A", "B", "C", "D"};
  struct Case { std::size_t length; int width; int left; int buttonWidth; int pitch; };
  const Case cases[] = {{99, 417, 240, 90, 100}, {100, 817, 100, 190, 200}};
  for (const auto& c : cases) {
    const auto l = layoutCaptionedNotice(std::string(c.length, 'x'), captions, 20, 20, 1.0);
    EXPECT_EQ(l.width, c.width) << c.length;
    EXPECT_EQ(l.messageWidth, c.width - 80);
    EXPECT_EQ(l.left, 20 + c.left);
    EXPECT_EQ(l.top, 20 + 250);
    ASSERT_EQ(l.buttonRects.size(), 4u);
    // Button k ends at pitch × k, so the gap before each is 10 in both forms: the narrow one
    // starts them at 10, 110, 210 and 310, the wide one at 10, 210, 410 and 610.
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(l.buttonRects[k - 1].left, c.pitch * k - c.buttonWidth) << k;
      EXPECT_EQ(l.buttonRects[k - 1].width, c.buttonWidth) << k;
    }
    EXPECT_EQ(l.buttons, (std::vector<std::string>{"A", "B", "C", "D"}));
    // Indexes count from 0: Enter presses "C" and Escape "B".
    EXPECT_EQ(l.enterButton, 2);
    EXPECT_EQ(l.escapeButton, 1);
  }
}

TEST(NoticeWindowLayout, CaptionedFormCountsCharactersNotBytesAndScalesAfterPlacing) {
  // 99 umlauts are 198 bytes but still a short message.
  std::string umlauts;
  for (int i = 0; i < 99; ++i) umlauts += "ü";
  const auto l = layoutCaptionedNotice(umlauts, {"1", "2", "3", "4"}, 0, 0, 1.5);
  EXPECT_EQ(l.left, 240) << "the position is not scaled";
  EXPECT_EQ(l.width, 626);  // 417 × 1.5, rounded half to even
  EXPECT_EQ(l.buttonRects[1].left, 165);
  EXPECT_EQ(l.buttonRects[1].width, 135);
}

// Every window is drawn at the scale that Edit95 of the main window reads
// when it is shown; a text outside 0.6 … 1.6 draws at 1.0.
TEST(NoticeWindowScale, FollowsTheMainWindowsScaleFieldAsItReadsWhenShown) {
  struct Case { const char* field; double scale; };
  const Case cases[] = {{"1.0", 1.0}, {"1.3", 1.3}, {"0.6", 0.6}, {"1.6", 1.6}, {"0.59", 1.0},
                        {"1.61", 1.0}, {"1,2", 1.0}, {"", 1.0},  {"groß", 1.0}};
  Form mainWindow(forms::form1());
  fakes::FakeNoticeWindow port;
  NoticeWindow notice(port, mainWindow);
  // One NoticeWindow serves all cases, so a scale remembered from its construction or from an
  // earlier notice would fail here. Both ends, 0.6 and 1.6, still count as inside; "1,2" is no
  // number because of its comma.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    mainWindow.get<Edit>("Edit95").setText(c.field);
    notice.information("Text", kNoticeDx, kNoticeDy);
    ASSERT_FALSE(port.shown().empty());
    EXPECT_DOUBLE_EQ(port.shown().back().scale, c.scale);
    EXPECT_DOUBLE_EQ(windowScale(mainWindow), c.scale);
  }
}

}  // namespace
}  // namespace treberon
