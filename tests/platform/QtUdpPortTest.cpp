// QtUdpPort on real sockets on 127.0.0.1 with the Qt event loop: bursts
// of any size leave the link reading, a flood leaves the loop running, the
// port is ours alone and every datagram comes with its sender.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QUdpSocket>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EventLoopWaits.h"
#include "platform/QtUdpPort.h"

namespace treberon {
namespace {

using testing::freeUdpPort;
using testing::spinFor;
using testing::spinUntil;

// A plain socket of another program, as it may set itself up.
class RawSocket {
 public:
  RawSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;
  void reuse(int option) {
    const int on = 1;
    ASSERT_EQ(::setsockopt(fd_, SOL_SOCKET, option, &on, sizeof on), 0);
  }
  bool bind(const char* host, int port) {
    const sockaddr_in a = address(host, port);
    return ::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  }
  void sendTo(int port, const std::string& bytes) {
    const sockaddr_in a = address("127.0.0.1", port);
    ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
  }

 private:
  static sockaddr_in address(const char* host, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, host, &a.sin_addr);
    return a;
  }
  int fd_;
};

struct Burst {
  const char* name;
  int datagrams;
  int receiverMs;  // what the receiver takes for each datagram
};

class Bursts : public ::testing::TestWithParam<Burst> {};

// The Arduino sends a reading a second: whatever came in before, each of
// them arrives. 64 datagrams were read a turn, and a queued call read the
// rest: from 65 on the socket fell silent for good.
TEST_P(Bursts, EveryReadingAfterTheBurstArrives) {
  const Burst& b = GetParam();
  platform::QtUdpPort udp;
  const int in = freeUdpPort();
  ASSERT_TRUE(udp.listen(in));
  std::vector<std::string> got;
  udp.setReceiver([&](std::string datagram, std::string) {
    if (b.receiverMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(b.receiverMs));
    got.push_back(std::move(datagram));
  });
  QUdpSocket board;
  ASSERT_TRUE(board.bind(QHostAddress::LocalHost, 0));
  for (int i = 0; i < b.datagrams; ++i) board.writeDatagram(QByteArray("T01.0t"), QHostAddress::LocalHost, in);
  ASSERT_TRUE(spinUntil([&] { return !got.empty(); }, 3000));
  for (const char* reading : {"T02.0t", "T03.0t"}) {
    spinFor(1000);
    board.writeDatagram(QByteArray(reading), QHostAddress::LocalHost, in);
    EXPECT_TRUE(spinUntil([&] { return got.back() == reading; }, 3000 + b.datagrams * b.receiverMs))
        << reading << " after " << got.size() << " datagrams";
  }
}

INSTANTIATE_TEST_SUITE_P(Arduino, Bursts,
                         ::testing::Values(Burst{"One", 1, 0}, Burst{"SixtyFour", 64, 0},
                                           Burst{"SixtyFive", 65, 0}, Burst{"FiveThousand", 5000, 0},
                                           Burst{"SixtyFiveToASlowReceiver", 65, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Datagrams faster than the receiver takes them, for a second: the queue
// never runs empty, and still the event loop serves its timers, the
// datagrams keep coming in, and afterwards the readings arrive.
TEST(QtUdpPortFlood, TheEventLoopRunsOnUnderAFlood) {
  platform::QtUdpPort udp;
  const int in = freeUdpPort();
  ASSERT_TRUE(udp.listen(in));
  int got = 0;
  std::string last;
  udp.setReceiver([&](std::string datagram, std::string) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++got;
    last = std::move(datagram);
  });
  std::atomic<bool> flooding = true;
  std::thread flood([&] {
    RawSocket s;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      for (int i = 0; i < 20; ++i) s.sendTo(in, "T01.0t");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    flooding = false;
  });
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ticks += flooding ? 1 : 0; });
  timer.start(10);
  spinUntil([&] { return !flooding; }, 5000);
  flood.join();
  EXPECT_GE(ticks, 10);
  EXPECT_GE(got, 100);

  QUdpSocket board;
  ASSERT_TRUE(board.bind(QHostAddress::LocalHost, 0));
  spinFor(500);  // what the flood left in the queue
  board.writeDatagram(QByteArray("T02.0t"), QHostAddress::LocalHost, in);
  EXPECT_TRUE(spinUntil([&] { return last == "T02.0t"; }, 3000));
}

struct Intruder {
  const char* name;
  const char* host;
  bool qtSocket;        // a QUdpSocket that asks to share the port, else a plain socket
  bool reusePortToo;    // the plain socket sets SO_REUSEPORT beside SO_REUSEADDR
};

class TakingThePort : public ::testing::TestWithParam<Intruder> {};

// A second program cannot bind Port-IN while the link listens on it, and
// the readings keep coming to the link.
TEST_P(TakingThePort, FailsWhileTheLinkListens) {
  const Intruder& intruder = GetParam();
  platform::QtUdpPort udp;
  const int in = freeUdpPort();
  ASSERT_TRUE(udp.listen(in));
  std::vector<std::string> got;
  udp.setReceiver([&](std::string datagram, std::string) { got.push_back(std::move(datagram)); });

  bool bound = false;
  QUdpSocket qtSocket;
  RawSocket raw;
  if (intruder.qtSocket) {
    bound = qtSocket.bind(QHostAddress(QString::fromLatin1(intruder.host)), static_cast<quint16>(in),
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
  } else {
    raw.reuse(SO_REUSEADDR);
    if (intruder.reusePortToo) raw.reuse(SO_REUSEPORT);
    bound = raw.bind(intruder.host, in);
  }
  EXPECT_FALSE(bound);

  RawSocket board;
  ASSERT_TRUE(board.bind("127.0.0.1", 0));
  board.sendTo(in, "T04.5t");
  EXPECT_TRUE(spinUntil([&] { return !got.empty(); }, 3000));
}

INSTANTIATE_TEST_SUITE_P(
    Arduino, TakingThePort,
    ::testing::Values(Intruder{"QtSharingAnyAddress", "0.0.0.0", true, false},
                      Intruder{"QtSharingLoopback", "127.0.0.1", true, false},
                      Intruder{"ReuseAddrAnyAddress", "0.0.0.0", false, false},
                      Intruder{"ReuseAddrLoopback", "127.0.0.1", false, false},
                      Intruder{"ReuseAddrAndPort", "0.0.0.0", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A port that another program holds, sharing or not, is not shared: the
// link's listen fails until the port is free.
TEST(QtUdpPortBind, APortHeldElsewhereFailsUntilItIsFree) {
  platform::QtUdpPort udp;
  const int in = freeUdpPort();
  {
    RawSocket other;
    other.reuse(SO_REUSEADDR);
    ASSERT_TRUE(other.bind("0.0.0.0", in));
    EXPECT_FALSE(udp.listen(in));
  }
  {
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress::AnyIPv4, static_cast<quint16>(in), QAbstractSocket::DontShareAddress));
    EXPECT_FALSE(udp.listen(in));
  }
  EXPECT_TRUE(udp.listen(in));
}

// Linux routes all of 127/8 to the loopback: a socket bound to 127.0.0.2
// is another host to the link.
TEST(QtUdpPortSender, EachDatagramComesWithItsSender) {
  platform::QtUdpPort udp;
  const int in = freeUdpPort();
  ASSERT_TRUE(udp.listen(in));
  std::vector<std::string> senders;
  udp.setReceiver([&](std::string, std::string senderHost) { senders.push_back(std::move(senderHost)); });
  for (const char* host : {"127.0.0.2", "127.0.0.1"}) {
    RawSocket s;
    ASSERT_TRUE(s.bind(host, 0)) << host;
    s.sendTo(in, "T04.5t");
    ASSERT_TRUE(spinUntil([&] { return !senders.empty() && senders.back() == host; }, 3000)) << host;
  }
  EXPECT_EQ(senders, (std::vector<std::string>{"127.0.0.2", "127.0.0.1"}));
}

}  // namespace
}  // namespace treberon
