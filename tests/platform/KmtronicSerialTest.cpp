/*
 * Sends relay states through the real serial port into pseudo-terminals and reads at the other end
 * what a card would receive. UpdateRelays writes the state of all eight relays each time, and
 * rig.port() then shows the port's name or Err. The fixtures differ in what goes wrong: a symlink
 * that vanishes, a line that is full while time is virtual, or a device folder in which another
 * device turns up under the card's name. Settings are refreshed from the controls before the first
 * write.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes/RelayRig.h"
#include "fakes/TempDir.h"
#include "platform/PosixSerialPort.h"

namespace treberon {
namespace {

// A pseudo-terminal pair: the card's end is the slave, the test reads the master.
class PseudoTerminal {
 public:
  // An early return leaves the keeper at -1, which ok() reports; the tests check it before using
  // the pair.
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
      // Two seconds of silence end the wait. The caller then gets a short string and its
      // comparison fails, rather than the test hanging.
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
    // Only a timeout of 50 ms counts as quiet. A hang-up or an error on the line makes poll return
    // something else and so fails the check.
    return ::poll(&p, 1, 50) == 0;
  }
  // The far end stops reading: the line's buffer fills to the brim.
  void fill() {
    // Non-blocking, so a full line makes the write fail instead of holding the test.
    const int fd = ::open(slave_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    const std::string chunk(512, 'x');
    // The kernel moves bytes on to the far end's buffer a moment later: full
    // is when no room comes back for a while.
    for (pollfd p{fd, POLLOUT, 0}; ::poll(&p, 1, 100) > 0; p.revents = 0) {
      while (::write(fd, chunk.data(), chunk.size()) > 0) {
      }
      while (::write(fd, chunk.data(), 1) > 0) {  // the last bytes that fit
      }
    }
    ::close(fd);
  }
  // The far end reads again: everything waiting is taken.
  void drain() {
    char b[4096];
    for (pollfd p{master_, POLLIN, 0}; ::poll(&p, 1, 50) > 0; p.revents = 0) {
      if (::read(master_, b, sizeof b) <= 0) break;
    }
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

// The leftmost digit is relay 8, and each relay takes three bytes: FF, its number, then 1 or 0.
// For "00001001", index 4 gives relay 4 on and index 7 gives relay 1 on, in 24 bytes altogether.
// Appending a list of characters keeps the zero bytes, which a C string would cut off.
std::string commands(const char* bits) {
  std::string s;
  for (int i = 0; i < 8; ++i) s += {'\xFF', static_cast<char>(8 - i), bits[i] == '1' ? '\x01' : '\x00'};
  return s;
}

// The relay channels with the USB card a KMTronic on `serial`.
void useKmtronicOn(fakes::RelayRig& rig, platform::PosixSerialPort& serial) {
  auto& hw = rig.hardware;
  rig.build({hw.portIo, hw.libftdi, serial, hw.hidapi, hw.plugs, hw.scripts});
  rig.box("USB").setChecked(true);
  rig.list("ComboBox2").setText("KMTronic");
  rig.relays->settings().refreshFromControls();
}

class KmtronicSerial : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    useKmtronicOn(rig, serial);
    // A name like those under /dev/serial/by-id, which goes when the card is unplugged.
    link = dir / "kmtronic";
    std::filesystem::create_symlink(pty.slave(), link);
    // Set after the refresh, which takes the settings from the controls and not from this link.
    rig.relays->settings().UsbComPort = link.string();
  }
  PseudoTerminal pty;
  fakes::TempDir dir;
  std::filesystem::path link;
  platform::PosixSerialPort serial;
  fakes::RelayRig rig;
};

// Loads 1 and 4 switch relays 1 and 4, so the fifth and the last of the eight commands carry a 1.
TEST_F(KmtronicSerial, TheCardReadsEightCommandsRelayEightFirstAt9600Baud8N1) {
  rig.setLoads(1, 0, 0, 4);
  rig.relays->UpdateRelays();
  EXPECT_EQ(pty.read(24), commands("00001001"));
  EXPECT_TRUE(pty.nothingMore());
  EXPECT_EQ(rig.port(), link.string());
  // Read after the write is over; the descriptor the pair keeps open preserves the settings until
  // then.
  const termios t = pty.settings();
  EXPECT_EQ(::cfgetospeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(::cfgetispeed(&t), static_cast<speed_t>(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u) << "no parity, one stop bit, no hardware flow control";
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u) << "no software flow control";
  EXPECT_EQ(t.c_oflag & OPOST, 0u) << "bytes go out as they are";
}

// Only the name goes away, while the pseudo-terminal stays open, so a byte sent in spite of the
// error would be seen. After the link returns, the next update must succeed with no other step to
// reset the error.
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

// The port's waits for room in virtual time: a wait that finds no room
// takes all the time it was given.
struct VirtualWaits {
  std::int64_t nowMs = 0;
  int waits = 0;
  // Both functions refer to this object, so it has to outlive the port that uses them.
  platform::SerialWaits waitsOfPort() {
    return {[this] { return nowMs; },
            [this](int fd, int timeoutMs) {
              ++waits;
              pollfd p{fd, POLLOUT, 0};
              // Asks with a zero timeout, so no real time passes. A full line then adds the whole
              // timeout to the virtual clock, and a line with room adds 1 ms.
              const bool room = ::poll(&p, 1, 0) > 0;
              nowMs += room ? 1 : timeoutMs;
              return room;
            }};
  }
};

class KmtronicStalledLine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.ok());
    useKmtronicOn(rig, serial);
    rig.relays->settings().UsbComPort = pty.slave();
  }
  PseudoTerminal pty;
  // Declared before the port, which is built from its functions.
  VirtualWaits clock;
  platform::PosixSerialPort serial{platform::kDeviceFolder, clock.waitsOfPort()};
  fakes::RelayRig rig;
};

TEST_F(KmtronicStalledLine, AWriteOfTheWholeStateWaitsOnceThenShowsErrAndTheNextRecovers) {
  // Has to come before the line is filled. The wait counter runs from the start of the test, so
  // the single wait expected below also means that this update needed none.
  rig.relays->UpdateRelays();  // sets the line up
  pty.fill();
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  EXPECT_EQ(rig.port(), "Err");
  EXPECT_EQ(clock.waits, 1) << "the eight commands share one wait";
  EXPECT_LE(clock.nowMs, platform::PosixSerialPort::kWriteWaitMs);
  // Takes the filler and the 24 bytes of the first update as well, so the read below sees the last
  // update alone.
  pty.drain();
  rig.relays->UpdateRelays();
  EXPECT_EQ(rig.port(), pty.slave());
  EXPECT_EQ(pty.read(24), commands("00000001"));
}

// The first write uses up the whole wait and the other seven fail at once. The clock therefore
// ends at exactly one wait instead of eight.
TEST_F(KmtronicStalledLine, AllWritesOfAConnectionShareOneWait) {
  serial.Connect(pty.slave());
  serial.Config(KmtronicRelayCard::kSettings);
  ASSERT_EQ(serial.LastError(), 0);
  pty.fill();
  for (int i = 0; i < 8; ++i) {
    serial.SendString("abc");
    EXPECT_NE(serial.LastError(), 0);
  }
  EXPECT_EQ(clock.waits, 1);
  EXPECT_EQ(clock.nowMs, platform::PosixSerialPort::kWriteWaitMs);
  serial.CloseSocket();
}

// A folder stands in for /dev: the card is "COM8", first /dev/ttyUSB7 with
// its link under serial/by-id; another pseudo-terminal is a stranger.
struct CardOnCom8 {
  // COM8 leads to ttyUSB7, one number lower. The by-id link is relative and climbs two folders to
  // that name, which in turn leads to the card's pseudo-terminal.
  CardOnCom8() {
    std::filesystem::create_directories(devices / "serial/by-id");
    link("ttyUSB7", card.slave());
    link("serial/by-id/usb-KMTronic_USB_8_Relay_KT01-if00-port0", "../../ttyUSB7");
    auto& hw = rig.hardware;
    rig.build({hw.portIo, hw.libftdi, serial, hw.hidapi, hw.plugs, hw.scripts});
    rig.box("USB").setChecked(true);
    rig.list("ComboBox2").setText("KMTronic");
    rig.list("ComboBox7").setText("COM8");
    rig.relays->settings().refreshFromControls();
  }
  // An existing name is removed first, because create_symlink fails on one. Removing a name that
  // does not exist is no error, so the same call serves for new links.
  void link(const std::string& name, const std::string& target) {
    std::filesystem::remove(devices / name);
    std::filesystem::create_symlink(target, devices / name);
  }
  PseudoTerminal card;
  PseudoTerminal stranger;
  // Declared before the port, which takes its path as the device folder.
  fakes::TempDir devices;
  platform::PosixSerialPort serial{devices.path().string()};
  fakes::RelayRig rig;
};

// The first update goes through, so the card has been seen under its name. After the change the
// next update must show Err and send nothing to either pseudo-terminal.
TEST(KmtronicCardIdentity, AnotherDeviceUnderTheCardsNameShowsErrAndGetsNothing) {
  struct Case {
    const char* what;
    std::function<void(CardOnCom8&)> change;
  };
  const std::vector<Case> cases = {
      {"the card went and COM8 now finds a ttyACM7",
       [](CardOnCom8& c) {
         std::filesystem::remove(c.devices / "ttyUSB7");
         std::filesystem::remove(c.devices / "serial/by-id/usb-KMTronic_USB_8_Relay_KT01-if00-port0");
         c.link("ttyACM7", c.stranger.slave());
       }},
      {"another device took the name ttyUSB7", [](CardOnCom8& c) { c.link("ttyUSB7", c.stranger.slave()); }},
      {"another adapter has the same device number",
       [](CardOnCom8& c) {
         // The name ttyUSB7 still leads to the card's own pseudo-terminal here. Only the by-id
         // name differs, and that alone must stop the write.
         std::filesystem::remove(c.devices / "serial/by-id/usb-KMTronic_USB_8_Relay_KT01-if00-port0");
         c.link("serial/by-id/usb-FTDI_FT232R_A10K-if00-port0", "../../ttyUSB7");
       }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, since a change alters the device folder and the port has already
    // been used.
    CardOnCom8 com8;
    ASSERT_TRUE(com8.card.ok() && com8.stranger.ok());
    com8.rig.setLoads(1, 0, 0, 0);
    com8.rig.relays->UpdateRelays();
    EXPECT_EQ(com8.rig.port(), "COM8") << c.what;
    EXPECT_EQ(com8.card.read(24), commands("00000001")) << c.what;
    c.change(com8);
    com8.rig.relays->UpdateRelays();
    EXPECT_EQ(com8.rig.port(), "Err") << c.what;
    EXPECT_TRUE(com8.stranger.nothingMore()) << c.what;
    EXPECT_TRUE(com8.card.nothingMore()) << c.what;
  }
}

// Each call after the failed Connect must report an error of its own accord and not throw. The
// same object is then used on a working line, which shows that the earlier errors do not stick.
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
  // The line is open and was just configured, so the error can come only from the speed.
  port.Config({12345, 8, Parity::None, 1, false, false});
  EXPECT_NE(port.LastError(), 0) << "a speed the port cannot take";
}

}  // namespace
}  // namespace treberon
