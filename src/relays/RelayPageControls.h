#pragma once
// The controls of the relay pages and the two status fields, taken once
// from the main window by name.
#include <array>

#include "core/Form.h"
#include "relays/LoadStates.h"

namespace treberon {

struct RelayPageControls {
  explicit RelayPageControls(Form& form1);

  CheckBox& usb;
  CheckBox& lpt;
  CheckBox& wlan;
  CheckBox& batch;
  ComboBox& cardType;        // ComboBox2
  Label& comPortLabel;
  ComboBox& comPort;         // ComboBox7
  Label& deviceIndexLabel;
  ComboBox& deviceIndex;     // ComboBox16
  // Per load: heater, stirrer, fourth load, alarm.
  std::array<ComboBox*, 4> usbRelay;   // ComboBox3..6
  std::array<ComboBox*, 4> usbCode;    // ComboBox46..49
  std::array<ComboBox*, 4> lptRelay;   // ComboBox9..12
  std::array<ComboBox*, 4> lptCode;    // ComboBox50, 51, 53, 52
  std::array<CheckBox*, 4> plug;       // CheckBox46..49
  std::array<Edit*, 4> plugPassword;   // Edit105..108
  // The captions that name the fourth load's role.
  Label& batchFourthOnLabel;   // Label69
  Label& batchFourthOffLabel;  // Label70
  Label& usbFourthLabel;       // Label78
  Label& lptFourthLabel;       // Label83
  Edit& port;    // Edit51 "Port:"
  Edit& status;  // Edit52 "Status:"

  static ComboBox& list(const std::array<ComboBox*, 4>& lists, Actuator load) {
    return *lists[static_cast<std::size_t>(actuatorIndex(load))];
  }
};

}  // namespace treberon
