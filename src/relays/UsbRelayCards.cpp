/*
 * Passes a relay code to the writer of the chosen card, along with the COM port or device index
 * that kind needs.
 */
#include "relays/UsbRelayCards.h"

namespace treberon {

bool UsbRelayCards::write(UsbCard card, int usbCode, const RelaySettings& settings) {
  switch (card) {
    case UsbCard::KMTronic: return kmtronic_.write(usbCode, settings.UsbComPort);
    case UsbCard::Denkovi:
    case UsbCard::SainSmart: return ftdi_.write(usbCode, settings.UsbDeviceIndex);
    case UsbCard::IoWarrior: iow_.write(usbCode); return true;
  }
  return true;
}

}  // namespace treberon
