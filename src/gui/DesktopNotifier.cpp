/*
 * Sends a message to the desktop as one asynchronous D-Bus call: the text is cut into summary and
 * body, sent with the number of the last notification, and the answer's number is kept for the
 * next call.
 */
#include "gui/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace treberon::gui {

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QString iconPath)
    : bus_(std::move(bus)), iconPath_(std::move(iconPath)) {}

void DesktopNotifier::notify(const QString& message) {
  if (!bus_.isConnected()) return;
  QString text = message;
  // CR LF must go first: replacing lone CRs before it would turn each CR LF into two line ends.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text = text.trimmed();
  const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
  const QString summary = lineEnd < 0 ? text : text.left(lineEnd).trimmed();
  const QString body = lineEnd < 0 ? QString() : text.mid(lineEnd + 1).trimmed();
  QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                     QLatin1String(kService), QStringLiteral("Notify"));
  // Critical: the desktop keeps it until the brewer has seen it.
  const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar{2})},
                          {QStringLiteral("desktop-entry"), QStringLiteral("treberon")}};
  // The arguments stand in the order the Notify method expects. A number of 0 asks for a new
  // notification, and the closing int 0 means it does not expire.
  call << QStringLiteral("Treberon") << shownId_ << iconPath_ << summary << body << QStringList() << hints
       << int{0};
  // The answer (the notification's number) comes when it comes.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), &answers_);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &answers_, [this, watcher] {
    const QDBusPendingReply<uint> reply = *watcher;
    // An error answer leaves the number as it was.
    if (reply.isValid()) shownId_ = reply.value();
    watcher->deleteLater();
  });
}

}  // namespace treberon::gui
