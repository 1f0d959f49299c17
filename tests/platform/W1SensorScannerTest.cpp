// The DS18B20 read on a worker: on a fake 1-Wire folder, the answer comes
// through the event loop, and a read that waits (as w1_slave does for
// 750 ms a sensor) never holds up the caller.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "fakes/NamedPipe.h"
#include "fakes/TempDir.h"
#include "platform/QtW1SensorScanner.h"

namespace treberon {
namespace {

const std::string kGood = "72 01 4b 46 7f ff 0e 10 57 : crc=57 YES\n72 01 4b 46 7f ff 0e 10 57 t=23125\n";

template <typename Done>
bool pumpUntil(Done done, int timeoutMs = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

TEST(W1SensorScanner, TheAnswerComesThroughTheEventLoop) {
  fakes::TempDir dir;
  dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  platform::QtW1SensorScanner scanner;
  std::optional<W1Scan> answer;
  scanner.scan(dir / "w1", [&](W1Scan scan) { answer = std::move(scan); });
  EXPECT_FALSE(answer);  // never inside scan()
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->folderFound);
  ASSERT_EQ(answer->sensors.size(), 1U);
  EXPECT_EQ(answer->sensors[0].id, "28-0316a2795dff");
  EXPECT_EQ(answer->sensors[0].value.milliC, 23125);
}

TEST(W1SensorScanner, AReadThatWaitsHoldsUpNeitherTheCallerNorTheEventLoop) {
  fakes::TempDir dir;
  std::filesystem::create_directories(dir / "w1/28-0316a2795dff");
  const auto slave = dir / "w1/28-0316a2795dff/w1_slave";
  ASSERT_TRUE(fakes::makeNamedPipe(slave));  // a read waits until the test writes
  platform::QtW1SensorScanner scanner;
  std::optional<W1Scan> answer;
  QElapsedTimer took;
  took.start();
  scanner.scan(dir / "w1", [&](W1Scan scan) { answer = std::move(scan); });
  EXPECT_LT(took.elapsed(), 100);
  // The event loop goes on while the worker waits on the sensor.
  bool timerFired = false;
  QTimer::singleShot(50, [&] { timerFired = true; });
  EXPECT_TRUE(pumpUntil([&] { return timerFired; }, 2000));
  EXPECT_FALSE(answer);
  // A second scan waits for the first; a third takes its place.
  std::optional<W1Scan> second;
  std::optional<W1Scan> third;
  scanner.scan(dir / "w1", [&](W1Scan scan) { second = std::move(scan); });
  scanner.scan(dir / "none", [&](W1Scan scan) { third = std::move(scan); });
  // The sensor answers.
  const int writer = ::open(slave.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, kGood.data(), kGood.size()), static_cast<ssize_t>(kGood.size()));
  ::close(writer);
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value() && third.has_value(); }));
  ASSERT_EQ(answer->sensors.size(), 1U);
  EXPECT_EQ(answer->sensors[0].value.milliC, 23125);
  EXPECT_FALSE(third->folderFound);
  EXPECT_FALSE(second);
}

TEST(W1SensorScanner, NoAnswerOnceTheScannerIsGone) {
  fakes::TempDir dir;
  dir.write("w1/28-0316a2795dff/w1_slave", kGood);
  bool answered = false;
  {
    platform::QtW1SensorScanner scanner;
    scanner.scan(dir / "w1", [&](W1Scan) { answered = true; });
  }
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(answered);
}

TEST(W1SensorScanner, TheFolderIsTheScriptsOne) {
  ::unsetenv("TREBERON_W1_DEVICES");
  EXPECT_EQ(platform::QtW1SensorScanner().defaultFolder(), "/sys/bus/w1/devices");
  ::setenv("TREBERON_W1_DEVICES", "/tmp/w1", 1);
  EXPECT_EQ(platform::QtW1SensorScanner().defaultFolder(), "/tmp/w1");
  ::unsetenv("TREBERON_W1_DEVICES");
}

}  // namespace
}  // namespace treberon
