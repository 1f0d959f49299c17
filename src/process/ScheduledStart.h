#pragma once
// The timer-controlled start ("Timer-Steuerung", Form2): the dialog, the
// countdown TimerTimer with Label136, the sensor batch launch at the target
// moment and Timer3, which waits out the lead time and then starts the brew.
#include <functional>

#include "core/DateTime.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"

namespace treberon {

class ScheduledStart {
 public:
  static constexpr const char* kBadEntry = "Unerlaubte Eingabe!";

  struct Links {
    // Launches sensor batch file 1..3 (as StartedSensorBatch numbers them).
    std::function<void(int which)> startSensorBatch;
    // The end of the lead time: StopBrew, then StartBrew.
    std::function<void()> stopBrew;
    std::function<void()> startBrew;
  };

  // `timer3` is the program's delayed restart; this part arms it and gives
  // it its handler.
  ScheduledStart(Scheduler& scheduler, Form& form1, Form& form2, SharedState& state, NoticeWindow& notice,
                 Timer& timer3);
  void setLinks(Links links) { links_ = std::move(links); }

  void BitBtn16Click();  // opens the dialog
  void Edit2Exit();
  void okClick();
  void abortClick();
  void TimerTimerTimer();
  void Timer3Timer();
  // A stop, whatever caused it: no countdown and no lead time any more.
  void disarm();

  bool armed() const { return armed_; }
  const LocalDateTime& target() const { return target_; }
  Timer& TimerTimer() { return timerTimer_; }

 private:
  void checkBoxClicked(int which);
  // The box's text when it is a whole number 0..99; else "10" and the message.
  bool checkLeadTime();
  void tellBadEntry();
  Edit& datePicker() const;
  Edit& timePicker() const;

  Scheduler& scheduler_;
  Form& form1_;
  Form& form2_;
  SharedState& state_;
  NoticeWindow& notice_;
  Timer& timer3_;
  Links links_;
  Timer timerTimer_;
  bool armed_ = false;
  LocalDateTime target_;
};

}  // namespace treberon
