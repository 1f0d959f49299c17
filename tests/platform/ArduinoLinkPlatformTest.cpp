// The Arduino link on its real adapters: a pseudo-terminal as the board's
// USB port, UDP on 127.0.0.1 through the Qt event loop.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Form.h"
#include "core/forms/Forms.h"
#include "fakes/TempDir.h"
#include "links/ArduinoLink.h"
#include "links/ControllerMessage.h"
#include "platform/PosixSerialPort.h"
#include "EventLoopWaits.h"
#include "platform/QtUdpPort.h"

namespace treberon {
namespace {

using testing::freeUdpPort;
using testing::spinFor;
using testing::spinUntil;

class ArduinoOnAdapters : public ::testing::Test {
 protected:
  ArduinoOnAdapters()
      : form(forms::form1()),
        link(scheduler, form, state,
             ArduinoPorts{[] { return std::make_unique<platform::PosixSerialPort>(); }, udp}) {}
  void set(const char* name, const std::string& text) {
    form.find(name)->setText(text);
    if (form.find(name)->onChange) form.find(name)->onChange();
  }
  const Memo::Lines& trace() { return form.get<Memo>("Memo1").lines(); }
  bool traced(const std::string& line) { return std::find(trace().begin(), trace().end(), line) != trace().end(); }
  // The link as the Arduino's sensor on the LAN, IP-OUT 127.0.0.1.
  void onTheLan(int in, int out) {
    set("ComboBox39", "ARDUINO");
    set("ComboBox38", "LAN / WLAN");
    set("ComboBox36", std::to_string(out));
    set("ComboBox37", std::to_string(in));
    form.get<Edit>("Edit96").setText("127.0.0.1");
    form.get<Edit>("Edit96").leave();
    scheduler.advance(ArduinoLink::kSupervisionMs);
  }

  Scheduler scheduler;
  Form form;
  SharedState state;
  platform::QtUdpPort udp;
  ArduinoLink link;
};

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave_ = ::ptsname(master_);
  }
  ~PseudoTerminal() { close(); }
  const std::string& slave() const { return slave_; }
  void write(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), (ssize_t)bytes.size()); }
  std::string read(std::size_t count) {
    std::string got;
    char b[64];
    for (int i = 0; i < 100 && got.size() < count; ++i) {
      const ssize_t n = ::read(master_, b, sizeof b);
      if (n > 0) got.append(b, static_cast<std::size_t>(n));
      if (n <= 0) ::usleep(10000);
    }
    return got;
  }
  // A new pseudo-terminal whose slave is `name`, waiting up to 3 s for the
  // number to be free; none when it stays taken.
  static std::unique_ptr<PseudoTerminal> named(const std::string& name) {
    std::vector<std::unique_ptr<PseudoTerminal>> others;  // held, so the next gets another number
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000) {
      auto pty = std::make_unique<PseudoTerminal>();
      if (pty->slave() == name) return pty;
      if (!pty->slave().empty() && others.size() < 64) {
        others.push_back(std::move(pty));
      } else {
        others.clear();
        ::usleep(10000);
      }
    }
    return nullptr;
  }
  // Whatever arrived so far.
  void drain() {
    char b[256];
    while (::read(master_, b, sizeof b) > 0) {
    }
  }
  void close() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  int master() const { return master_; }

 private:
  int master_ = -1;
  std::string slave_;
};

TEST_F(ArduinoOnAdapters, UsbLinesFromAPseudoTerminalAndTheMessageBack) {
  PseudoTerminal board;
  ASSERT_FALSE(board.slave().empty());
  ::fcntl(board.master(), F_SETFL, O_NONBLOCK);
  set("ComboBox39", "ARDUINO");
  set("ComboBox38", "USB");
  set("ComboBox40", board.slave());
  form.get<CheckBox>("Arduino").setChecked(true);
  scheduler.advance(ArduinoLink::kSupervisionMs);
  ASSERT_EQ(trace().back(), "Connected");

  board.write("4.5\r\n");
  scheduler.advance(ArduinoLink::kUsbRhythmMs);
  EXPECT_EQ(state.ArduinoTempText, "4.5");
  state.HeaterState = 1;
  board.drain();  // the messages so far
  scheduler.advance(ArduinoLink::kUsbRhythmMs);
  EXPECT_EQ(board.read(kControllerMessageSize), controllerMessage(controllerInputsOf(state, "NTC10000")));

  // The board is unplugged: reads and writes fail, nothing stalls, and the
  // link says so and lets the device go.
  board.close();
  scheduler.advance(10 * ArduinoLink::kUsbRhythmMs);
  EXPECT_EQ(state.ArduinoTempText, "4.5");
  EXPECT_TRUE(link.linkLost());
  EXPECT_FALSE(link.usbConnected());
  EXPECT_TRUE(traced("Verbindung zum Arduino verloren (" + board.slave() + " antwortet nicht)"));
}

// The board unplugged and plugged in again under its name: the link opens
// it again by itself. The pseudo-terminal is closed and made anew; the
// kernel gives a new one the lowest free number, the old one's unless
// another program took it meanwhile (then the test waits for it a while).
TEST_F(ArduinoOnAdapters, AnUnpluggedBoardIsOpenedAgainByItselfUnderItsName) {
  auto board = std::make_unique<PseudoTerminal>();
  const std::string name = board->slave();
  ASSERT_FALSE(name.empty());
  ::fcntl(board->master(), F_SETFL, O_NONBLOCK);
  set("ComboBox39", "ARDUINO");
  set("ComboBox38", "USB");
  set("ComboBox40", name);
  scheduler.advance(ArduinoLink::kSupervisionMs);
  ASSERT_EQ(trace().back(), "Connected");
  board->write("4.5\r\n");
  scheduler.advance(ArduinoLink::kUsbRhythmMs);
  ASSERT_EQ(state.ArduinoTempText, "4.5");

  board.reset();  // unplugged
  scheduler.advance(ArduinoLink::kUsbRhythmMs);
  ASSERT_TRUE(link.linkLost());
  ASSERT_FALSE(link.usbConnected()) << "the device is let go, so that its name is free again";
  scheduler.advance(2 * ArduinoLink::kSupervisionMs);
  EXPECT_TRUE(traced("No " + name)) << "not there yet";

  board = PseudoTerminal::named(name);
  if (!board) GTEST_SKIP() << name << " stayed taken by another program";
  ::fcntl(board->master(), F_SETFL, O_NONBLOCK);
  for (int i = 0; i < 10 && !link.usbConnected(); ++i) scheduler.advance(ArduinoLink::kSupervisionMs);
  ASSERT_TRUE(link.usbConnected());
  EXPECT_TRUE(traced("USB: " + name + " wird wieder geöffnet"));
  EXPECT_EQ(trace().back(), "Connected");
  board->write("5.0\r\n");
  scheduler.advance(ArduinoLink::kUsbRhythmMs);
  EXPECT_EQ(state.ArduinoTempText, "5.0");
  EXPECT_FALSE(link.linkLost());
  EXPECT_TRUE(traced("Verbindung zum Arduino wieder da"));
}

// A name that leads to another device once the board is gone (here a link
// in a folder, as under /dev/serial/by-id): the link does not take it.
TEST_F(ArduinoOnAdapters, AnotherDeviceUnderTheBoardsNameIsNotTaken) {
  auto board = std::make_unique<PseudoTerminal>();
  PseudoTerminal stranger;
  ASSERT_FALSE(board->slave().empty());
  ASSERT_FALSE(stranger.slave().empty());
  fakes::TempDir dir;
  const std::filesystem::path name = dir.path() / "arduino";
  std::filesystem::create_symlink(board->slave(), name);
  set("ComboBox39", "ARDUINO");
  set("ComboBox38", "USB");
  set("ComboBox40", name.string());
  scheduler.advance(ArduinoLink::kSupervisionMs);
  ASSERT_EQ(trace().back(), "Connected");

  board.reset();
  std::filesystem::remove(name);
  std::filesystem::create_symlink(stranger.slave(), name);
  scheduler.advance(ArduinoLink::kUsbRhythmMs + 2 * ArduinoLink::kSupervisionMs);
  EXPECT_TRUE(traced("Anderes Gerät an " + name.string() + ", nicht verbunden"));
  EXPECT_FALSE(link.usbConnected());
  scheduler.advance(10 * ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(link.usbConnected()) << "nor on the attempts that follow";
}

// The port names are seen from the link: it listens on `in` and sends to `out`, where the board's
// socket is bound before the link starts.
TEST_F(ArduinoOnAdapters, UdpDatagramsInAndControllerMessagesOut) {
  const int in = freeUdpPort();
  const int out = freeUdpPort();
  QUdpSocket arduinoBoard;
  ASSERT_TRUE(arduinoBoard.bind(QHostAddress::LocalHost, static_cast<quint16>(out)));
  set("ComboBox39", "ARDUINO");
  set("ComboBox38", "LAN / WLAN");
  set("ComboBox36", std::to_string(out));
  set("ComboBox37", std::to_string(in));
  form.get<Edit>("Edit96").setText("127.0.0.1");
  form.get<Edit>("Edit96").leave();
  form.get<CheckBox>("Arduino").setChecked(true);
  scheduler.advance(ArduinoLink::kSupervisionMs);
  ASSERT_TRUE(link.udpReady());

  // The letters T and t frame the value. The text between them is kept as it came, leading zero
  // included.
  arduinoBoard.writeDatagram(QByteArray("T04.5t"), QHostAddress::LocalHost, static_cast<quint16>(in));
  // The scheduler stands still here; the datagram comes in through the Qt event loop alone.
  EXPECT_TRUE(spinUntil([&] { return state.ArduinoTempText == "04.5"; }));

  state.AlarmState = 1;
  scheduler.advance(ArduinoLink::kLanRhythmMs);
  ASSERT_TRUE(spinUntil([&] { return arduinoBoard.hasPendingDatagrams(); }));
  // Only the last datagram is kept, because one sent before the alarm was set may be queued ahead
  // of it.
  QByteArray got;
  while (arduinoBoard.hasPendingDatagrams()) got = arduinoBoard.receiveDatagram().data();
  EXPECT_EQ(got.toStdString(), controllerMessage(controllerInputsOf(state, "NTC10000")));
}

// Linux routes all of 127/8 to the loopback, so a socket bound to
// 127.0.0.2 is another host on the LAN: its readings are not the Arduino's.
TEST_F(ArduinoOnAdapters, UdpReadingsFromAnotherHostAreIgnored) {
  const int in = freeUdpPort();
  onTheLan(in, freeUdpPort());
  ASSERT_TRUE(link.portInOpen());
  QUdpSocket stranger;
  ASSERT_TRUE(stranger.bind(QHostAddress("127.0.0.2"), 0));
  stranger.writeDatagram(QByteArray("T04.5t"), QHostAddress::LocalHost, static_cast<quint16>(in));
  EXPECT_TRUE(spinUntil([&] { return traced("Daten von 127.0.0.2 ignoriert (erwartet 127.0.0.1)"); }));
  EXPECT_EQ(state.ArduinoTempText, "21.0");

  QUdpSocket arduinoBoard;
  ASSERT_TRUE(arduinoBoard.bind(QHostAddress::LocalHost, 0));
  arduinoBoard.writeDatagram(QByteArray("T05.0t"), QHostAddress::LocalHost, static_cast<quint16>(in));
  EXPECT_TRUE(spinUntil([&] { return state.ArduinoTempText == "05.0"; }));
  stranger.writeDatagram(QByteArray("T04.5t"), QHostAddress::LocalHost, static_cast<quint16>(in));
  spinFor(200);
  EXPECT_EQ(state.ArduinoTempText, "05.0");
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Daten von 127.0.0.2 ignoriert (erwartet 127.0.0.1)"), 1);
}

// Another program holds Port-IN: the link says so, tries again in the
// retry rhythm (virtual time, the socket real), opens the port once it is
// free and reads the Arduino from then on; and while the link holds the
// port, no other program can bind it.
TEST_F(ArduinoOnAdapters, APortInHeldElsewhereIsOpenedOnceFreeAndThenHeldAlone) {
  const int in = freeUdpPort();
  auto other = std::make_unique<QUdpSocket>();
  ASSERT_TRUE(other->bind(QHostAddress::AnyIPv4, static_cast<quint16>(in),
                          QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));
  onTheLan(in, freeUdpPort());
  EXPECT_FALSE(link.portInOpen());
  const std::string failed = "Port-IN " + std::to_string(in) + " kann nicht geöffnet werden";
  EXPECT_EQ(trace().back(), failed);
  scheduler.advance(2 * ArduinoLink::kPortInRetryMs);
  EXPECT_FALSE(link.portInOpen());
  EXPECT_EQ(std::count(trace().begin(), trace().end(), failed), 1);

  other.reset();
  scheduler.advance(ArduinoLink::kPortInRetryMs);
  ASSERT_TRUE(link.portInOpen());
  EXPECT_EQ(trace().back(), "Port-IN " + std::to_string(in) + " geöffnet");
  QUdpSocket intruder;
  EXPECT_FALSE(intruder.bind(QHostAddress::AnyIPv4, static_cast<quint16>(in),
                             QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint));

  QUdpSocket arduinoBoard;
  ASSERT_TRUE(arduinoBoard.bind(QHostAddress::LocalHost, 0));
  arduinoBoard.writeDatagram(QByteArray("T04.5t"), QHostAddress::LocalHost, static_cast<quint16>(in));
  EXPECT_TRUE(spinUntil([&] { return state.ArduinoTempText == "04.5"; }));
}

}  // namespace
}  // namespace treberon
