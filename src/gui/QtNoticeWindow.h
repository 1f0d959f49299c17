#pragma once
// The program's message window as a Qt dialog, laid out as the engine says
// and run modally with a nested event loop (the engine's timers go on).
#include <QDialog>
#include <QPointer>
#include <vector>

#include <functional>

#include "core/NoticeWindow.h"

class QPushButton;
class QTextEdit;

namespace treberon::gui {

class NoticeDialog : public QDialog {
  Q_OBJECT
 public:
  NoticeDialog(const NoticeLayout& layout, QWidget* parent);
  // Index of the button that closed it, -1 when closed otherwise.
  int pressed() const { return pressed_; }
  const std::vector<QPushButton*>& buttons() const { return buttons_; }
  // The message: it wraps, and scrolls when the screen has no room for all.
  QTextEdit* message() const { return message_; }

  // Closes the window with that button, as a click on it would.
  void press(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:

  NoticeLayout layout_;
  std::vector<QPushButton*> buttons_;
  QTextEdit* message_ = nullptr;
  int pressed_ = -1;
};

class QtNoticeWindow : public NoticeWindowPort {
 public:
  explicit QtNoticeWindow(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
  // The display is gone and the process is ending: a window could neither
  // be seen nor answered, and its event loop would not run. From then on
  // every notice counts as closed at once.
  void displayGone() { displayGone_ = true; }
  int show(const NoticeLayout& layout) override;
  void press(int index) override;
  // Hears of a brewer call or an alarm as it opens.
  std::function<void(const NoticeLayout&)> onCallOpened;

  // The window a notice opening now belongs to.
  QWidget* owner() const;

 private:
  QWidget* mainWindow_;
  std::vector<QPointer<NoticeDialog>> open_;  // innermost last
  bool displayGone_ = false;
};

}  // namespace treberon::gui
