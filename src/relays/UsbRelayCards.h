#pragma once
// The USB relay cards, one writer per kind.
#include <string>

#include "relays/FtdiRelayCard.h"
#include "relays/IoWarriorRelayCard.h"
#include "relays/KmtronicRelayCard.h"
#include "relays/RelayCodes.h"
#include "relays/RelaySettings.h"

namespace treberon {

class UsbRelayCards {
 public:
  UsbRelayCards(FtdiD2xx& d2xx, SerialPort& kmtronic, IowKit& iowkit) : ftdi_(d2xx), kmtronic_(kmtronic), iow_(iowkit) {}

  // False when the card's write failed.
  bool write(UsbCard card, int usbCode, const RelaySettings& settings);
  void closeIoWarrior() { iow_.close(); }

 private:
  FtdiRelayCard ftdi_;
  KmtronicRelayCard kmtronic_;
  IoWarriorRelayCard iow_;
};

}  // namespace treberon
