#include "relays/RelaySettings.h"

#include <climits>

#include "core/Numbers.h"

namespace treberon {
namespace {

const std::string& textOf(const Form& form, const std::string& name) { return form.get<Control>(name).text(); }

}  // namespace

RelaySettings::RelaySettings(const Form& form1) : form_(form1) { refreshFromControls(); }

void RelaySettings::refreshFromControls() {
  if (const auto port = numbers::parseInt(textOf(form_, "ComboBox8")); port && *port >= 0 && *port <= 0xFFFF) {
    LptPortAddress = static_cast<std::uint16_t>(*port);
  }
  UsbCardType = textOf(form_, "ComboBox2");
  if (const auto index = numbers::parseInt(textOf(form_, "ComboBox16")); index && *index >= INT_MIN && *index <= INT_MAX) {
    UsbDeviceIndex = static_cast<int>(*index);
  }
  UsbComPort = textOf(form_, "ComboBox7");
  int* relays[] = {&UsbRelayHeizung, &UsbRelayRuehrwerk, &UsbRelayPumpe, &UsbRelayAlarm};
  for (int i = 0; i < 4; ++i) {
    const std::string& relay = textOf(form_, "ComboBox" + std::to_string(3 + i));
    if (!relay.empty()) *relays[i] = static_cast<unsigned char>(relay.front()) - '0';
  }
  std::string* batch[] = {&BatchHeizungEin,   &BatchHeizungAus, &BatchRuehrwerkEin, &BatchRuehrwerkAus,
                          &BatchPumpeEin,     &BatchPumpeAus,   &BatchAlarmEin,     &BatchAlarmAus};
  for (int i = 0; i < 8; ++i) *batch[i] = textOf(form_, "Edit" + std::to_string(54 + i));
  for (int i = 0; i < 4; ++i) {
    PlugAddress[static_cast<std::size_t>(i)] = textOf(form_, "Edit" + std::to_string(97 + i));
    PlugUserName[static_cast<std::size_t>(i)] = textOf(form_, "Edit" + std::to_string(101 + i));
  }
}

int RelaySettings::usbRelay(Actuator load) const {
  switch (load) {
    case Actuator::Heater: return UsbRelayHeizung;
    case Actuator::Stirrer: return UsbRelayRuehrwerk;
    case Actuator::Fourth: return UsbRelayPumpe;
    case Actuator::Alarm: return UsbRelayAlarm;
  }
  return 0;
}

const std::string& RelaySettings::batchFile(Actuator load, bool on) const {
  switch (load) {
    case Actuator::Heater: return on ? BatchHeizungEin : BatchHeizungAus;
    case Actuator::Stirrer: return on ? BatchRuehrwerkEin : BatchRuehrwerkAus;
    case Actuator::Fourth: return on ? BatchPumpeEin : BatchPumpeAus;
    case Actuator::Alarm: return on ? BatchAlarmEin : BatchAlarmAus;
  }
  return BatchHeizungEin;
}

}  // namespace treberon
