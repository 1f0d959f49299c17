/*
 * Joins the relay channels, their settings and the page controls into one object that other code
 * drives. A write passes through output_ to the ticked channels, after which a missing library is
 * queued for a notice. Two repeat timers send the last state again and stop themselves once their
 * channel is unticked. Once shutDown_ is set, each path here that passes on load states passes
 * them as off.
 */
#include "relays/RelaySubsystem.h"

namespace treberon {

RelaySubsystem::RelaySubsystem(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                               RelayPorts& ports)
    : state_(state),
      ports_(ports),
      controls_(form1),
      settings_(form1),
      lpt_(ports.portIo),
      d2xx_(ports.libftdi),
      iowkit_(ports.hidapi),
      usbCards_(d2xx_, ports.kmtronic, iowkit_),
      plugs_(ports.plugs, settings_, controls_, state),
      batch_(scheduler, ports.scripts, notice, settings_, state),
      output_(controls_, settings_, state, {lpt_, batch_, plugs_, usbCards_}),
      missingLibraries_(scheduler, notice),
      usbUpdateTmr_(scheduler, "USB_Update_Tmr", kRepeatMs),
      batchUpdateTmr_(scheduler, "Batch_Update_Tmr", kRepeatMs) {
  usbUpdateTmr_.setOnTimer([this] { USB_Update_TmrTimer(); });
  batchUpdateTmr_.setOnTimer([this] { Batch_Update_TmrTimer(); });
  controls_.cardType.onChange = [this] { ComboBox2Change(); };
}

// After shutdown the shared state itself is zeroed before output_ reads it, so a late call cannot
// switch a load back on.
void RelaySubsystem::UpdateRelays() {
  if (shutDown_) {
    state_.HeaterState = 0;
    state_.StirrerState = 0;
    state_.PumpState = 0;
    state_.AlarmState = 0;
  }
  output_.UpdateRelays();
  reportMissingLibraries();
}

void RelaySubsystem::reportMissingLibraries() {
  // The program closes: no window opens on its way out.
  if (shutDown_) return;
  if (controls_.wlan.checked()) missingLibraries_.report(ports_.plugs.missingLibrary());
  if (!controls_.usb.checked()) return;
  // A type text that names no card has no library to ask about. KMTronic goes over the serial port
  // and needs none either.
  const auto card = usbCardNamed(settings_.UsbCardType);
  if (!card) return;
  switch (*card) {
    case UsbCard::KMTronic: break;
    case UsbCard::Denkovi:
    case UsbCard::SainSmart: missingLibraries_.report(ports_.libftdi.missingLibrary()); break;
    case UsbCard::IoWarrior: missingLibraries_.report(ports_.hidapi.missingLibrary()); break;
  }
}

void RelaySubsystem::refreshPlugs() {
  if (controls_.wlan.checked()) plugs_.SwitchPlugs(shutDown_ ? LoadStates{} : LoadStates::of(state_));
}

void RelaySubsystem::shutDown() {
  // Must come before the write: UpdateRelays reads the flag to zero the loads and to keep notices
  // closed.
  shutDown_ = true;
  UpdateRelays();
}

void RelaySubsystem::USB_Update_TmrTimer() {
  if (!controls_.usb.checked()) {
    usbUpdateTmr_.setEnabled(false);
    return;
  }
  // Any type but the FTDI cards and the IO-Warrior repeats as a KMTronic.
  output_.repeatUsbWrite(usbCardNamed(settings_.UsbCardType).value_or(UsbCard::KMTronic));
}

void RelaySubsystem::Batch_Update_TmrTimer() {
  if (!controls_.batch.checked()) {
    batchUpdateTmr_.setEnabled(false);
    return;
  }
  // If a run is still under way, this one replaces any run already queued behind it.
  batch_.RunBatchFiles(shutDown_ ? LoadStates{} : LoadStates::of(state_));
}

void RelaySubsystem::ComboBox2Change() {
  const char* relays[] = {"1", "2", "3", "4"};
  // Puts each load back on its default relay by index: heater 1, stirrer 2, fourth load 3, alarm
  // 4.
  for (Actuator load : kActuators) RelayPageControls::list(controls_.usbRelay, load).setText(relays[actuatorIndex(load)]);
  // An unknown text counts as IO-Warrior here, unlike in the repeat timer, and its proper name
  // goes straight into the working copy.
  const UsbCard card = usbCardNamed(controls_.cardType.text()).value_or(UsbCard::IoWarrior);
  settings_.UsbCardType = usbCardName(card);
  bool comPortShown = false;
  bool deviceIndexShown = false;
  switch (card) {
    case UsbCard::KMTronic: comPortShown = true; break;
    case UsbCard::Denkovi:
    case UsbCard::SainSmart: deviceIndexShown = true; break;
    case UsbCard::IoWarrior: break;
  }
  controls_.comPortLabel.setVisible(comPortShown);
  controls_.comPort.setVisible(comPortShown);
  controls_.deviceIndexLabel.setVisible(deviceIndexShown);
  controls_.deviceIndex.setVisible(deviceIndexShown);
}

void RelaySubsystem::setUpdateTimers(bool usbTicked, bool batchTicked) {
  usbUpdateTmr_.setEnabled(usbTicked);
  batchUpdateTmr_.setEnabled(batchTicked);
}

// A false flag leaves a running timer alone; its own tick stops it if the box is unticked.
void RelaySubsystem::startUpdateTimers(bool usbTicked, bool batchTicked) {
  if (usbTicked) usbUpdateTmr_.setEnabled(true);
  if (batchTicked) batchUpdateTmr_.setEnabled(true);
}

// With role "Pumpe" the batch labels read "Pumpe Ein:" and "Pumpe Aus:".
void RelaySubsystem::showFourthLoadRole(const std::string& role) {
  controls_.plug[static_cast<std::size_t>(actuatorIndex(Actuator::Fourth))]->setCaption(role);
  controls_.batchFourthOnLabel.setCaption(role + " Ein:");
  controls_.batchFourthOffLabel.setCaption(role + " Aus:");
  controls_.usbFourthLabel.setCaption(role + " Relais:");
  controls_.lptFourthLabel.setCaption(role + " Relais:");
}

}  // namespace treberon
