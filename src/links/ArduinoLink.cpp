#include "links/ArduinoLink.h"

#include <array>
#include <charconv>

#include "links/ControllerMessage.h"
#include "links/TraceTime.h"
#include "links/UdpPortNumber.h"

namespace treberon {
namespace {

constexpr const char* kLan = "LAN / WLAN";
constexpr const char* kUsb = "USB";
constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;

std::string withoutBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A dotted IPv4 address: four decimal fields of 0 to 255.
std::optional<std::array<int, 4>> ipv4Of(std::string_view text) {
  std::array<int, 4> ip{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < ip.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != '.') return std::nullopt;
      ++at;
    }
    const char* fieldStart = at;
    const auto [next, error] = std::from_chars(at, end, ip[i]);
    if (error != std::errc() || next == fieldStart || next - fieldStart > 3 || *fieldStart == '-' ||
        ip[i] > 255) {
      return std::nullopt;
    }
    at = next;
  }
  if (at != end) return std::nullopt;
  return ip;
}

// An IP-OUT that names no single Arduino: the broadcast 255.255.255.255, an
// address ending in .255 (the broadcast of a /24 network, as home LANs
// are; the program knows no netmask, and an Arduino at .255 of a larger
// network is far rarer than a broadcast) or a multicast group (224 to 239).
bool namesNoHost(const std::array<int, 4>& ip) { return ip[3] == 255 || (ip[0] >= 224 && ip[0] <= 239); }

std::string dotted(const std::array<int, 4>& ip) {
  return numbers::formatInt(ip[0]) + "." + numbers::formatInt(ip[1]) + "." + numbers::formatInt(ip[2]) + "." +
         numbers::formatInt(ip[3]);
}

}  // namespace

ArduinoLink::ArduinoLink(Scheduler& scheduler, Form& form1, SharedState& state, ArduinoPorts ports)
    : scheduler_(scheduler),
      state_(state),
      ports_(std::move(ports)),
      source_(form1),
      relays_(form1.get<CheckBox>("Arduino")),
      sensorType_(form1.get<ComboBox>("ComboBox35")),
      portType_(form1.get<ComboBox>("ComboBox38")),
      usbPort_(form1.get<ComboBox>("ComboBox40")),
      address_(form1.get<Edit>("Edit96")),
      portOut_(form1.get<ComboBox>("ComboBox36")),
      portIn_(form1.get<ComboBox>("ComboBox37")),
      lanLabel_(form1.get<Label>("Label138")),
      usbLabel_(form1.get<Label>("Label141")),
      healthLabel_(form1.get<Label>("LabelArduinoLink")),
      trace_(form1.get<Memo>("Memo1")),
      tab_(form1.get<TabSheet>("TabSheet8")),
      traceFile_(scheduler, state.ProgramDir),
      arduinoTimer_(scheduler, "ArduinoTimer", kSupervisionMs, [this] { ArduinoTimerTimer(); }),
      tmrRcv_(scheduler, "Tmr_Rcv", kUsbRhythmMs, [this] { Tmr_RcvTimer(); }),
      portInRetry_(scheduler, "PortInRetry", kPortInRetryMs, [this] { retryPortIn(); }) {
  portType_.onChange = [this] { ComboBox38Change(); };
  usbPort_.onExit = [this] { ComboBox40Exit(); };
  usbPort_.onKeyPress = [this](char32_t& key) { ComboBox40KeyPress(key); };
  usbPort_.onClick = [this] { ComboBox40Click(); };
  address_.onExit = [this] { Edit96Exit(); };
  portOut_.onChange = [this] { udpPortChanged(); };
  portIn_.onChange = [this] { udpPortChanged(); };
  relays_.onClick = [this] { ArduinoClick(); };
  ports_.udp.setReceiver(
      [this](std::string datagram, std::string senderHost) { IdUDPServer1UDPRead(datagram, senderHost); });
  arduinoTimer_.setEnabled(true);
}

ArduinoLink::~ArduinoLink() {
  // The UDP port is held by reference and can outlive the link. The receiver is cleared first,
  // since a later datagram would call into a destroyed object.
  ports_.udp.setReceiver({});
  ports_.udp.stopListening();
  if (SerialPort_) SerialPort_->CloseSocket();
}

bool ArduinoLink::inUse() const { return source_.is(TemperatureSource::Arduino) || relays_.checked(); }
bool ArduinoLink::lan() const { return portType_.text() == kLan; }
bool ArduinoLink::usb() const { return portType_.text() == kUsb; }
bool ArduinoLink::sensorReads() const {
  return sensorType_.text() == "NTC10000" || sensorType_.text() == "DS18B20";
}
bool ArduinoLink::readingsExpected() const { return source_.is(TemperatureSource::Arduino) && sensorReads(); }

void ArduinoLink::closeUdp() {
  ports_.udp.stopListening();
  portInOpen_ = false;
  portInRetry_.setEnabled(false);
}

void ArduinoLink::openPortIn() {
  portInOpen_ = ports_.udp.listen(listenPort_);
  const std::string port = "Port-IN " + numbers::formatInt(listenPort_);
  if (portInOpen_) {
    portInRetry_.setEnabled(false);
    if (portInFailed_ == listenPort_) trace(port + " geöffnet");
    portInFailed_.reset();
    return;
  }
  // Another program holds the port: said once, and tried again until it
  // is free.
  if (portInFailed_ != listenPort_) trace(port + " kann nicht geöffnet werden");
  portInFailed_ = listenPort_;
  portInRetry_.setEnabled(true);
}

void ArduinoLink::retryPortIn() {
  // A link taken down or about to be set up anew opens its own port.
  if (!inUse() || !lan() || !ArduinoUdpReady_) {
    portInRetry_.setEnabled(false);
    return;
  }
  openPortIn();
}

void ArduinoLink::takeDown() {
  if (ArduinoUsbOpen_) DisconnectArduinoUsb();
  ArduinoUsbOpen_ = false;
  usbConnected_ = false;
  reconnectAtMs_.reset();
  ArduinoUdpReady_ = false;
  tmrRcv_.setEnabled(false);
  closeUdp();
  portInFailed_.reset();
  health_ = Health::Opening;
  heardSinceOpened_ = false;
  lostBySilence_ = false;
  expectedReadings_ = false;
  healthLabel_.setVisible(false);
}

void ArduinoLink::ArduinoTimerTimer() {
  if (!inUse()) {
    takeDown();
    // Nothing to supervise until the Arduino is taken into use (showTab):
    // an idle program is not woken for it.
    arduinoTimer_.setEnabled(false);
    return;
  }
  if (lan()) {
    if (ArduinoUsbOpen_) {
      DisconnectArduinoUsb();
      ArduinoUsbOpen_ = false;
      usbConnected_ = false;
      reconnectAtMs_.reset();
    }
    if (!ArduinoUdpReady_) {
      // Typed ports that are no number leave the link down until they are.
      const auto out = parseUdpPort(portOut_.text());
      const auto in = parseUdpPort(portIn_.text());
      if (!out || !in) return;
      ArduinoUdpReady_ = true;
      clientHost_ = address_.text();
      clientPort_ = *out;
      listenPort_ = *in;
      expectSender();
      closeUdp();
      openPortIn();
      linkOpened();
    }
    sendLanMessage();
  } else if (usb()) {
    if (!ArduinoUsbOpen_) {
      ArduinoUdpReady_ = false;
      closeUdp();
      portInFailed_.reset();
      ArduinoUsbOpen_ = true;
      usbPortName_ = usbPort_.text();
      SerialPort_ = ports_.newSerialPort();
      reconnectPauseMs_ = kFirstReconnectPauseMs;
      reconnectAtMs_.reset();
      linkOpened();
      ConnectArduinoUsb();
    } else if (reconnectAtMs_ && scheduler_.nowMs() >= *reconnectAtMs_) {
      reconnectUsb();
    }
  }
  superviseSilence();
}

void ArduinoLink::sendLanMessage() {
  if (!relays_.checked()) return;
  const std::string message = controllerMessage(controllerInputsOf(state_, sensorType_.text()));
  if (!ports_.udp.send(clientHost_, clientPort_, message)) trace("IP antwortet nicht");
}

void ArduinoLink::ConnectArduinoUsb() {
  if (!SerialPort_) return;
  const std::string& port = usbPortName_;
  usbConnected_ = false;
  reconnectAtMs_.reset();
  SerialPort_->Connect(port);
  if (const int error = SerialPort_->LastError(); error != 0) {
    // The board's bytes never go to a stranger that took its name: the
    // brewer, choosing the port again, takes the device now there.
    trace(error == ReadableSerialPort::kOtherDevice ? "Anderes Gerät an " + port + ", nicht verbunden" : "No " + port);
    usbFailed(port + (error == ReadableSerialPort::kOtherDevice ? ": anderes Gerät" : " nicht gefunden"));
    return;
  }
  SerialPort_->Config({.baudRate = 19200, .dataBits = 8, .parity = Parity::None, .stopBits = 1});
  if (SerialPort_->LastError() != 0) {
    trace("Config fail");
    usbFailed(port + " lässt sich nicht einstellen");
    return;
  }
  trace("Connected");
  usbConnected_ = true;
  reconnectPauseMs_ = kFirstReconnectPauseMs;
  lastHeardMs_ = scheduler_.nowMs();
  if (!readingsExpected()) {
    // Without a reading to wait for, the open port is the link.
    heard();
  } else if (health_ == Health::Lost) {
    // Open again: what is missing now is the Arduino's data.
    lostBySilence_ = true;
    showHealth((heardSinceOpened_ ? std::string(kLostLine) : std::string(kNeverLine)) + " (" + port +
               " offen, noch keine Daten)");
  }
  restartRhythms();
}

void ArduinoLink::DisconnectArduinoUsb() {
  tmrRcv_.setEnabled(false);
  if (SerialPort_) SerialPort_->CloseSocket();
}

void ArduinoLink::restartRhythms() {
  tmrRcv_.setInterval(kUsbRhythmMs);
  tmrRcv_.setEnabled(false);
  tmrRcv_.setEnabled(true);
  arduinoTimer_.setEnabled(false);
  arduinoTimer_.setEnabled(true);
}

void ArduinoLink::usbFailed(const std::string& why) {
  DisconnectArduinoUsb();
  usbConnected_ = false;
  lose(why, false);
  const std::int64_t pause = reconnectPauseMs_;
  reconnectAtMs_ = scheduler_.nowMs() + pause;
  reconnectPauseMs_ = std::min(pause * 2, kMaxReconnectPauseMs);
  const std::string line = "USB: neuer Versuch in " + numbers::formatInt(pause / 1000) + " s";
  trace(line);
  showHealth((heardSinceOpened_ ? std::string(kLostLine) : std::string(kNeverLine)) + " (" + why + "), " + line);
}

void ArduinoLink::reconnectUsb() {
  // The same port object: the device is the one it first found (its
  // device number and serial/by-id link), else it is not taken.
  trace("USB: " + usbPortName_ + " wird wieder geöffnet");
  ConnectArduinoUsb();
}

void ArduinoLink::chooseUsbPort() {
  // Choosing the port is how a lost port is retried at once: a new choice,
  // whatever device stands under the name now.
  if (!ArduinoUsbOpen_) return;
  DisconnectArduinoUsb();
  usbPortName_ = usbPort_.text();
  SerialPort_ = ports_.newSerialPort();
  reconnectPauseMs_ = kFirstReconnectPauseMs;
  ConnectArduinoUsb();
}

void ArduinoLink::ComboBox40Exit() {
  if (usbPort_.text() != usbPortName_) chooseUsbPort();
}

void ArduinoLink::ComboBox40KeyPress(char32_t& key) {
  if (key != U'\r') return;
  key = 0;  // taken: the list adds no item of its own for it
  chooseUsbPort();
}

void ArduinoLink::ComboBox40Click() { chooseUsbPort(); }

void ArduinoLink::linkOpened() {
  lastHeardMs_ = scheduler_.nowMs();
  expectedReadings_ = readingsExpected();
  // A silent Arduino said to be lost stays so until it is heard again; a
  // failed USB port is no longer the link's.
  if (health_ == Health::Lost && lostBySilence_) return;
  health_ = Health::Opening;
  heardSinceOpened_ = false;
  lostBySilence_ = false;
  healthLabel_.setVisible(false);
}

void ArduinoLink::heard() {
  lastHeardMs_ = scheduler_.nowMs();
  if (health_ == Health::Up) return;
  if (health_ == Health::Lost) trace(heardSinceOpened_ ? kBackLine : kFirstLine);
  health_ = Health::Up;
  heardSinceOpened_ = true;
  lostBySilence_ = false;
  healthLabel_.setVisible(false);
}

void ArduinoLink::lose(const std::string& why, bool silence) {
  if (health_ == Health::Lost && !(lostBySilence_ && !silence)) return;
  // The port failing after the silence was said is said too.
  health_ = Health::Lost;
  lostBySilence_ = silence;
  const std::string line = (heardSinceOpened_ ? std::string(kLostLine) : std::string(kNeverLine)) + " (" + why + ")";
  trace(line);
  showHealth(line);
}

void ArduinoLink::showHealth(const std::string& text) {
  healthLabel_.setCaption(text);
  healthLabel_.setVisible(true);
}

void ArduinoLink::superviseSilence() {
  const bool expected = readingsExpected();
  if (expected != expectedReadings_) {
    // Readings asked for anew are awaited from now; a silence said while
    // none are asked for is no loss.
    expectedReadings_ = expected;
    lastHeardMs_ = scheduler_.nowMs();
    if (health_ == Health::Lost && lostBySilence_) {
      health_ = Health::Opening;
      lostBySilence_ = false;
      healthLabel_.setVisible(false);
    }
  }
  if (!expected || health_ == Health::Lost) return;
  if (usb() && !usbConnected_) return;  // said with the port's failure
  const std::int64_t silentMs = scheduler_.nowMs() - lastHeardMs_;
  if (silentMs >= kSilenceMs) lose("seit " + numbers::formatInt(silentMs / 1000) + " s keine Daten", true);
}

void ArduinoLink::Tmr_RcvTimer() {
  // The USB link's rhythm; the LAN's message goes in the supervision's tick.
  if (!usb() || !usbConnected_ || !SerialPort_) return;
  if (source_.is(TemperatureSource::Arduino)) {
    const bool waiting = SerialPort_->Buffered() > 0 || SerialPort_->WaitingData() > 0;
    if (sensorType_.text() == "NTC10000" || (sensorType_.text() == "DS18B20" && waiting)) {
      readUsbLines();
      if (!usbConnected_) return;
    }
  }
  if (relays_.checked()) {
    SerialPort_->SendString(controllerMessage(controllerInputsOf(state_, sensorType_.text())));
    if (SerialPort_->LastError() != 0) usbFailed(usbPortName_ + " nimmt nichts an");
  }
}

void ArduinoLink::readUsbLines() {
  std::string line;
  bool overlong = false;
  bool any = false;
  while (const auto byte = SerialPort_->RecvByte(kByteTimeoutMs)) {
    if (!any) {
      any = true;
      heard();
    }
    const char c = static_cast<char>(*byte);
    if (c == kCr) {
      // An overlong line is no reading; it is rejected as one.
      testReading(overlong ? std::string("?") : line, "USB-IN - ");
      line.clear();
      overlong = false;
    } else if (c != kLf) {
      if (line.size() < kMaxLineBytes) {
        line.push_back(c);
      } else {
        overlong = true;
      }
    }
    // Once what was taken in is handed out, what waits beyond it is left
    // for the next tick, so a flood cannot hold the tick.
    if (SerialPort_->Buffered() == 0 && SerialPort_->WaitingData() > 0) return;
  }
  // Nothing more to read is no error; a port that fails is a lost link.
  if (SerialPort_->LastError() != 0) usbFailed(usbPortName_ + " antwortet nicht");
}

void ArduinoLink::IdUDPServer1UDPRead(const std::string& datagram, const std::string& senderHost) {
  if (!source_.is(TemperatureSource::Arduino) || !sensorReads()) return;
  const bool reading = datagram.size() >= 6 && datagram[0] == 'T' && datagram[5] == 't';
  if (!fromArduino(senderHost, reading)) return;
  heard();
  if (!reading) return;
  testReading(datagram.substr(1, 4), "UDP-IN - ");
}

// Readings come from the host of IP-OUT alone. An IP-OUT that names no
// single host (namesNoHost) takes the first sender of a reading after the
// link opens as its Arduino. An IP-OUT that is no IPv4 address matches no
// sender, as no message reaches it either.
void ArduinoLink::expectSender() {
  namedSenders_.clear();
  const std::string host = withoutBlanks(clientHost_);
  const auto ip = ipv4Of(host);
  if (ip && namesNoHost(*ip)) {
    lanSender_.reset();
  } else {
    lanSender_ = ip ? dotted(*ip) : host;
  }
}

bool ArduinoLink::fromArduino(const std::string& senderHost, bool reading) {
  if (!lanSender_) {
    // Only a reading names the Arduino: the program's own broadcast, heard
    // back where Port-OUT is Port-IN, is none.
    if (!reading) return false;
    lanSender_ = senderHost;
    trace("Daten von " + senderHost + " angenommen");
    return true;
  }
  if (senderHost == *lanSender_) return true;
  // Named once each; a flood from many addresses does not fill the trace.
  if (namedSenders_.size() < kMaxNamedSenders && namedSenders_.insert(senderHost).second) {
    trace("Daten von " + senderHost + " ignoriert (erwartet " + *lanSender_ + ")");
  }
  return false;
}

void ArduinoLink::testReading(const std::string& text, const char* origin) {
  if (check_.accept(text)) {
    trace(origin + traceTime(scheduler_.wallClock()) + " - " + text + " °C");
    state_.ArduinoTempText = text;
    // The counter rises even when the text is the same as before, so a repeated temperature still
    // shows as a new reading. A rejected text leaves both the last temperature and the counter as
    // they were.
    ++state_.ArduinoReadings;
  } else {
    trace("Temperaturwert unplausibel");
  }
}

void ArduinoLink::ComboBox38Change() {
  const bool lanChosen = lan();
  lanLabel_.setVisible(lanChosen);
  address_.setVisible(lanChosen);
  portOut_.setVisible(lanChosen);
  portIn_.setVisible(lanChosen);
  usbLabel_.setVisible(!lanChosen);
  usbPort_.setVisible(!lanChosen);
}

void ArduinoLink::Edit96Exit() {
  // The setup save leaves the field every second: left unchanged, the
  // Arduino found stays the one.
  if (address_.text() != clientHost_) {
    clientHost_ = address_.text();
    expectSender();
  }
}

void ArduinoLink::ArduinoClick() { showTab(); }

void ArduinoLink::showTab() {
  tab_.setVisible(inUse());
  // The supervision timer turns itself off once the Arduino is out of use, so it has to be started
  // again here.
  if (inUse()) arduinoTimer_.setEnabled(true);
}

void ArduinoLink::trace(const std::string& line) {
  trace_.addLine(line);
  // The tab keeps the last lines, the file all of them; a file that fails
  // is said once and leaves the link as it was.
  if (auto note = traceFile_.append(line)) trace_.addLine(*note);
}

}  // namespace treberon
