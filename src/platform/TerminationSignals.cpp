#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace treberon::platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end of the pipe, for the handler: -1 while no instance lives.
volatile sig_atomic_t writeFd = -1;

void noteSignal(int signal) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signal);
  // A full pipe loses the byte: signals enough are already waiting.
  [[maybe_unused]] const auto written = ::write(writeFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (writeFd != -1) throw std::logic_error("TerminationSignals: one instance at a time");
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("TerminationSignals: no pipe");
  readFd_ = fds[0];
  writeFd = fds[1];
  notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);

  struct sigaction action = {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted system calls go on: the signal is handled later, in the loop.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

TerminationSignals::~TerminationSignals() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
  const int fd = writeFd;
  writeFd = -1;
  ::close(fd);
  ::close(readFd_);
}

void TerminationSignals::readSignals() {
  unsigned char byte = 0;
  while (::read(readFd_, &byte, 1) == 1) {
    // The callback may run a nested event loop, in which this is called again.
    if (onSignal_) onSignal_(byte);
  }
}

}  // namespace treberon::platform
