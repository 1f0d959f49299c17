#pragma once
// The brewer call: when a rest with "Brauerruf" ends, the alarm sounds and a
// window with the rest's text and four buttons waits for the brewer, while
// the process goes on under it.
#include <functional>
#include <string>

#include "actuators/ControllerTimers.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "process/AlarmControl.h"

namespace treberon {

class BrewerCall {
 public:
  struct Links {
    std::function<void()> stirrerOn;   // TimerREinTimer
    std::function<void()> stirrerOff;  // TimerRAusTimer
    // The sensor supervision waits while the call is checked (and open).
    std::function<void()> holdSupervision;
    std::function<void()> restartSupervision;
  };

  BrewerCall(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice, AlarmControl& alarm,
             ControllerTimers& controllers);

  void setLinks(Links links) { links_ = std::move(links); }
  void MessageTimerTimer();
  Timer& MessageTimer() { return messageTimer_; }

  // The window's text for a rest's message.
  static std::string messageFor(const std::string& restText);

 private:
  void call();

  Form& form_;
  SharedState& state_;
  NoticeWindow& notice_;
  AlarmControl& alarm_;
  ControllerTimers& timers_;
  Links links_;
  Timer messageTimer_;
};

}  // namespace treberon
