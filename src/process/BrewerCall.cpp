#include "process/BrewerCall.h"

namespace treberon {
namespace {

void run(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

BrewerCall::BrewerCall(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                       AlarmControl& alarm, ControllerTimers& controllers)
    : form_(form1),
      state_(state),
      notice_(notice),
      alarm_(alarm),
      timers_(controllers),
      messageTimer_(scheduler, "MessageTimer", 1000, [this] { MessageTimerTimer(); }) {
  messageTimer_.setEnabled(true);
}

std::string BrewerCall::messageFor(const std::string& restText) {
  const std::string t = restText.empty() ? restText : "\r" + restText + "\r";
  return "Rast wurde beendet!\r" + t + "\r" + "- OK um Brauvorgang fortzusetzen.";
}

void BrewerCall::MessageTimerTimer() {
  run(links_.holdSupervision);
  if (state_.BrewerCallPending) call();
  run(links_.restartSupervision);
}

void BrewerCall::call() {
  const int rest = state_.CurrentRest;
  std::string text;
  bool restRunsStirrer = false;
  if (rest > 0) {
    if (const Control* message = form_.find("RastMeldeWahl" + std::to_string(rest))) text = message->text();
    if (const auto* box = dynamic_cast<const CheckBox*>(form_.find("RuehrwerkWahl" + std::to_string(rest)))) {
      restRunsStirrer = box->checked();
    }
  }
  // What the stirrer and heater buttons will do next.
  std::string stirrerWord = restRunsStirrer ? "Aus" : "Ein";
  std::string heaterWord = "Aus";
  const std::string modeBefore = alarm_.mode();

  // The call ends with "OK", or when the brew ends under the window (the
  // end clears the call): a late answer then changes nothing.
  while (state_.BrewerCallPending) {
    alarm_.TimerAEinTimer();
    messageTimer_.setEnabled(false);
    const int pressed = notice_.captioned(
        messageFor(text),
        {"OK", AlarmControl::nextMode(alarm_.mode()), "Rührwerk " + stirrerWord, "Heizung " + heaterWord});
    if (pressed == 1) break;
    if (pressed == 2) {
      alarm_.Button1Click();
    } else if (pressed == 3) {
      if (stirrerWord == "Aus") {
        run(links_.stirrerOff);
        timers_.TimerRSet.setEnabled(false);
        timers_.TimerREin.setEnabled(false);
        stirrerWord = "Ein";
      } else if (stirrerWord == "Ein") {
        run(links_.stirrerOn);
        timers_.TimerRSet.setEnabled(false);
        timers_.TimerRAus.setEnabled(false);  // it stays on
        stirrerWord = restRunsStirrer ? "Auto" : "Aus";
      } else {
        run(links_.stirrerOn);
        timers_.TimerRSet.setEnabled(true);  // back to the rest's rhythm
        stirrerWord = "Aus";
      }
    } else if (pressed == 4) {
      if (heaterWord == "Aus") {
        state_.HeaterOverride = 1;
        heaterWord = "Ein";
      } else if (heaterWord == "Ein") {
        state_.HeaterOverride = 2;
        heaterWord = "Auto";
      } else {
        state_.HeaterOverride = 0;
        heaterWord = "Aus";
      }
    }
    // Closed without a button: the window comes again.
  }
  // A mode chosen in the window applies to this call only.
  alarm_.setMode(modeBefore);
  state_.BrewerCallPending = false;
  state_.HeaterOverride = 0;
  messageTimer_.setEnabled(true);
  alarm_.TimerAAusTimer();
  timers_.TimerRSet.setEnabled(true);
  alarm_.stopTimers();
}

}  // namespace treberon
