#pragma once
// The program's Arduino as its sensor on the LAN, its readings handed to the
// link's datagram handler as the UDP port hands them: each one a line of
// the trace on the "Arduino" tab and in log/Arduino-Trace.log.
#include <string>

#include "core/NetworkDefaults.h"
#include "program/Program.h"

namespace treberon::bench {

class ArduinoReadings {
 public:
  explicit ArduinoReadings(Program& program, Scheduler& scheduler)
      : link_(program.links().arduino), form_(program.form1()) {
    choose("ComboBox38", "LAN / WLAN");
    choose("ComboBox39", "ARDUINO");
    form_.get<Edit>("Edit96").setText(network::kLanHost);
    form_.get<Edit>("Edit96").leave();
    scheduler.advance(ArduinoLink::kSupervisionMs);
  }
  // One reading, a tenth of a degree from the one before.
  void reading() {
    link_.IdUDPServer1UDPRead(++count_ % 2 == 0 ? "T65.4t" : "T65.5t", network::kLanHost);
  }
  void readings(int count) {
    for (int i = 0; i < count; ++i) reading();
  }
  Memo& trace() { return form_.get<Memo>("Memo1"); }

 private:
  void choose(const char* list, const std::string& item) {
    ComboBox& box = form_.get<ComboBox>(list);
    for (std::size_t i = 0; i < box.items().size(); ++i) {
      if (box.items()[i] == item) box.select(static_cast<int>(i));
    }
  }

  ArduinoLink& link_;
  Form& form_;
  long count_ = 0;
};

}  // namespace treberon::bench
