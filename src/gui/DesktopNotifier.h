#pragma once
// Tells the desktop of a brewer call or an alarm (freedesktop
// notifications over the session D-Bus), so that a brewer away from the
// kettle's window hears of it. Without a session bus or a notification
// service nothing is shown, and nothing waits for an answer.
#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace treberon::gui {

class DesktopNotifier {
 public:
  explicit DesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QString iconPath = {});
  // A call's text: its first line the summary, the rest the body.
  void notify(const QString& message);
  // The desktop's number of the last one shown, once it has answered; 0 before.
  uint shownId() const { return shownId_; }

  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";

 private:
  QDBusConnection bus_;
  QString iconPath_;
  // The last one shown; a new call takes its place on the desktop.
  uint shownId_ = 0;
  // Answers that arrive after the notifier is gone go nowhere.
  QObject answers_;
};

}  // namespace treberon::gui
