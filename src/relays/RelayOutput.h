#pragma once
// UpdateRelays: writes the complete state of the four loads to every enabled
// channel, in the fixed order LPT, batch files, WLAN plugs, USB card, and
// shows the LPT code ("Status:") and the port in use or "Err" ("Port:").
#include "core/SharedState.h"
#include "relays/BatchRelays.h"
#include "relays/ParallelPort.h"
#include "relays/RelayCodes.h"
#include "relays/RelayPageControls.h"
#include "relays/RelaySettings.h"
#include "relays/SmartPlugs.h"
#include "relays/UsbRelayCards.h"

namespace treberon {

class RelayOutput {
 public:
  struct Channels {
    ParallelPort& lpt;
    BatchRelays& batch;
    SmartPlugs& plugs;
    UsbRelayCards& usb;
  };

  RelayOutput(RelayPageControls& controls, const RelaySettings& settings, const SharedState& state, Channels channels)
      : controls_(controls), settings_(settings), state_(state), channels_(channels) {}

  void UpdateRelays();
  // The periodic repeat of the card write with the codes of the last
  // UpdateRelays; the port field changes only to "Err".
  void repeatUsbWrite(UsbCard card);

  int LptCode() const { return LptCode_; }
  int UsbCode() const { return UsbCode_; }

 private:
  void writeUsbCard(UsbCard card);

  RelayPageControls& controls_;
  const RelaySettings& settings_;
  const SharedState& state_;
  Channels channels_;
  int LptCode_ = 0;
  int UsbCode_ = 0;
};

}  // namespace treberon
