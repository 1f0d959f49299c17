/*
 * Works out the LPT and USB codes from the page's lists, the settings and the load states, then
 * drives each channel that is checked. The sums stay in LptCode_ and UsbCode_, and repeatUsbWrite
 * sends the stored USB sum again without recalculating. Until UpdateRelays has run, that sum is 0.
 */
#include "relays/RelayOutput.h"

#include "core/Numbers.h"

namespace treberon {

void RelayOutput::UpdateRelays() {
  const LoadStates loads = LoadStates::of(state_);
  // 1. The codes of each load.
  std::array<int, 4> lptCodes{};
  std::array<int, 4> usbCodes{};
  for (Actuator load : kActuators) {
    const auto i = static_cast<std::size_t>(actuatorIndex(load));
    lptCodes[i] = lptCode(RelayPageControls::list(controls_.lptRelay, load).itemIndex(),
                          RelayPageControls::list(controls_.lptCode, load).itemIndex());
    usbCodes[i] = usbCode(settings_.UsbCardType, settings_.usbRelay(load),
                          RelayPageControls::list(controls_.usbCode, load).itemIndex());
  }
  // Calculated even when USB is unchecked, so the stored code follows the latest load states.
  UsbCode_ = sumOfLoadsOn(loads, usbCodes);
  // 2.
  LptCode_ = sumOfLoadsOn(loads, lptCodes);
  // Shows the full sum, while the port gets only its low byte: 256 is shown as 256 but sent as 0.
  controls_.status.setText(numbers::formatInt(LptCode_));
  // 3.
  if (controls_.lpt.checked()) {
    controls_.port.setText(numbers::formatInt(settings_.LptPortAddress));
    channels_.lpt.Out32(settings_.LptPortAddress, static_cast<std::uint8_t>(LptCode_ & 0xFF));
  }
  // 4.
  if (controls_.batch.checked()) channels_.batch.RunBatchFiles(loads);
  // 5.
  if (controls_.wlan.checked()) channels_.plugs.SwitchPlugs(loads);
  // 6. to 9.
  if (controls_.usb.checked()) {
    // A card name that is not recognised writes nothing, although usbCode has still given it
    // codes.
    if (const auto card = usbCardNamed(settings_.UsbCardType)) writeUsbCard(*card);
  }
}

void RelayOutput::writeUsbCard(UsbCard card) {
  // The port field shows the card's port unless the LPT port is shown there.
  if (!controls_.lpt.checked()) {
    switch (card) {
      case UsbCard::KMTronic: controls_.port.setText(settings_.UsbComPort); break;
      case UsbCard::Denkovi:
      case UsbCard::SainSmart: controls_.port.setText(numbers::formatInt(settings_.UsbDeviceIndex)); break;
      case UsbCard::IoWarrior: break;
    }
  }
  // Runs after the field is set, so that a failure can replace the port with "Err".
  repeatUsbWrite(card);
}

void RelayOutput::repeatUsbWrite(UsbCard card) {
  if (!channels_.usb.write(card, UsbCode_, settings_)) controls_.port.setText("Err");
}

}  // namespace treberon
