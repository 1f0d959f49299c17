#pragma once
// The role of the fourth relay, "Kühlung" or "Pumpe" (`Relais4Role`),
// chosen with ComboBox28 "Relaisverwendung:". Everything that names the
// fourth load follows it.
#include "actuators/CoolingControl.h"
#include "actuators/ManualOperation.h"
#include "core/Form.h"
#include "core/SharedState.h"
#include "relays/FourthLoadCaptions.h"

namespace treberon {

class RelayRole {
 public:
  static constexpr const char* kCoolingChoice = "Heizung, Rührwerk, Kühlung, Alarm";
  static constexpr const char* kPumpChoice = "Heizung, Rührwerk, Pumpe, Alarm";

  // `relayPages` names the role on the relay and batch pages; `cooling`
  // lets go of the relay when it stops being the cooler.
  RelayRole(Form& form1, SharedState& state, ManualOperation& manual, FourthLoadCaptions& relayPages,
            CoolingControl& cooling);

  void ComboBox28Change();

 private:
  SharedState& state_;
  ManualOperation& manual_;
  FourthLoadCaptions& relayPages_;
  CoolingControl& cooling_;
  ComboBox& choice_;
  Chart& fourthLoadChart_;
};

}  // namespace treberon
