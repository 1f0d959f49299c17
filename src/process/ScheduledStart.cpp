/*
 * Starts a brew at a chosen wall-clock moment. Confirming the dialog stores the target, the sensor
 * batch choice and the lead time and enables a one-second timer, which refreshes the countdown
 * label until countdownStep reports the moment as due. That tick launches the chosen batch and
 * hands over to timer3, whose handler stops and then starts the brew through the links. Batch
 * choice and lead time reach the later tick through SharedState. The links have to be set before
 * the target moment, because an empty one is skipped silently.
 */
#include "process/ScheduledStart.h"

#include "core/Numbers.h"
#include "core/WindowScale.h"
#include "process/StartCountdown.h"

namespace treberon {
namespace {

constexpr int kBatches = 3;
constexpr int kMaxLeadSeconds = 99;
constexpr const char* kDefaultLead = "10";

std::string boxName(int which) { return "CheckBox" + std::to_string(which); }

}  // namespace

ScheduledStart::ScheduledStart(Scheduler& scheduler, Form& form1, Form& form2, SharedState& state,
                               NoticeWindow& notice, Timer& timer3)
    : scheduler_(scheduler),
      form1_(form1),
      form2_(form2),
      state_(state),
      notice_(notice),
      timer3_(timer3),
      timerTimer_(scheduler, "TimerTimer", 1000, [this] { TimerTimerTimer(); }) {
  timer3_.setOnTimer([this] { Timer3Timer(); });
  form1_.get<BitBtn>("BitBtn16").onClick = [this] { BitBtn16Click(); };
  for (int which = 1; which <= kBatches; ++which) {
    form2_.get<CheckBox>(boxName(which)).onClick = [this, which] { checkBoxClicked(which); };
  }
  form2_.get<Edit>("Edit2").onExit = [this] { Edit2Exit(); };
  form2_.get<BitBtn>("BitBtn1").onClick = [this] { okClick(); };
  form2_.get<BitBtn>("BitBtn2").onClick = [this] { abortClick(); };
}

Edit& ScheduledStart::datePicker() const { return form2_.get<Edit>("DateTimePicker1"); }
Edit& ScheduledStart::timePicker() const { return form2_.get<Edit>("DateTimePicker2"); }

void ScheduledStart::BitBtn16Click() {
  if (state_.processState != ProcessState::Stopped) return;
  for (int which = 1; which <= kBatches; ++which) {
    // A stored choice of 0 matches no box, so all three end up unchecked.
    form2_.get<CheckBox>(boxName(which)).setChecked(state_.SensorBatchChoice == which);
  }
  form2_.get<Edit>("Edit2").setText(state_.SensorLeadTime);
  form2_.setPosition(form1_.left() + 250, form1_.top() + 250);
  // While a start is armed the pickers keep showing its target; filling in the current time would
  // replace it at the next OK.
  if (!armed_) {
    const LocalDateTime now = scheduler_.wallClock();
    datePicker().setText(formatPickerDate(now));
    timePicker().setText(formatPickerTime(now));
  }
  form2_.setScale(windowScale(form1_));
  form2_.setVisible(true);
}

void ScheduledStart::checkBoxClicked(int which) {
  // One sensor program at most: checking a box unchecks the other two.
  if (!form2_.get<CheckBox>(boxName(which)).checked()) return;
  // Should unchecking a box fire its onClick again, the nested call finds that box unchecked and
  // returns above, so the handlers cannot chase each other.
  for (int other = 1; other <= kBatches; ++other) {
    if (other != which) form2_.get<CheckBox>(boxName(other)).setChecked(false);
  }
}

void ScheduledStart::tellBadEntry() {
  notice_.placed(kBadEntry, NoticeKind::Warning, NoticeButtons::Ok, form2_.left() - form1_.left() + 50,
                 form2_.top() - form1_.top() + 50);
}

// Callers ignore the result and rely on the field holding a valid number afterwards: 99 stays, 100
// is reported and becomes 10.
bool ScheduledStart::checkLeadTime() {
  Edit& lead = form2_.get<Edit>("Edit2");
  const auto seconds = numbers::parseInt(lead.text());
  if (seconds && *seconds >= 0 && *seconds <= kMaxLeadSeconds) return true;
  lead.setText(kDefaultLead);
  tellBadEntry();
  return false;
}

void ScheduledStart::Edit2Exit() { checkLeadTime(); }

void ScheduledStart::okClick() {
  // A bad lead time does not hold up the start, since the field already reads 10 when it is stored
  // below; a bad date or time returns before anything is armed.
  checkLeadTime();
  const auto date = parsePickerDate(datePicker().text());
  const auto time = parsePickerTime(timePicker().text());
  if (!date || !time) {
    // The dialog stays open with what the brewer typed.
    tellBadEntry();
    return;
  }
  form2_.setVisible(false);
  armed_ = true;
  target_ = {date->year, date->month, date->day, time->hour, time->minute, time->second, 0};
  datePicker().setText(formatPickerDate(target_));
  timePicker().setText(formatPickerTime(target_));
  // Cleared first, so that with no box checked the choice stays 0 and no batch is launched at the
  // target.
  state_.SensorBatchChoice = 0;
  for (int which = 1; which <= kBatches; ++which) {
    if (form2_.get<CheckBox>(boxName(which)).checked()) state_.SensorBatchChoice = which;
  }
  state_.SensorLeadTime = form2_.get<Edit>("Edit2").text();
  for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn17"}) form1_.get<BitBtn>(name).setEnabled(false);
  form1_.get<Image>("Image5").setPicture("Graphics/Automatik-timer.bmp");
  timerTimer_.setEnabled(true);
}

void ScheduledStart::abortClick() {
  // A countdown already running goes on; Stop ends it.
  armed_ = false;
  form2_.setVisible(false);
}

void ScheduledStart::TimerTimerTimer() {
  const CountdownStep step = countdownStep(scheduler_.wallClock(), target_);
  Label& label = form1_.get<Label>("Label136");
  label.setCaption(step.label);
  label.setVisible(true);
  if (!step.due) return;
  // Once: the countdown ends here, whatever the clock does afterwards.
  timerTimer_.setEnabled(false);
  label.setVisible(false);
  const int which = state_.SensorBatchChoice;
  if (which >= 1 && which <= kBatches && links_.startSensorBatch) links_.startSensorBatch(which);
  // The stored text is parsed and range-checked again here; if it is no number from 0 to 99, the
  // lead time is 10 seconds.
  const auto lead = numbers::parseInt(state_.SensorLeadTime);
  const std::int64_t leadSeconds = lead && *lead >= 0 && *lead <= kMaxLeadSeconds ? *lead : 10;
  // With no lead time the handler runs directly, without going through a timer of interval 0.
  if (leadSeconds == 0) {
    Timer3Timer();
    return;
  }
  // Seconds to milliseconds: 10 gives 10000, and the largest lead of 99 gives 99000.
  timer3_.setInterval(static_cast<std::uint32_t>(leadSeconds * 1000));
  timer3_.setEnabled(true);
}

void ScheduledStart::Timer3Timer() {
  // The stop leaves a clean idle state for the start.
  if (links_.stopBrew) links_.stopBrew();
  if (links_.startBrew) links_.startBrew();
  timer3_.setEnabled(false);
}

// Either phase may be under way, so both timers are stopped. With armed_ cleared, the dialog opens
// with the current date and time again.
void ScheduledStart::disarm() {
  timerTimer_.setEnabled(false);
  timer3_.setEnabled(false);
  armed_ = false;
}

}  // namespace treberon
