#pragma once
// The relay output channels as one subsystem: it owns the channels, the
// device handles and the two repeat timers, and wires the relay pages.
//
// What the settings do with it: refresh the working copies (settings())
// after every save and run the repeat timers exactly while their channels
// are ticked (RelayRepeat). The relay-role choice names the fourth load on
// the relay pages (FourthLoadCaptions).
#include <string>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "relays/BatchRelays.h"
#include "relays/FourthLoadCaptions.h"
#include "relays/FtdiD2xx.h"
#include "relays/IowKit.h"
#include "relays/MissingLibraryNotices.h"
#include "relays/ParallelPort.h"
#include "relays/RelayOutput.h"
#include "relays/RelayPageControls.h"
#include "relays/RelayPorts.h"
#include "relays/RelayRepeat.h"
#include "relays/RelaySettings.h"
#include "relays/RelayWriter.h"
#include "relays/SmartPlugs.h"
#include "relays/UsbRelayCards.h"

namespace treberon {

class RelaySubsystem final : public RelayWriter, public FourthLoadCaptions, public RelayRepeat {
 public:
  static constexpr std::uint32_t kRepeatMs = 5000;
  // How long the exit lets the last write (all loads off) go on: one plug
  // request, since an OFF never queues behind an ON, with a margin; the
  // batch files (4 x 50 ms) run meanwhile.
  static constexpr int kExitWaitMs = PlugClient::kRequestTimeoutMs + 1000;

  RelaySubsystem(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice, RelayPorts& ports);
  RelaySubsystem(const RelaySubsystem&) = delete;
  RelaySubsystem& operator=(const RelaySubsystem&) = delete;

  // Written when a load changes (and at start, Start and exit); the
  // channels that need it are refreshed besides: the USB card and the
  // batch files every 5 s, the plugs every second (refreshPlugs).
  void UpdateRelays() override;
  // The plugs' requests go out unanswered, so one that is lost is made
  // good only by the next: each ticked plug gets the whole state again.
  // Called by the temperature tick, once a second.
  void refreshPlugs();
  // The program closes: every load is written off now, and every later
  // write, whoever asks for it, writes all off too.
  void shutDown();
  bool isShutDown() const { return shutDown_; }
  void USB_Update_TmrTimer();
  void Batch_Update_TmrTimer();
  void ComboBox2Change();

  // Program exit, after the last UpdateRelays: releases the IO-Warrior.
  void closeIoWarrior() { usbCards_.closeIoWarrior(); }
  // Batch files of the last write still waiting for their turn, or plug
  // requests not yet answered.
  bool outputPending() const { return batch_.pending() || plugs_.pending(); }

  void setUpdateTimers(bool usbTicked, bool batchTicked) override;
  void startUpdateTimers(bool usbTicked, bool batchTicked) override;
  // Captions that name the fourth load: "Pumpe" or "Kühlung".
  void showFourthLoadRole(const std::string& role) override;

  RelaySettings& settings() { return settings_; }
  int LptCode() const { return output_.LptCode(); }
  int UsbCode() const { return output_.UsbCode(); }
  Timer& USB_Update_Tmr() { return usbUpdateTmr_; }
  Timer& Batch_Update_Tmr() { return batchUpdateTmr_; }

 private:
  // The ticked channels whose library is missing say so (loading it, the
  // first time a channel is ticked).
  void reportMissingLibraries();

  SharedState& state_;
  RelayPorts ports_;  // references, copied
  RelayPageControls controls_;
  RelaySettings settings_;
  ParallelPort lpt_;
  FtdiD2xx d2xx_;
  IowKit iowkit_;
  UsbRelayCards usbCards_;
  SmartPlugs plugs_;
  BatchRelays batch_;
  RelayOutput output_;
  MissingLibraryNotices missingLibraries_;
  Timer usbUpdateTmr_;
  Timer batchUpdateTmr_;
  bool shutDown_ = false;
};

}  // namespace treberon
