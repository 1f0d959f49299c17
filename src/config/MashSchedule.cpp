/*
 * Binds ten rows of form controls and routes their events. While the brewer types, the change
 * handler catches an emptied number field; on leaving it, the exit handler runs the range check,
 * and for stirrer times it then refreshes the tag. The rows are bound before the constructor wires
 * them, and the handlers find their row again by number.
 */
#include "config/MashSchedule.h"

#include <utility>

#include "core/KeyFilters.h"
#include "config/RestStartMode.h"
#include "config/RestValidation.h"
#include "core/Numbers.h"

namespace treberon {
namespace {

constexpr const char* kTargetFallback = "20";
constexpr const char* kTimeFallback = "60";

// Fills the array by pack expansion, as each RestRow needs the form and its own number: indices 0
// … 9 become rows 1 … 10.
template <std::size_t... I>
std::array<RestRow, sizeof...(I)> bindRows(const Form& form1, std::index_sequence<I...>) {
  return {RestRow(form1, static_cast<int>(I) + 1)...};
}

}  // namespace

MashSchedule::MashSchedule(Form& form1, NoticeWindow& notice)
    : notice_(notice), rows_(bindRows(form1, std::make_index_sequence<kRows>{})) {
  for (RestRow& r : rows_) wire(r);
}

void MashSchedule::wire(RestRow& r) {
  // The handlers below capture this and the number, so the schedule must stay at its address while
  // the form can raise events; copying is deleted accordingly.
  const int n = r.number;
  for (Edit* field : {&r.Solltempwahl, &r.Solldauerwahl, &r.RWEinWahl, &r.RWAusWahl}) {
    field->onChange = [field] { Solltempwahl1Change(*field); };
    attachNumericKeyFilter(*field);
  }
  r.Solltempwahl.onExit = [this, n] { SolltempwahlExit(n); };
  r.Solldauerwahl.onExit = [this, n] { SolldauerwahlExit(n); };
  r.RWEinWahl.onExit = [this, n] { RWEinWahlExit(n); };
  r.RWAusWahl.onExit = [this, n] { RWAusWahlExit(n); };
  attachTextKeyFilter(r.RastNameWahl);
  attachTextKeyFilter(r.RastMeldeWahl);
  r.RastTypBtn.onClick = [this, n] { RastTypBtnClick(n); };
  // No exit handler has run yet, so the tags are seeded from the starting texts; a text that is no
  // whole number gives 0.
  for (Edit* stirrerTime : {&r.RWEinWahl, &r.RWAusWahl}) {
    stirrerTime->setTag(static_cast<int>(numbers::parseInt(stirrerTime->text()).value_or(0)));
  }
  ShowRestStartMode(r.RastTypBtn);
}

void MashSchedule::setAllRestStartModes(const std::string& modeText) {
  for (RestRow& r : rows_) setRestStartMode(r.RastTypBtn, modeText);
}

void MashSchedule::SolltempwahlExit(int n) {
  ValidateIntegerField(row(n).Solltempwahl, 0, kMaxTargetC, kTargetFallback, notice_);
}

void MashSchedule::SolldauerwahlExit(int n) {
  ValidateIntegerField(row(n).Solldauerwahl, 0, kMaxTime, kTimeFallback, notice_);
}

void MashSchedule::RWEinWahlExit(int n) { leaveStirrerTime(row(n).RWEinWahl); }

void MashSchedule::RWAusWahlExit(int n) { leaveStirrerTime(row(n).RWAusWahl); }

// The check comes first because it may replace the text; a tag taken before it would keep the
// rejected value.
void MashSchedule::leaveStirrerTime(Edit& field) {
  ValidateIntegerField(field, 0, kMaxTime, kTimeFallback, notice_);
  // The text is a whole number in range now.
  field.setTag(static_cast<int>(numbers::parseInt(field.text()).value_or(0)));
}

void MashSchedule::Solltempwahl1Change(Edit& field) {
  if (field.text().empty()) field.setText("0");
}

void MashSchedule::RastTypBtnClick(int n) { NextRestStartMode(row(n).RastTypBtn); }

}  // namespace treberon
