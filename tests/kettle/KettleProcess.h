#pragma once
// The real treberon-kettle as a child process, its output in a file, and
// the helpers its tests share.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "fakes/TempDir.h"

namespace treberon::kettle {

// Runs the event loop until `done` holds, at most maxMs; the last answer.
template <typename Done>
bool spinUntil(Done done, int maxMs) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < maxMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A free UDP port on 127.0.0.1 at this moment.
inline int freeUdpPort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

class KettleProcess {
 public:
  explicit KettleProcess(const std::vector<std::string>& arguments);

  // The status lines so far.
  std::vector<std::string> lines() const;
  // The rest of the first line that starts with `prefix`, waiting for it.
  std::string valueAfter(const std::string& prefix, int maxMs);
  // Whether a status line written from now on contains `text`, waiting for it.
  bool saysFromNow(const std::string& text, int maxMs);

 private:
  fakes::TempDir dir_;
  std::unique_ptr<testing::ChildProcess> process_;
};

}  // namespace treberon::kettle
