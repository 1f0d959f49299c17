/*
 * Checks a pulse stage limit against its two neighbours when the field is left. The constructor
 * lays six fields in one chain and makes the inner four the stages.
 */
#include "config/PulseStageChecks.h"

#include "core/KeyFilters.h"
#include "config/RestValidation.h"

namespace treberon {

PulseStageChecks::PulseStageChecks(Form& form1, NoticeWindow& notice) : notice_(notice) {
  // Edit88, Edit83 … Edit86, Edit87: each stage limit between its neighbours.
  const std::array<Edit*, 6> chain = {&form1.get<Edit>("Edit88"), &form1.get<Edit>("Edit83"),
                                      &form1.get<Edit>("Edit84"), &form1.get<Edit>("Edit85"),
                                      &form1.get<Edit>("Edit86"), &form1.get<Edit>("Edit87")};
  for (std::size_t i = 0; i < stages_.size(); ++i) {
    // i = 0 gives Edit83 between Edit88 and Edit84; i = 3 gives Edit86 between Edit85 and Edit87.
    stages_[i] = {chain[i + 1], chain[i], chain[i + 2]};
    const int stage = static_cast<int>(i) + 1;
    chain[i + 1]->onExit = [this, stage] { leaveStage(stage); };
    attachNumericKeyFilter(*chain[i + 1]);
  }
}

void PulseStageChecks::leaveStage(int stage) {
  const Stage& s = stages_.at(static_cast<std::size_t>(stage - 1));
  // The neighbours are passed as fields, not as stored numbers, so an edited neighbour counts at
  // the next check.
  validatePulseTemperature(*s.field, *s.lower, *s.upper, notice_);
}

}  // namespace treberon
