#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "fakes/RelayRig.h"
#include "fakes/TempDir.h"
#include "platform/PosixSerialPort.h"

namespace treberon {
namespace {

// A pseudo-terminal pair: the card's end is the slave, the test reads the master.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slave_ = ::ptsname(master_);
    // Kept open, so the slave's settings outlive each write's close.
    keeper_ = ::open(slave_.c_str(), O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return keeper_ >= 0; }
  const std::string& slave() const { return slave_; }
  // What arrived, waiting at most 2 s for `count` bytes.
  std::string read(std::size_t count) {
    std::string got;
    while (got.size() < count) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      char b[64];
      const ssize_t n = ::read(master_, b, sizeof b);
      if (n <= 0) break;
      got.append(b, static_cast<std::size_t>(n));
    }
    return got;
  }
  bool nothingMore() {
    pollfd p{master_, POLLIN, 0};
    return ::poll(&p, 1, 50) == 0;
  }
  termios settings() const {
    termios t{};
    ::tcgetattr(master_, &t);  // a master reports its slave's settings
    return t;
  }

 private:
  int master_ = -1;
  int keeper_ = -1;
  std::string slave_;
};

std::string commands(const char* bits) {
  std::string s;
  for (int i = 0; i < 8; ++i) s += {'\xFF', static_cast<char>(8 - i), bits[i] == '1' ? '\x01' : '\x00'};
  return s;
}

class KmtronicSerial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    auto& hw = rig.hardware;
    rig.build({hw.portIo, hw.libftdi, serial, hw.hidapi, hw.plugs, hw.scripts});
    rig.box("USB").setChecked(true);
    rig.list("ComboBox2").setText("KMTronic");
    rig.relays->settings().refreshFromControls();
    // A name like those under /dev/serial/by-id, which goes when the card is unplugged.
    link = dir / "kmtronic";
    std::filesystem::create_symlink(pty.slave(), link);
    rig.relays->settings().UsbComPort = link.string();
  }
  PseudoTerminal pty;
  fakes::TempDir dir;
  std::filesystem::path link;
  platform::PosixSerialPort serial;
  fakes::RelayRig rig;
};

TEST_F(KmtronicSerial, TheCardReadsEightCommandsRelayEightFirstAt9600Baud8N1) {
  rig.setLoads(1, 0, 0, 4);
  rig.relays->UpdateRelays();
  EXPECT_EQ(pty.read(24), commands("00001001"));
  EXPECT_TRUE(pty.nothingMore());
  EXPECT_EQ(rig.port(), link.string());
  const termios t = pty.settings();
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u) << "no parity, one stop bit, no hardware flow control";
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u) << "no software flow control";
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << "bytes go out as they are";
}

TEST_F(KmtronicSerial, AVanishedPortShowsErrAndTheNextWriteRecovers) {
  rig.setLoads(0, 2, 0, 0);
  rig.relays->UpdateRelays();
  EXPECT_EQ(pty.read(24), commands("00000010"));
  std::filesystem::remove(link);  // unplugged
  rig.relays->UpdateRelays();
  EXPECT_EQ(rig.port(), "Err");
  EXPECT_TRUE(pty.nothingMore());
  std::filesystem::create_symlink(pty.slave(), link);  // plugged in again
  rig.setLoads(0, 0, 3, 0);
  rig.relays->UpdateRelays();
  EXPECT_EQ(rig.port(), link.string());
  EXPECT_EQ(pty.read(24), commands("00000100"));
}

TEST(PosixSerialPort, ReportsItsErrorsInsteadOfThrowing) {
  platform::PosixSerialPort port;
  port.Connect("/nonexistent/tty");
  EXPECT_NE(port.LastError(), 0);
  port.Config(KmtronicRelayCard::kSettings);
  EXPECT_NE(port.LastError(), 0);
  port.SendString("x");
  EXPECT_NE(port.LastError(), 0);
  port.CloseSocket();
  PseudoTerminal pty;
  ASSERT_TRUE(pty.ok());
  port.Connect(pty.slave());
  EXPECT_EQ(port.LastError(), 0);
  port.Config({9600, 8, Parity::None, 1, false, false});
  EXPECT_EQ(port.LastError(), 0);
  port.Config({12345, 8, Parity::None, 1, false, false});
  EXPECT_NE(port.LastError(), 0) << "a speed the port cannot take";
}

}  // namespace
}  // namespace treberon
