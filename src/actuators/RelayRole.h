#pragma once
// The role of the fourth relay, "Kühlung" or "Pumpe" (`Relais4Role`),
// chosen with ComboBox28 "Relaisverwendung:". Everything that names the
// fourth load follows it.
#include <functional>
#include <string>

#include "actuators/ManualOperation.h"
#include "core/Form.h"
#include "core/SharedState.h"

namespace treberon {

class RelayRole {
 public:
  static constexpr const char* kCoolingChoice = "Heizung, Rührwerk, Kühlung, Alarm";
  static constexpr const char* kPumpChoice = "Heizung, Rührwerk, Pumpe, Alarm";

  // `showOnRelayPages` names the role on the relay and batch pages.
  RelayRole(Form& form1, SharedState& state, ManualOperation& manual,
            std::function<void(const std::string& role)> showOnRelayPages);

  void ComboBox28Change();
  // Runs when the fourth relay stops being the cooler: the cooling control
  // lets go of it, so a relay it switched on does not stay on as a pump.
  void setCoolerRetired(std::function<void()> retired) { coolerRetired_ = std::move(retired); }

 private:
  SharedState& state_;
  ManualOperation& manual_;
  std::function<void(const std::string&)> showOnRelayPages_;
  std::function<void()> coolerRetired_;
  ComboBox& choice_;
  Chart& fourthLoadChart_;
};

}  // namespace treberon
