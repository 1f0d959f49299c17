#pragma once
// The Arduino as sensor and relay board, over USB (a serial port) or the
// LAN (UDP): the connection supervision, the reading of its temperatures
// (over the LAN from its host alone) with their plausibility test, the
// controller message in its rhythm, the trace on the "Arduino" tab and the
// display of the Arduino settings.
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

namespace treberon {

class ArduinoLink {
 public:
  static constexpr std::uint32_t kSupervisionMs = 500;
  static constexpr std::uint32_t kUsbRhythmMs = 200;
  static constexpr std::uint32_t kLanRhythmMs = 1000;
  // A Port-IN that another program holds is tried again in this rhythm.
  static constexpr std::uint32_t kPortInRetryMs = 5000;
  // Foreign senders named in the trace, at most, while the link is open.
  static constexpr std::size_t kMaxNamedSenders = 16;
  static constexpr int kByteTimeoutMs = 2;
  // A longer line is no temperature; it is kept no longer than this.
  static constexpr std::size_t kMaxLineBytes = 32;

  ArduinoLink(Scheduler& scheduler, Form& form1, SharedState& state, ArduinoPorts ports);
  ~ArduinoLink();

  void ArduinoTimerTimer();
  void Tmr_RcvTimer();
  void IdUDPServer1UDPRead(const std::string& datagram, const std::string& senderHost);
  void ConnectArduinoUsb();
  void DisconnectArduinoUsb();

  void ComboBox38Change();
  void ComboBox40Change();
  void Edit96Exit();
  void udpPortChanged() { ArduinoUdpReady_ = false; }
  void ArduinoClick();
  // The "Arduino" tab for the source chosen, and the supervision that
  // sets the link up once the Arduino is in use.
  void showTab();

  bool inUse() const;
  bool usbOpen() const { return ArduinoUsbOpen_; }
  bool udpReady() const { return ArduinoUdpReady_; }
  bool portInOpen() const { return portInOpen_; }
  Real lastValue() const { return check_.lastValue(); }
  Timer& ArduinoTimer() { return arduinoTimer_; }
  Timer& Tmr_Rcv() { return tmrRcv_; }
  Timer& portInRetry() { return portInRetry_; }

 private:
  bool lan() const;
  bool sensorReads() const;  // NTC10000 or DS18B20
  void readUsbLines();
  void testReading(const std::string& text, const char* origin);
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
  ComboBox& source_;
  CheckBox& relays_;
  ComboBox& sensorType_;
  ComboBox& portType_;
  ComboBox& usbPort_;
  Edit& address_;
  ComboBox& portOut_;
  ComboBox& portIn_;
  Label& lanLabel_;
  Label& usbLabel_;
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
};

}  // namespace treberon
