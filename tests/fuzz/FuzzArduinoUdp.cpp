// The Arduino's LAN link on its real UDP adapter: the input's datagrams go
// over 127.0.0.1 into the QtUdpPort the program listens with, in bursts and
// pauses, from the Arduino's address (127.0.0.1) and from a stranger's
// (127.0.0.2). Whatever arrives, the link takes no reading from the
// stranger, takes only what a datagram said, never one out of 0 … 110 °C or
// a jump of more than 5 K from the reading before, and keeps running.
//
// The input, record by record (split at '\n'): the first byte steers, the
// rest is the datagram. Steering bit 7: the stranger sends it; bits 0 … 6:
// the pause after it in tenths of a virtual second, 0 sending the next
// record in the same burst, before the event loop turns.
//
// The event loop, the sockets and the form are made once per process; the
// link and its state anew for each input.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QUdpSocket>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "core/Form.h"
#include "core/forms/Forms.h"
#include "fakes/FakeLinkPorts.h"
#include "links/ArduinoLink.h"
#include "platform/QtUdpPort.h"

namespace {

using namespace treberon;

constexpr const char* kArduino = "127.0.0.1";
constexpr const char* kStranger = "127.0.0.2";
constexpr std::size_t kMaxRecords = 128;
// Long enough for the link to be lost by silence and come back, twice.
constexpr std::int64_t kMaxVirtualMs = 30000;
// A deadline only: the wait ends as soon as every datagram is in.
constexpr int kArrivalDeadlineMs = 2000;

// The whole tenths of a plain reading ("63.5", "100.", "7"), which the
// plausibility rule compares; nothing for any other text.
std::optional<int> plainTenths(const std::string& text) {
  int whole = 0, tenth = 0, digits = 0, afterPoint = -1;
  for (const char c : text) {
    if (c == '.') {
      if (afterPoint >= 0 || digits == 0) return std::nullopt;
      afterPoint = 0;
    } else if (c >= '0' && c <= '9') {
      if (afterPoint < 0) {
        whole = whole * 10 + (c - '0');
        ++digits;
      } else if (++afterPoint > 1) {
        return std::nullopt;
      } else {
        tenth = c - '0';
      }
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  return whole * 10 + tenth;
}

bool isReading(const std::string& datagram) {
  return datagram.size() >= 6 && datagram[0] == 'T' && datagram[5] == 't';
}

// The real port, with every datagram it hands over judged after the link
// has taken it.
class JudgedPort : public UdpPort {
 public:
  JudgedPort(platform::QtUdpPort& real, const SharedState& state) : real_(real), state_(state) {}
  bool send(const std::string& host, int port, std::string_view bytes) override { return real_.send(host, port, bytes); }
  bool listen(int port) override { return real_.listen(port); }
  void stopListening() override { real_.stopListening(); }
  void setReceiver(std::function<void(std::string, std::string)> receiver) override {
    if (!receiver) {
      real_.setReceiver({});
      return;
    }
    real_.setReceiver([this, receiver](std::string datagram, std::string sender) {
      const std::uint64_t before = state_.ArduinoReadings;
      receiver(datagram, sender);
      ++delivered;
      judge(datagram, sender, state_.ArduinoReadings > before);
    });
  }
  void reset() {
    delivered = 0;
    previousTenths_ = 0;  // the link compares its first reading with 0
  }

  int delivered = 0;

 private:
  void judge(const std::string& datagram, const std::string& sender, bool taken) {
    const bool arduino = sender == kArduino;
    fuzz::require(arduino || !taken, "a stranger's datagram gives no reading");
    if (taken) {
      fuzz::require(isReading(datagram), "a reading comes only from a reading's datagram");
      const std::string text = datagram.substr(1, 4);
      fuzz::require(state_.ArduinoTempText == text, "the reading taken is the one the datagram said");
      const auto value = numbers::parseReal(text);
      fuzz::require(value && *value >= 0 && *value < 110, "a reading taken lies in 0 ... 110");
      const auto tenths = plainTenths(text);
      if (tenths && previousTenths_) {
        fuzz::require(std::abs(*tenths - *previousTenths_) <= 50, "a reading taken is within 5 K of the one before");
      }
    }
    if (arduino && isReading(datagram)) {
      // A plain reading other than 0.0 becomes the next one's comparison,
      // taken or not; of any other text the rule's memory is not known here.
      const auto tenths = plainTenths(datagram.substr(1, 4));
      previousTenths_ = tenths && *tenths != 0 ? tenths : std::nullopt;
    }
  }

  platform::QtUdpPort& real_;
  const SharedState& state_;
  std::optional<int> previousTenths_ = 0;
};

struct UdpRig {
  UdpRig() {
    fuzz::useMemoryTempFolder();
    const auto base = std::filesystem::temp_directory_path() / ("fuzz_arduino_udp." + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "log");
    folder = base.string();
    fuzz::require(arduino.bind(QHostAddress(kArduino), 0), "the Arduino's socket binds on 127.0.0.1");
    fuzz::require(stranger.bind(QHostAddress(kStranger), 0), "the stranger's socket binds on 127.0.0.2");
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    portIn = probe.localPort();
    probe.close();
  }
  ~UdpRig() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void set(const char* name, const std::string& text) {
    Control* c = form.find(name);
    c->setText(text);
    if (c->onChange) c->onChange();
  }

  // A new link on the LAN, Port-IN open, nothing received.
  void newLink() {
    link.reset();
    state = SharedState{};
    state.ProgramDir = folder;
    port.reset();
    // Made anew for each input: the link's reading check starts at 0.
    link = std::make_unique<ArduinoLink>(
        scheduler, form, state,
        ArduinoPorts{[line = serialLine] { return std::make_unique<fakes::FakeReadableSerial>(line); }, port});
    set("ComboBox39", "ARDUINO");
    set("ComboBox35", "NTC10000");
    set("ComboBox38", "LAN / WLAN");
    set("ComboBox36", std::to_string(portIn + 1));
    set("ComboBox37", std::to_string(portIn));
    form.get<Edit>("Edit96").setText(kArduino);
    form.get<Edit>("Edit96").leave();
    scheduler.advance(ArduinoLink::kSupervisionMs);
    fuzz::require(link->portInOpen(), "Port-IN opens on 127.0.0.1");
  }

  // Runs the event loop until every datagram sent is in.
  void receiveAll(int sent) {
    QElapsedTimer t;
    t.start();
    while (port.delivered < sent && t.elapsed() < kArrivalDeadlineMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
  }

  int argc = 1;
  char name[16] = "fuzz_arduino";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
  std::string folder;
  Scheduler scheduler;
  Form form{forms::form1()};
  SharedState state;
  platform::QtUdpPort real;
  JudgedPort port{real, state};
  QUdpSocket arduino;
  QUdpSocket stranger;
  int portIn = 0;
  std::shared_ptr<fakes::FakeReadableSerial::Line> serialLine = std::make_shared<fakes::FakeReadableSerial::Line>();
  std::unique_ptr<ArduinoLink> link;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static UdpRig rig;
  rig.newLink();
  const std::string input = treberon::fuzz::bytesOf(data, size);
  int sent = 0;
  std::int64_t virtualMs = 0;
  std::size_t from = 0;
  for (std::size_t n = 0; n < kMaxRecords && from < input.size(); ++n) {
    const std::size_t end = std::min(input.find('\n', from), input.size());
    const auto steer = static_cast<unsigned char>(input[from]);
    const std::string datagram = input.substr(from + 1, end - from - 1);
    from = end + 1;
    QUdpSocket& socket = (steer & 0x80) != 0 ? rig.stranger : rig.arduino;
    if (socket.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress(kArduino),
                             static_cast<quint16>(rig.portIn)) == static_cast<qint64>(datagram.size())) {
      ++sent;
    }
    const int pauseMs = (steer & 0x7f) * 100;
    if (pauseMs == 0) continue;  // the burst goes on
    rig.receiveAll(sent);
    if (virtualMs < kMaxVirtualMs) {
      rig.scheduler.advance(pauseMs);
      virtualMs += pauseMs;
    }
  }
  rig.receiveAll(sent);
  rig.scheduler.advance(ArduinoLink::kSupervisionMs);
  return 0;
}
