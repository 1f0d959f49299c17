#include "platform/EventPump.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace treberon::platform {

void pumpEventsWhile(const std::function<bool()>& busy, int maxMs) {
  if (!busy()) return;
  const QDeadlineTimer deadline(maxMs);
  QEventLoop loop;
  QTimer check;
  check.setInterval(5);
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    if (!busy() || deadline.hasExpired()) loop.quit();
  });
  check.start();
  loop.exec();
}

}  // namespace treberon::platform
