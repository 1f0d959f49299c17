/*
 * Copies what the relay pages' controls show into plain fields and answers from those fields which
 * USB relay or batch file belongs to a load. The controls are looked up by name once, at
 * construction, and read by position on each refresh, so the list of names and the indices must
 * change together. The two lookups see a changed control only after the next refresh.
 */
#include "relays/RelaySettings.h"

#include <climits>
#include <string>
#include <vector>

#include "core/Numbers.h"

namespace treberon {
namespace {

// The controls read by every refresh, in this order: ComboBox8, ComboBox2,
// ComboBox16, ComboBox7, ComboBox3..6, Edit54..61, Edit97..100, Edit101..104.
std::vector<const Control*> findControls(const Form& form) {
  // Resulting positions: 4..7 relay numbers, 8..15 batch files, 16..19 plug addresses, 20..23 plug
  // user names.
  std::vector<std::string> names = {"ComboBox8", "ComboBox2", "ComboBox16", "ComboBox7"};
  for (int i = 3; i <= 6; ++i) names.push_back("ComboBox" + std::to_string(i));
  for (int i = 54; i <= 61; ++i) names.push_back("Edit" + std::to_string(i));
  for (int i = 97; i <= 104; ++i) names.push_back("Edit" + std::to_string(i));
  std::vector<const Control*> controls;
  for (const auto& name : names) controls.push_back(&form.get<Control>(name));
  return controls;
}

}  // namespace

// The form must outlive this object, which keeps pointers to its controls.
RelaySettings::RelaySettings(const Form& form1) : form_(form1), controls_(findControls(form1)) { refreshFromControls(); }

void RelaySettings::refreshFromControls() {
  // Found once: this runs every second.
  const auto text = [this](std::size_t i) -> const std::string& { return controls_[i]->text(); };
  // A number outside 0..65535 would be cut by the cast to 16 bits, so it leaves the old address in
  // force.
  if (const auto port = numbers::parseInt(text(0)); port && *port >= 0 && *port <= 0xFFFF) {
    LptPortAddress = static_cast<std::uint16_t>(*port);
  }
  UsbCardType = text(1);
  if (const auto index = numbers::parseInt(text(2)); index && *index >= INT_MIN && *index <= INT_MAX) {
    UsbDeviceIndex = static_cast<int>(*index);
  }
  UsbComPort = text(3);
  int* relays[] = {&UsbRelayHeizung, &UsbRelayRuehrwerk, &UsbRelayPumpe, &UsbRelayAlarm};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& relay = text(4 + i);
    // Only the first character counts: "3" gives 3, "Code" gives 67 - 48 = 19. An empty text keeps
    // the old number.
    if (!relay.empty()) *relays[i] = static_cast<unsigned char>(relay.front()) - '0';
  }
  std::string* batch[] = {&BatchHeizungEin,   &BatchHeizungAus, &BatchRuehrwerkEin, &BatchRuehrwerkAus,
                          &BatchPumpeEin,     &BatchPumpeAus,   &BatchAlarmEin,     &BatchAlarmAus};
  // Unlike the relay numbers, an empty text is copied too and clears the file name.
  for (std::size_t i = 0; i < 8; ++i) *batch[i] = text(8 + i);
  for (std::size_t i = 0; i < 4; ++i) {
    PlugAddress[i] = text(16 + i);
    PlugUserName[i] = text(20 + i);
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
