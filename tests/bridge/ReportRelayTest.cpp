/*
 * Checks that a report delivered on a reader thread reaches the callback later, on the thread of
 * the Qt application. The relay has to copy each report, as the reader changes its buffer straight
 * after the call.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <thread>
#include <vector>

#include "ReportRelay.h"

namespace fuehlwerk {
namespace {

TEST(ReportRelay, HandsReportsFromTheReaderThreadToTheUiThread) {
  std::vector<std::vector<std::uint8_t>> received;
  std::vector<QThread*> threads;
  ReportRelay relay([&](std::span<const std::uint8_t> report) {
    received.emplace_back(report.begin(), report.end());
    threads.push_back(QThread::currentThread());
  });

  std::vector<std::uint8_t> report(64, 0);
  report[1] = 2;
  std::thread reader([&] {
    relay.deliver(report);
    report[1] = 3;  // the reader reuses its buffer at once
    relay.deliver(report);
  });
  // Joining first means that both deliveries are finished and the vectors are read without a race.
  reader.join();
  EXPECT_TRUE(received.empty());  // nothing runs on the reader's thread

  // Runs the queued deliveries on this thread, in the order in which they were posted.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].size(), 64u);
  EXPECT_EQ(received[0][1], 2);
  EXPECT_EQ(received[1][1], 3);
  EXPECT_EQ(threads[0], QCoreApplication::instance()->thread());
}

}  // namespace
}  // namespace fuehlwerk
