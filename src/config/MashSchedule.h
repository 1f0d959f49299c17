#pragma once
// The mash schedule: the ten rests "Rast 1" … "Rast 10" on the sheet
// "Brauprozess", each a row of controls. Wires the rows' field handlers:
// the range checks on leaving a number field, "0" for a cleared number
// field, the key filters and the mode buttons.
#include <array>
#include <string>

#include "config/RestRow.h"
#include "core/NoticeWindow.h"

namespace treberon {

class MashSchedule {
 public:
  static constexpr int kRows = 10;

  MashSchedule(Form& form1, NoticeWindow& notice);
  MashSchedule(const MashSchedule&) = delete;
  MashSchedule& operator=(const MashSchedule&) = delete;

  // Row n, 1 … 10.
  RestRow& row(int n) { return rows_.at(static_cast<std::size_t>(n - 1)); }
  const RestRow& row(int n) const { return rows_.at(static_cast<std::size_t>(n - 1)); }

  // Gives all ten rests this start mode and its picture (the default mode
  // chosen in the settings).
  void setAllRestStartModes(const std::string& modeText);

  // Exit handlers of row n's number fields.
  void SolltempwahlExit(int n);
  void SolldauerwahlExit(int n);
  void RWEinWahlExit(int n);
  void RWAusWahlExit(int n);
  // Change handler of all forty number fields: a cleared field shows "0".
  static void Solltempwahl1Change(Edit& field);
  void RastTypBtnClick(int n);

 private:
  void wire(RestRow& row);
  // The stirrer times also keep a whole-number copy in their tag.
  void leaveStirrerTime(Edit& field);

  NoticeWindow& notice_;
  std::array<RestRow, kRows> rows_;
};

}  // namespace treberon
