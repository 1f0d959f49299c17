#pragma once
// Waiting on the Qt event loop in the tests of real sockets: the loop runs
// while the test waits, so the sockets' notifiers fire.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>

namespace treberon::testing {

// Runs the event loop until `done` holds, at most `timeoutMs`.
template <typename Done>
bool spinUntil(Done done, int timeoutMs = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

inline void spinFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A free UDP port on 127.0.0.1 at this moment.
inline int freeUdpPort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

}  // namespace treberon::testing
