#pragma once
// The row tools beside each rest: insert a new rest, delete a rest, move a
// rest down or up. The schedule keeps exactly ten rows; the extra-function
// choices and the stirrer copies stay with the row position.
#include <functional>
#include <string>

#include "config/MashSchedule.h"
#include "core/NoticeWindow.h"
#include "core/SharedState.h"

namespace treberon {

class RestEditing {
 public:
  RestEditing(Form& form1, const SharedState& state, MashSchedule& schedule, NoticeWindow& notice);

  // Rows n … 9 move down one, row 10's content is lost, row n gets a new rest.
  void InsertRest(int n);
  // After "Rast wirklich löschen?" and OK: rows n + 1 … 10 move up one, row 10
  // gets a new rest.
  void DeleteRest(int n);
  // Rows k and k + 1 exchange their rests.
  void SwapRests(int k, int next);

 private:
  void giveNewRest(int n);
  void copyRow(int from, int to);
  // The tools work only while no brew runs; the sequencer hides them then.
  void whenStopped(const std::function<void()>& command) const;

  const SharedState& state_;
  MashSchedule& schedule_;
  NoticeWindow& notice_;
  // A new rest takes its stirrer from the options of the recipe import.
  const CheckBox& newRestStirrer_;   // CheckBox44 "Rührwerk beim maischen nutzen"
  const Edit& newRestStirrerOn_;     // Edit91
  const Edit& newRestStirrerOff_;    // Edit92
};

}  // namespace treberon
