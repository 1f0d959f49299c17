#pragma once
// SIGTERM, SIGINT and SIGHUP as events of the Qt event loop. The signal
// handler only writes the signal's number into a pipe; the loop reads it
// and calls onSignal on the UI thread, where the shutdown may do anything
// (a signal handler may do next to nothing). One instance at a time; its
// end restores the handlers that were there before.
#include <QObject>

#include <csignal>
#include <functional>

class QSocketNotifier;

namespace treberon::platform {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void readSignals();

  std::function<void(int)> onSignal_;
  int readFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  struct sigaction previous_[3] = {};
};

}  // namespace treberon::platform
