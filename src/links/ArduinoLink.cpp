/*
 * Keeps the Arduino connected and moves data over the link with two timers. ArduinoTimer compares
 * the settings with the flags ArduinoUsbOpen_ and ArduinoUdpReady_ and sets up or closes the link
 * to match. Tmr_Rcv reads the serial port and sends the controller message on either link.
 * Temperatures from USB lines and from UDP datagrams meet in testReading, which puts the accepted
 * ones into the shared state.
 */
#include "links/ArduinoLink.h"

#include "links/ControllerMessage.h"
#include "links/TraceTime.h"

namespace treberon {
namespace {

constexpr const char* kLan = "LAN / WLAN";
constexpr const char* kUsb = "USB";
constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;

// A UDP port of the settings: a whole number that a socket can use.
std::optional<int> udpPortOf(const std::string& text) {
  const auto n = numbers::parseInt(text);
  if (!n || *n < 1 || *n > 65535) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

ArduinoLink::ArduinoLink(Scheduler& scheduler, Form& form1, SharedState& state, ArduinoPorts ports)
    : scheduler_(scheduler),
      state_(state),
      ports_(std::move(ports)),
      source_(form1.get<ComboBox>("ComboBox39")),
      relays_(form1.get<CheckBox>("Arduino")),
      sensorType_(form1.get<ComboBox>("ComboBox35")),
      portType_(form1.get<ComboBox>("ComboBox38")),
      usbPort_(form1.get<ComboBox>("ComboBox40")),
      address_(form1.get<Edit>("Edit96")),
      portOut_(form1.get<ComboBox>("ComboBox36")),
      portIn_(form1.get<ComboBox>("ComboBox37")),
      lanLabel_(form1.get<Label>("Label138")),
      usbLabel_(form1.get<Label>("Label141")),
      trace_(form1.get<Memo>("Memo1")),
      tab_(form1.get<TabSheet>("TabSheet8")),
      arduinoTimer_(scheduler, "ArduinoTimer", kSupervisionMs, [this] { ArduinoTimerTimer(); }),
      tmrRcv_(scheduler, "Tmr_Rcv", kLanRhythmMs, [this] { Tmr_RcvTimer(); }) {
  portType_.onChange = [this] { ComboBox38Change(); };
  usbPort_.onChange = [this] { ComboBox40Change(); };
  address_.onExit = [this] { Edit96Exit(); };
  portOut_.onChange = [this] { udpPortChanged(); };
  portIn_.onChange = [this] { udpPortChanged(); };
  relays_.onClick = [this] { ArduinoClick(); };
  ports_.udp.setReceiver([this](std::string datagram) { IdUDPServer1UDPRead(datagram); });
  // Supervision starts last, when the handlers and the receiver are in place. The lambdas above
  // capture this, so the object must not move.
  arduinoTimer_.setEnabled(true);
}

ArduinoLink::~ArduinoLink() {
  // The UDP port is held by reference and can outlive the link. The receiver is cleared first,
  // since a later datagram would call into a destroyed object.
  ports_.udp.setReceiver({});
  ports_.udp.stopListening();
  if (SerialPort_) SerialPort_->CloseSocket();
}

bool ArduinoLink::inUse() const { return source_.text() == "ARDUINO" || relays_.checked(); }
bool ArduinoLink::lan() const { return portType_.text() == kLan; }
bool ArduinoLink::sensorReads() const {
  return sensorType_.text() == "NTC10000" || sensorType_.text() == "DS18B20";
}

void ArduinoLink::closeUdp() { ports_.udp.stopListening(); }

// Both flags say that a setup was tried, not that it worked. A failed connect or bind leaves its
// flag set, so it is traced once and not repeated every 500 ms; choosing the USB port again or
// changing a UDP port starts a new try.
void ArduinoLink::ArduinoTimerTimer() {
  if (!inUse()) {
    if (ArduinoUsbOpen_) DisconnectArduinoUsb();
    ArduinoUsbOpen_ = false;
    ArduinoUdpReady_ = false;
    tmrRcv_.setEnabled(false);
    closeUdp();
    // Nothing to supervise until the Arduino is taken into use (showTab):
    // an idle program is not woken twice a second for it.
    arduinoTimer_.setEnabled(false);
    return;
  }
  if (lan() && !ArduinoUdpReady_) {
    if (ArduinoUsbOpen_) {
      DisconnectArduinoUsb();
      ArduinoUsbOpen_ = false;
    }
    // Typed ports that are no number leave the link down until they are.
    const auto out = udpPortOf(portOut_.text());
    const auto in = udpPortOf(portIn_.text());
    if (!out || !in) return;
    ArduinoUdpReady_ = true;
    tmrRcv_.setEnabled(true);
    // Sending uses these copies, not the fields themselves. A later change of the address reaches
    // clientHost_ through Edit96Exit, a change of port through a new setup here.
    clientHost_ = address_.text();
    clientPort_ = *out;
    closeUdp();
    if (!ports_.udp.listen(*in)) trace("Port-IN " + numbers::formatInt(*in) + " kann nicht geöffnet werden");
  } else if (portType_.text() == kUsb && !ArduinoUsbOpen_) {
    ArduinoUdpReady_ = false;
    ArduinoUsbOpen_ = true;
    SerialPort_ = ports_.newSerialPort();
    ConnectArduinoUsb();
    tmrRcv_.setEnabled(true);
    closeUdp();
  }
}

void ArduinoLink::ConnectArduinoUsb() {
  if (!SerialPort_) return;
  const std::string port = usbPort_.text();
  SerialPort_->Connect(port);
  // Connect and Config report a failure only through LastError, so it is read after each of them,
  // and an unconnected port is not configured.
  if (SerialPort_->LastError() != 0) {
    trace("No " + port);
    return;
  }
  SerialPort_->Config({.baudRate = 19200, .dataBits = 8, .parity = Parity::None, .stopBits = 1});
  if (SerialPort_->LastError() != 0) {
    trace("Config fail");
    return;
  }
  trace("Connected");
  tmrRcv_.setInterval(kUsbRhythmMs);
  tmrRcv_.setEnabled(true);
}

void ArduinoLink::DisconnectArduinoUsb() {
  tmrRcv_.setEnabled(false);
  if (SerialPort_) SerialPort_->CloseSocket();
}

void ArduinoLink::ComboBox40Change() {
  // Choosing the port again is how a lost port is retried.
  if (!ArduinoUsbOpen_) return;
  DisconnectArduinoUsb();
  ConnectArduinoUsb();
}

// The timer is off while the tick works and is armed again at its end, so one tick cannot start
// inside another. LAN temperatures come in through the UDP receiver, so only the serial port is
// read here.
void ArduinoLink::Tmr_RcvTimer() {
  tmrRcv_.setEnabled(false);
  if (lan() && relays_.checked()) {
    const std::string message = controllerMessage(controllerInputsOf(state_, sensorType_.text()));
    if (!ports_.udp.send(clientHost_, clientPort_, message)) trace("IP antwortet nicht");
  }
  const bool usb = portType_.text() == kUsb;
  if (usb && source_.text() == "ARDUINO" && SerialPort_) {
    const bool waiting = SerialPort_->Buffered() > 0 || SerialPort_->WaitingData() > 0;
    // NTC10000 is read without asking whether bytes wait, which costs one kByteTimeoutMs on a
    // quiet line. DS18B20 is read only when something is there.
    if (sensorType_.text() == "NTC10000" || (sensorType_.text() == "DS18B20" && waiting)) {
      readUsbLines();
    }
  }
  if (usb && relays_.checked() && SerialPort_) {
    SerialPort_->SendString(controllerMessage(controllerInputsOf(state_, sensorType_.text())));
  }
  tmrRcv_.setEnabled(true);
}

// CR ends a line and LF is dropped, so "65.3" with CR and LF gives one call with "65.3". The loop
// ends when no byte comes within kByteTimeoutMs.
void ArduinoLink::readUsbLines() {
  std::string line;
  bool overlong = false;
  while (const auto byte = SerialPort_->RecvByte(kByteTimeoutMs)) {
    const char c = static_cast<char>(*byte);
    if (c == kCr) {
      // An overlong line is no reading; it is rejected as one.
      testReading(overlong ? std::string("?") : line, "USB-IN - ");
      line.clear();
      overlong = false;
    } else if (c != kLf) {
      // Bytes 1 to 32 of a line are kept; byte 33 sets overlong, and the CR that follows hands out
      // "?" in place of the cut text.
      if (line.size() < kMaxLineBytes) {
        line.push_back(c);
      } else {
        overlong = true;
      }
    }
    // Once what was taken in is handed out, what waits beyond it is left
    // for the next tick, so a flood cannot hold the tick.
    if (SerialPort_->Buffered() == 0 && SerialPort_->WaitingData() > 0) break;
  }
}

void ArduinoLink::IdUDPServer1UDPRead(const std::string& datagram) {
  if (source_.text() != "ARDUINO" || !sensorReads()) return;
  // "T65.3t" passes and yields "65.3": the value is the four characters between T and t, and bytes
  // after the t are ignored.
  if (datagram.size() < 6 || datagram[0] != 'T' || datagram[5] != 't') return;
  testReading(datagram.substr(1, 4), "UDP-IN - ");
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

// An entry other than the LAN one shows the USB fields. Only the display and the rhythm change
// here, to 1000 ms for LAN or 200 ms for USB; the next supervision tick switches the connection
// itself.
void ArduinoLink::ComboBox38Change() {
  const bool lanChosen = lan();
  lanLabel_.setVisible(lanChosen);
  address_.setVisible(lanChosen);
  portOut_.setVisible(lanChosen);
  portIn_.setVisible(lanChosen);
  usbLabel_.setVisible(!lanChosen);
  usbPort_.setVisible(!lanChosen);
  tmrRcv_.setInterval(lanChosen ? kLanRhythmMs : kUsbRhythmMs);
}

void ArduinoLink::Edit96Exit() {
  clientHost_ = address_.text();
  tmrRcv_.setEnabled(true);
}

void ArduinoLink::ArduinoClick() { showTab(); }

void ArduinoLink::showTab() {
  tab_.setVisible(inUse());
  // The supervision timer turns itself off once the Arduino is out of use, so it has to be started
  // again here.
  if (inUse()) arduinoTimer_.setEnabled(true);
}

}  // namespace treberon
