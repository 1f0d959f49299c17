// Signals reach the program as events of its loop, never inside the handler.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <csignal>
#include <string>
#include <vector>

#include "platform/TerminationSignals.h"

namespace treberon {
namespace {

class TerminationSignalsTest : public ::testing::TestWithParam<int> {};

// The callback only appends to a vector, so the test can tell when it ran and how often.
TEST_P(TerminationSignalsTest, TheSignalIsHandedToTheEventLoopAndTheProcessGoesOn) {
  std::vector<int> received;
  platform::TerminationSignals handler([&](int signal) { received.push_back(signal); });
  // raise returns only after the signal's handler has returned, so the empty vector checked next
  // means that the callback is still outstanding.
  ASSERT_EQ(std::raise(GetParam()), 0);
  EXPECT_TRUE(received.empty()) << "nothing runs inside the signal handler";
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (!received.empty()) loop.quit();
  });
  // The check polls every millisecond and quits the loop once the callback has run, so a passing
  // test does not wait the five seconds.
  check.start(1);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);  // safety net only
  loop.exec();
  EXPECT_EQ(received, std::vector<int>{GetParam()});
}

TEST_P(TerminationSignalsTest, ItsEndRestoresTheHandlerThatWasThere) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before = {};
  // SIG_IGN serves as a recognisable earlier handler, while before keeps the process's real one.
  sigaction(GetParam(), &ignore, &before);
  { platform::TerminationSignals handler([](int) {}); }
  struct sigaction after = {};
  // One call puts the real handler back and reports what the destructor left, so later tests are
  // unaffected even if the expectation fails.
  sigaction(GetParam(), &before, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace treberon
