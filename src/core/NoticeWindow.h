#pragma once
// The program's modal message window. The layout (placement relative to the
// main window, scaling, the captioned form's widths and buttons, the keys)
// is worked out here; the port only shows what it is handed and says which
// button closed it.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Controls.h"

namespace treberon {

// Where most notices open: 350 right of and 250 below the main window's corner.
inline constexpr int kNoticeDx = 350;
inline constexpr int kNoticeDy = 250;

class Form;

enum class NoticeKind { Warning, Information };
enum class NoticeStyle { Placed, Information, Captioned };
enum class NoticeButtons { Ok, OkCancel };
enum class NoticeResult { Ok, Cancel, Closed };

struct NoticeLayout {
  NoticeStyle style = NoticeStyle::Information;
  NoticeKind kind = NoticeKind::Information;
  std::string title;                 // "Warnung" or "Informationen"
  std::string message;               // lines separated by "\r"
  std::vector<std::string> buttons;  // captions, left to right
  int left = 0;                      // top-left corner on the screen
  int top = 0;
  double scale = 1.0;                // fonts and sizes are scaled by this
  // Captioned form only (already scaled): window width, the message label's
  // width and the buttons' rectangles in window coordinates, for a text of
  // up to four lines; a longer text makes the window taller and moves the
  // buttons down by as much. Zero width elsewhere: the window takes the size
  // of its text at the scaled font. Either grows up to the screen's height
  // and then scrolls its text.
  int width = 0;
  int height = 0;
  int messageWidth = 0;
  std::vector<Rect> buttonRects;
  int enterButton = 0;               // index into buttons
  int escapeButton = 0;
  // A brewer call or an alarm: the desktop tells of it also when the
  // brewer is away from the window.
  bool callsBrewer = false;
};

// Shows the window modally (the event loop and every timer keep running)
// and returns the index of the button that closed it, or -1 when it was
// closed otherwise.
class NoticeWindowPort {
 public:
  virtual ~NoticeWindowPort() = default;
  virtual int show(const NoticeLayout& layout) = 0;
  // Presses button `index` of the innermost window now open, as the
  // brewer's click would (its show returns that index); nothing when no
  // window is open.
  virtual void press(int index) = 0;
};

// Lays out the three forms.
NoticeLayout layoutPlacedNotice(const std::string& message, NoticeKind kind, NoticeButtons buttons, int dx, int dy,
                                int mainLeft, int mainTop, double scale);
NoticeLayout layoutCaptionedNotice(const std::string& message, const std::array<std::string, 4>& captions,
                                   int mainLeft, int mainTop, double scale);

class NoticeWindow {
 public:
  // Placed relative to `mainWindow` and scaled by its window scale at the
  // moment of showing.
  NoticeWindow(NoticeWindowPort& port, const Form& mainWindow);

  NoticeResult placed(const std::string& message, NoticeKind kind, NoticeButtons buttons, int dx, int dy);
  void information(const std::string& message, int dx, int dy);
  // A question with buttons of its own, placed as `placed` places it:
  // the index of the button pressed (Enter the first, Escape the last), or
  // -1 when the window was closed otherwise.
  int choice(const std::string& message, const std::vector<std::string>& buttons, int dx, int dy);
  // Returns the position 1..4 of the button pressed, 0 when closed otherwise.
  // The brewer call's window: a call while it is open.
  int captioned(const std::string& message, const std::array<std::string, 4>& captions);
  // A supervision alarm: a warning with OK and Cancel, a call while it is open.
  NoticeResult alarm(const std::string& message, int dx, int dy);

  // The text of the innermost open call (brewer call or alarm window), if any.
  std::optional<std::string> openCall() const;
  // Presses OK of the innermost open window when it is a call; false (and
  // nothing happens) when no call is open or another window stands over it.
  bool acknowledgeCall();
  bool anyOpen() const { return !open_.empty(); }
  // Whether the innermost open window is a call.
  bool callOnTop() const { return !open_.empty() && open_.back().call; }
  // Told whenever a window opens or closes.
  void setOnOpenChange(std::function<void()> onChange) { onOpenChange_ = std::move(onChange); }

 private:
  struct Open {
    std::string message;
    bool call = false;
  };
  int show(NoticeLayout layout, bool call);
  double scale() const;

  NoticeWindowPort& port_;
  const Form& mainWindow_;
  std::vector<Open> open_;  // innermost last
  std::function<void()> onOpenChange_;
};

}  // namespace treberon
