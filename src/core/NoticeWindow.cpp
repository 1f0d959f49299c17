/*
 * Works out where a notice stands and which buttons and keys it has, hands that to the port and
 * turns the returned button index into the caller's answer. The public methods that open a notice
 * build a layout from the main window's current corner and scale and pass it through show. show
 * keeps the stack open_ while the port runs the window, so openCall and acknowledgeCall, called
 * from the event loop meanwhile, know what is open.
 */
#include "core/NoticeWindow.h"

#include <cmath>

#include "core/Form.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/WindowScale.h"

namespace treberon {
namespace {

// A half goes to the even neighbour: 90 at scale 1.25 is 112.5 and becomes 112.
int scaled(int value, double scale) { return static_cast<int>(numbers::roundHalfEven(static_cast<Real>(value) * scale)); }

// Height of the captioned window at scale 1.0 and its button row.
constexpr int kCaptionedHeight = 150;
constexpr int kCaptionedButtonTop = 90;
constexpr int kCaptionedButtonHeight = 25;

}  // namespace

NoticeLayout layoutPlacedNotice(const std::string& message, NoticeKind kind, NoticeButtons buttons, int dx, int dy,
                                int mainLeft, int mainTop, double scale) {
  NoticeLayout layout;
  layout.style = NoticeStyle::Placed;
  layout.kind = kind;
  layout.title = kind == NoticeKind::Warning ? "Warnung" : "Informationen";
  layout.message = message;
  layout.buttons = buttons == NoticeButtons::OkCancel ? std::vector<std::string>{"OK", "Abbrechen"}
                                                      : std::vector<std::string>{"OK"};
  // Only the offset is scaled, as the main window's corner is already a screen position: from 100,
  // an offset of 350 at scale 1.5 opens at 100 + 525 = 625.
  layout.left = mainLeft + scaled(dx, scale);
  layout.top = mainTop + scaled(dy, scale);
  layout.scale = scale;
  // Enter and Escape both press "OK", also in the form with "Abbrechen".
  layout.enterButton = 0;
  layout.escapeButton = 0;
  return layout;
}

NoticeLayout layoutCaptionedNotice(const std::string& message, const std::array<std::string, 4>& captions,
                                   int mainLeft, int mainTop, double scale) {
  NoticeLayout layout;
  layout.style = NoticeStyle::Captioned;
  layout.kind = NoticeKind::Information;
  layout.title = "Informationen";
  layout.message = message;
  layout.buttons.assign(captions.begin(), captions.end());
  const bool wide = text::characterCount(message) >= 100;
  // Unlike in the placed form, these offsets are added unscaled.
  layout.left = mainLeft + (wide ? 100 : 240);
  layout.top = mainTop + 250;
  layout.scale = scale;
  const int width = wide ? 817 : 417;
  const int buttonWidth = wide ? 190 : 90;
  const int pitch = wide ? 200 : 100;
  layout.width = scaled(width, scale);
  layout.height = scaled(kCaptionedHeight, scale);
  layout.messageWidth = scaled(width - 80, scale);
  for (int k = 1; k <= 4; ++k) {
    // Right edges lie at multiples of the pitch, with gaps of 10: before scaling the narrow
    // buttons start at 10, 110, 210 and 310, the wide ones at 10, 210, 410 and 610.
    const Rect r{pitch * k - buttonWidth, kCaptionedButtonTop, buttonWidth, kCaptionedButtonHeight};
    layout.buttonRects.push_back(
        Rect{scaled(r.left, scale), scaled(r.top, scale), scaled(r.width, scale), scaled(r.height, scale)});
  }
  layout.enterButton = 2;   // Enter presses the third button
  layout.escapeButton = 1;  // Escape the second
  return layout;
}

NoticeWindow::NoticeWindow(NoticeWindowPort& port, const Form& mainWindow) : port_(port), mainWindow_(mainWindow) {}

double NoticeWindow::scale() const { return windowScale(mainWindow_); }

int NoticeWindow::show(NoticeLayout layout, bool call) {
  // A call reaches the desktop too, for a brewer away from the window.
  layout.callsBrewer = call;
  // Entered before the port blocks, so the stack is right for code that runs while the window is
  // open. A notice opened meanwhile returns from its own show first, so pop_back below removes
  // this window's entry. onOpenChange_ follows each change and can read the new state.
  open_.push_back({layout.message, call});
  if (onOpenChange_) onOpenChange_();
  const int index = port_.show(layout);
  open_.pop_back();
  if (onOpenChange_) onOpenChange_();
  return index;
}

std::optional<std::string> NoticeWindow::openCall() const {
  // Looks beneath the top window too, so a call covered by another notice is still reported,
  // although acknowledgeCall refuses it.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (it->call) return it->message;
  }
  return std::nullopt;
}

bool NoticeWindow::acknowledgeCall() {
  // press acts on the innermost window; without this test it could answer a notice standing over
  // the call.
  if (!callOnTop()) return false;
  port_.press(0);  // OK is the first button of both
  return true;
}

NoticeResult NoticeWindow::alarm(const std::string& message, int dx, int dy) {
  const auto layout = layoutPlacedNotice(message, NoticeKind::Warning, NoticeButtons::OkCancel, dx, dy,
                                         mainWindow_.left(), mainWindow_.top(), scale());
  switch (show(layout, true)) {
    case 0: return NoticeResult::Ok;
    case 1: return NoticeResult::Cancel;
    default: return NoticeResult::Closed;
  }
}

NoticeResult NoticeWindow::placed(const std::string& message, NoticeKind kind, NoticeButtons buttons, int dx,
                                  int dy) {
  const auto layout =
      layoutPlacedNotice(message, kind, buttons, dx, dy, mainWindow_.left(), mainWindow_.top(), scale());
  switch (show(layout, false)) {
    case 0: return NoticeResult::Ok;
    // Without a Cancel button index 1 names no button and counts as closed.
    case 1: return buttons == NoticeButtons::OkCancel ? NoticeResult::Cancel : NoticeResult::Closed;
    default: return NoticeResult::Closed;
  }
}

void NoticeWindow::information(const std::string& message, int dx, int dy) {
  auto layout = layoutPlacedNotice(message, NoticeKind::Information, NoticeButtons::Ok, dx, dy, mainWindow_.left(),
                                   mainWindow_.top(), scale());
  layout.style = NoticeStyle::Information;
  show(layout, false);
}

int NoticeWindow::choice(const std::string& message, const std::vector<std::string>& buttons, int dx, int dy) {
  NoticeLayout layout = layoutPlacedNotice(message, NoticeKind::Information, NoticeButtons::Ok, dx, dy,
                                           mainWindow_.left(), mainWindow_.top(), scale());
  layout.buttons = buttons;
  layout.enterButton = 0;
  // With three buttons Escape gives index 2; with none it stays 0 instead of becoming -1.
  layout.escapeButton = buttons.empty() ? 0 : static_cast<int>(buttons.size()) - 1;
  const int index = show(layout, false);
  return index >= 0 && index < static_cast<int>(buttons.size()) ? index : -1;
}

int NoticeWindow::captioned(const std::string& message, const std::array<std::string, 4>& captions) {
  const auto layout = layoutCaptionedNotice(message, captions, mainWindow_.left(), mainWindow_.top(), scale());
  const int index = show(layout, true);
  // Shifted by one so that 0 is free for a window closed otherwise: Enter's button, index 2, is
  // returned as 3.
  return index >= 0 && index < 4 ? index + 1 : 0;
}

}  // namespace treberon
