#pragma once
// The Arduino as sensor and relay board, over USB (a serial port) or the
// LAN (UDP): the connection supervision, the reading of its temperatures
// (over the LAN from its host alone) with their plausibility test, the
// controller message in its rhythm, the trace on the "Arduino" tab, the
// link's loss and return (in the trace and on the main page), the reopening
// of a lost USB port and the display of the Arduino settings.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/ArduinoPorts.h"
#include "links/ReadingCheck.h"
#include "links/TraceFile.h"
#include "core/TemperatureSource.h"

namespace treberon {

class ArduinoLink {
 public:
  // The supervision, once a second while the Arduino is in use: it sets the
  // link up and takes it down, notices a lost link, reopens a lost USB
  // port, and on the LAN sends the controller message in the same tick, so
  // that a LAN link wakes the program once a second and no more.
  static constexpr std::uint32_t kSupervisionMs = 1000;
  // USB: lines read and the controller message written in this rhythm.
  static constexpr std::uint32_t kUsbRhythmMs = 200;
  // LAN: the controller message, in the supervision's tick.
  static constexpr std::uint32_t kLanRhythmMs = kSupervisionMs;
  // A Port-IN that another program holds is tried again in this rhythm.
  static constexpr std::uint32_t kPortInRetryMs = 5000;
  // The Arduino sends its reading every second: this long without a byte
  // from it, while it is the temperature source, the link is lost (said at
  // the latest a supervision tick later, within 5 s of its last data).
  static constexpr std::int64_t kSilenceMs = 3000;
  // A lost USB port is opened again after these pauses, doubled from the
  // first up to the last.
  static constexpr std::int64_t kFirstReconnectPauseMs = 1000;
  static constexpr std::int64_t kMaxReconnectPauseMs = 30000;
  // Foreign senders named in the trace, at most, while the link is open.
  static constexpr std::size_t kMaxNamedSenders = 16;
  static constexpr int kByteTimeoutMs = 2;
  // A longer line is no temperature; it is kept no longer than this.
  static constexpr std::size_t kMaxLineBytes = 32;

  static constexpr const char* kLostLine = "Verbindung zum Arduino verloren";
  static constexpr const char* kNeverLine = "Keine Verbindung zum Arduino";
  static constexpr const char* kBackLine = "Verbindung zum Arduino wieder da";
  static constexpr const char* kFirstLine = "Verbindung zum Arduino steht";

  ArduinoLink(Scheduler& scheduler, Form& form1, SharedState& state, ArduinoPorts ports);
  ~ArduinoLink();

  void ArduinoTimerTimer();
  void Tmr_RcvTimer();
  void IdUDPServer1UDPRead(const std::string& datagram, const std::string& senderHost);
  void ConnectArduinoUsb();
  void DisconnectArduinoUsb();

  void ComboBox38Change();
  // The USB port field: typing changes nothing; the port is taken when the
  // field is left with another text, when Enter is pressed in it or when
  // an item of its list is picked (ComboBox40Click).
  void ComboBox40Exit();
  void ComboBox40KeyPress(char32_t& key);
  void ComboBox40Click();
  void Edit96Exit();
  void udpPortChanged() { ArduinoUdpReady_ = false; }
  void ArduinoClick();
  // The "Arduino" tab for the source chosen, and the supervision that
  // sets the link up once the Arduino is in use.
  void showTab();

  bool inUse() const;
  bool usbOpen() const { return ArduinoUsbOpen_; }
  // The USB port is open (not lost, not waiting to be opened again).
  bool usbConnected() const { return usbConnected_; }
  bool udpReady() const { return ArduinoUdpReady_; }
  bool portInOpen() const { return portInOpen_; }
  // The link is said to be lost (in the trace and on the main page).
  bool linkLost() const { return health_ == Health::Lost; }
  // When a lost USB port is opened again, if it is to be.
  std::optional<std::int64_t> reconnectAtMs() const { return reconnectAtMs_; }
  Real lastValue() const { return check_.lastValue(); }
  Timer& ArduinoTimer() { return arduinoTimer_; }
  Timer& Tmr_Rcv() { return tmrRcv_; }
  Timer& portInRetry() { return portInRetry_; }

 private:
  // Opening: set up, nothing heard yet; Up: the Arduino is heard (or, with
  // no reading expected, its USB port is open); Lost: said to be lost.
  enum class Health { Opening, Up, Lost };

  bool lan() const;
  bool usb() const;
  bool sensorReads() const;  // NTC10000 or DS18B20
  // The Arduino is the temperature source and sends readings.
  bool readingsExpected() const;
  void takeDown();
  // The USB port the brewer chose: a new choice, connected at once.
  void chooseUsbPort();
  // Both rhythms from this moment, so that every fifth USB tick falls on
  // the supervision's and they share a wakeup.
  void restartRhythms();
  // The link's health: set up anew, heard from, lost (with why).
  void linkOpened();
  void heard();
  void lose(const std::string& why, bool silence);
  void superviseSilence();
  // A USB port that failed: closed at once (so that the board, plugged in
  // again, gets its old name back) and opened again after a pause.
  void usbFailed(const std::string& why);
  void reconnectUsb();
  void showHealth(const std::string& text);
  void readUsbLines();
  void testReading(const std::string& text, const char* origin);
  void sendLanMessage();
  void closeUdp();
  void openPortIn();
  void retryPortIn();
  void expectSender();
  bool fromArduino(const std::string& senderHost, bool reading);
  // A line of the trace on the "Arduino" tab and in its file.
  void trace(const std::string& line);

  Scheduler& scheduler_;
  SharedState& state_;
  ArduinoPorts ports_;
  TemperatureSourceChoice source_;
  CheckBox& relays_;
  ComboBox& sensorType_;
  ComboBox& portType_;
  ComboBox& usbPort_;
  Edit& address_;
  ComboBox& portOut_;
  ComboBox& portIn_;
  Label& lanLabel_;
  Label& usbLabel_;
  Label& healthLabel_;
  Memo& trace_;
  TabSheet& tab_;
  TraceFile traceFile_;

  Timer arduinoTimer_;
  Timer tmrRcv_;
  Timer portInRetry_;
  ReadingCheck check_;
  std::unique_ptr<ReadableSerialPort> SerialPort_;
  bool ArduinoUsbOpen_ = false;
  bool ArduinoUdpReady_ = false;
  // The USB link: the port name in use (taken from the field when the link
  // is set up or the brewer chooses a port), whether it is open, and when
  // and after which pause a lost one is opened again.
  std::string usbPortName_;
  bool usbConnected_ = false;
  std::optional<std::int64_t> reconnectAtMs_;
  std::int64_t reconnectPauseMs_ = kFirstReconnectPauseMs;
  std::string clientHost_;
  int clientPort_ = 0;
  int listenPort_ = 0;
  bool portInOpen_ = false;
  // The Port-IN whose failure is in the trace: said once until it opens.
  std::optional<int> portInFailed_;
  // The host whose readings are taken; none while the first sender of a
  // broadcast IP-OUT is awaited.
  std::optional<std::string> lanSender_;
  std::set<std::string> namedSenders_;
  Health health_ = Health::Opening;
  bool heardSinceOpened_ = false;  // Up once since the link was set up
  bool lostBySilence_ = false;
  bool expectedReadings_ = false;  // at the last supervision
  std::int64_t lastHeardMs_ = 0;
};

}  // namespace treberon
