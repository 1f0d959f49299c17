/*
 * Moves rests between rows by copying what the controls of one row hold into those of another; the
 * controls themselves stay in place. A button click passes whenStopped and then runs the insert,
 * delete or swap for its row. These read a row with contentOf and write it with put, so a field
 * missing from either stays with its old row.
 */
#include "config/RestEditing.h"

#include "config/RestStartMode.h"

namespace treberon {
namespace {

constexpr const char* kNewRestName = "neue Rast";

// The fields that move with a rest.
struct RestContent {
  bool enabled = false;
  std::string caption;
  std::string target;
  std::string duration;
  bool brewerCall = false;
  bool stirrer = false;
  std::string stirrerOn;
  std::string stirrerOff;
  std::string message;
  std::string name;
  std::string mode;
};

// The texts are held as copies, so the row can be overwritten while its old content is still
// needed.
RestContent contentOf(const RestRow& r) {
  return {.enabled = r.Rastwahl.checked(),
          .caption = r.Rastwahl.caption(),
          .target = r.Solltempwahl.text(),
          .duration = r.Solldauerwahl.text(),
          .brewerCall = r.Brauerrufwahl.checked(),
          .stirrer = r.Ruehrwerkwahl.checked(),
          .stirrerOn = r.RWEinWahl.text(),
          .stirrerOff = r.RWAusWahl.text(),
          .message = r.RastMeldeWahl.text(),
          .name = r.RastNameWahl.text(),
          .mode = r.RastTypBtn.text()};
}

// Setting a text runs the field's change handler (an empty number field
// shows "0"); no range check runs.
void put(RestRow& r, const RestContent& c) {
  r.Rastwahl.setChecked(c.enabled);
  r.Rastwahl.setCaption(c.caption);
  r.Solltempwahl.setText(c.target);
  r.Solldauerwahl.setText(c.duration);
  r.Brauerrufwahl.setChecked(c.brewerCall);
  r.Ruehrwerkwahl.setChecked(c.stirrer);
  r.RWEinWahl.setText(c.stirrerOn);
  r.RWAusWahl.setText(c.stirrerOff);
  r.RastMeldeWahl.setText(c.message);
  r.RastNameWahl.setText(c.name);
  // Not a plain setText: the button's picture has to change with the mode.
  setRestStartMode(r.RastTypBtn, c.mode);
}

}  // namespace

RestEditing::RestEditing(Form& form1, const SharedState& state, MashSchedule& schedule, NoticeWindow& notice)
    : state_(state),
      schedule_(schedule),
      notice_(notice),
      newRestStirrer_(form1.get<CheckBox>("CheckBox44")),
      newRestStirrerOn_(form1.get<Edit>("Edit91")),
      newRestStirrerOff_(form1.get<Edit>("Edit92")) {
  // Neighbouring buttons share a swap: down in row 3 and up in row 4 both run SwapRests(3, 4).
  for (int n = 1; n <= MashSchedule::kRows; ++n) {
    form1.get<Button>(restControlName("PlusBtn", n)).onClick = [this, n] { whenStopped([this, n] { InsertRest(n); }); };
    form1.get<Button>(restControlName("XBtn", n)).onClick = [this, n] { whenStopped([this, n] { DeleteRest(n); }); };
    if (n < MashSchedule::kRows) {
      form1.get<Button>(restControlName("DwnBtn", n)).onClick = [this, n] {
        whenStopped([this, n] { SwapRests(n, n + 1); });
      };
    }
    if (n > 1) {
      form1.get<Button>(restControlName("UpBtn", n)).onClick = [this, n] {
        whenStopped([this, n] { SwapRests(n - 1, n); });
      };
    }
  }
}

// The state is tested at the click, and a click in another state does nothing. Direct calls of the
// row commands skip this test.
void RestEditing::whenStopped(const std::function<void()>& command) const {
  if (state_.processState == ProcessState::Stopped) command();
}

void RestEditing::giveNewRest(int n) {
  put(schedule_.row(n), {.enabled = true,
                         .caption = kNewRestName,
                         .target = "20",
                         .duration = "60",
                         .brewerCall = false,
                         .stirrer = newRestStirrer_.checked(),
                         .stirrerOn = newRestStirrerOn_.text(),
                         .stirrerOff = newRestStirrerOff_.text(),
                         .message = "",
                         .name = kNewRestName,
                         .mode = kDefaultRestStartModeText});
}

void RestEditing::copyRow(int from, int to) { put(schedule_.row(to), contentOf(schedule_.row(from))); }

void RestEditing::InsertRest(int n) {
  // From the bottom up, so that a row is copied before it is overwritten: for n = 8, row 9 goes to
  // 10, then 8 to 9. In the other order row 8 would fill both.
  for (int k = MashSchedule::kRows - 1; k >= n; --k) copyRow(k, k + 1);
  giveNewRest(n);
}

void RestEditing::DeleteRest(int n) {
  const auto answer =
      notice_.placed("Rast wirklich löschen?", NoticeKind::Warning, NoticeButtons::OkCancel, kNoticeDx, kNoticeDy);
  if (answer != NoticeResult::Ok) return;
  // From the top down, as rows take the rest below them: for n = 8, row 9 goes to 8, then 10 to 9.
  for (int k = n; k < MashSchedule::kRows; ++k) copyRow(k + 1, k);
  giveNewRest(MashSchedule::kRows);
}

void RestEditing::SwapRests(int k, int next) {
  // Kept aside because the next line overwrites row k.
  const RestContent first = contentOf(schedule_.row(k));
  put(schedule_.row(k), contentOf(schedule_.row(next)));
  put(schedule_.row(next), first);
}

}  // namespace treberon
