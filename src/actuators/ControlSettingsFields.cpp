/*
 * Connects the fields to their handlers once, in the constructor. Leaving a stage limit runs a
 * check of that field against its two neighbours, while choosing a hysteresis writes the parsed
 * number straight into the working copies, where the heater and cooling controls read it at their
 * next tick.
 */
#include "actuators/ControlSettingsFields.h"

#include "config/RestValidation.h"
#include "core/Numbers.h"

namespace treberon {
namespace {

// The lists end with a tab entry; it, or any text that is no number, keeps
// the value in force.
void takeDecimal(const ComboBox& list, double& target) {
  if (const auto v = numbers::parseReal(list.text())) target = static_cast<double>(*v);
}

}  // namespace

ControlSettingsFields::ControlSettingsFields(Form& form1, WorkingCopies& copies, NoticeWindow& notice)
    : copies_(copies),
      notice_(notice),
      limits_{&form1.get<Edit>("Edit88"), &form1.get<Edit>("Edit83"), &form1.get<Edit>("Edit84"),
              &form1.get<Edit>("Edit85"), &form1.get<Edit>("Edit86"), &form1.get<Edit>("Edit87")},
      heaterHysteresis_(form1.get<ComboBox>("ComboBox26")),
      coolerHysteresis_(form1.get<ComboBox>("ComboBox29")) {
  // Only the four inner limits get a handler; the fixed first and last fields serve just as
  // neighbours.
  for (int i = 0; i < 4; ++i) limits_[static_cast<std::size_t>(i) + 1]->onExit = [this, i] { leaveStageLimit(i); };
  form1.get<ComboBox>("ComboBox26").onChange = [this] { ComboBox26Change(); };
  form1.get<ComboBox>("ComboBox29").onChange = [this] { ComboBox29Change(); };
}

void ControlSettingsFields::leaveStageLimit(int index) {
  // The index counts from Edit83, one place behind the array: index 0 checks limits_[1] (Edit83)
  // between limits_[0] (Edit88) and limits_[2] (Edit84).
  const auto at = static_cast<std::size_t>(index);
  validatePulseTemperature(*limits_[at + 1], *limits_[at], *limits_[at + 2], notice_);
}

void ControlSettingsFields::ComboBox26Change() { takeDecimal(heaterHysteresis_, copies_.SchalthystereseHeizung); }

void ControlSettingsFields::ComboBox29Change() { takeDecimal(coolerHysteresis_, copies_.SchalthystereseKuehlung); }

}  // namespace treberon
