#pragma once
// The working copies of the relay settings: what the channels switch with.
// They follow the controls only when refreshed (once a second, by the
// settings save); a load may also set them directly.
#include <array>
#include <vector>
#include <cstdint>
#include <string>

#include "core/Form.h"
#include "relays/LoadStates.h"

namespace treberon {

struct RelaySettings {
  explicit RelaySettings(const Form& form1);

  // From the controls; a text that does not convert keeps its copy as it was.
  void refreshFromControls();

  // The USB relay number of a load: 1..8, or 19 for "Code".
  int usbRelay(Actuator load) const;
  // The batch file that switches a load on or off.
  const std::string& batchFile(Actuator load, bool on) const;

  std::uint16_t LptPortAddress = 888;        // ComboBox8
  std::string UsbCardType = "Denkovi";       // ComboBox2
  int UsbDeviceIndex = 0;                    // ComboBox16
  std::string UsbComPort = "COM3";           // ComboBox7
  int UsbRelayHeizung = 1;                   // ComboBox3..6: first character minus "0"
  int UsbRelayRuehrwerk = 2;
  int UsbRelayPumpe = 3;
  int UsbRelayAlarm = 4;
  std::string BatchHeizungEin, BatchHeizungAus;      // Edit54, Edit55
  std::string BatchRuehrwerkEin, BatchRuehrwerkAus;  // Edit56, Edit57
  std::string BatchPumpeEin, BatchPumpeAus;          // Edit58, Edit59
  std::string BatchAlarmEin, BatchAlarmAus;          // Edit60, Edit61
  // Per load (heater, stirrer, fourth load, alarm).
  std::array<std::string, 4> PlugAddress;   // Edit97..Edit100
  std::array<std::string, 4> PlugUserName;  // Edit101..Edit104

 private:
  const Form& form_;
  std::vector<const Control*> controls_;
};

}  // namespace treberon
