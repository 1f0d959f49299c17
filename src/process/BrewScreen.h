#pragma once
// The brew's controls on the main window, taken once by what they are, and
// what the brew shows on them. The sequencer keeps the brew's state; this
// only reads what the brewer entered and shows what the sequencer tells it.
// A control that the window lacks is a fault of the program: the
// constructor throws, naming it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "config/RestStartMode.h"
#include "core/Form.h"
#include "core/Numbers.h"
#include "process/RestPlan.h"

namespace treberon {

// Told when what a rest plan is made of changes on screen.
class RestPlanEdits {
 public:
  virtual ~RestPlanEdits() = default;
  virtual void restEdited(int rest) = 0;  // a field of rest 1 … 10
  virtual void timeUnitEdited() = 0;      // the rest time unit
};

class BrewScreen : private FormObserver {
 public:
  static constexpr std::uint32_t kHighlight = 0xFFFFE1;  // the info-tip colour

  // The controls of one rest row.
  struct Rest {
    CheckBox& enabled;       // Rastwahl
    Edit& target;            // Solltempwahl, °C
    Edit& duration;          // Solldauerwahl, rest time unit
    CheckBox& brewerCall;    // BrauerrufWahl
    CheckBox& stirrer;       // RuehrwerkWahl
    Edit& stirrerOn;         // RWEinWahl
    Edit& stirrerOff;        // RWAusWahl
    BitBtn& mode;            // RastTypBtn: the start mode is its text
    ComboBox& heatFunction;  // ZF_HA
    ComboBox& restFunction;  // ZF_RA
    ComboBox& endFunction;   // ZF_RE
    Edit& remaining;         // Edit21 … Edit30
    Label& remainingUnit;    // Label26 … Label35
    Gauge& gauge;            // Gauge1 … Gauge10
  };

  explicit BrewScreen(Form& form1);
  ~BrewScreen() override;
  BrewScreen(const BrewScreen&) = delete;
  BrewScreen& operator=(const BrewScreen&) = delete;

  // One listener: the sequencer, whose plan follows the edits; nullptr: none.
  void watchPlanEdits(RestPlanEdits* listener) { listener_ = listener; }

  // What the brewer entered.
  RestPlanEntry readRest(int rest) const;
  RestPlan readPlan() const;
  // 1 for "Minuten", 60 otherwise ("Stunden").
  int readTimeUnitFactor() const;
  bool brewLogOn() const { return brewLog_.checked(); }
  // The message for the first enabled rest whose target, duration or (with
  // the stirrer) stirrer times are no whole number in their range.
  std::optional<std::string> invalidRestField() const;

  // What the brew shows.
  void showStarting();                 // the scheduled start is no longer offered
  void showLoadsOff(bool cooler);      // the load pictures "off"
  // A fresh start: a rest's remaining time, unit and gauge show only when
  // it has a time to count; the gauge at 0 in the colour of its mode.
  void showRestAtStart(int rest, bool timeShown, std::optional<RestStartMode> mode);
  void showRunning(bool brewLogOn);
  void showPaused(int currentRest);
  void showStopped();
  void showRestsIdle();  // highlights off, gauges white, the row tools back
  void showRemaining(int rest, int units);
  // The remaining time as the duration field reads it (so "007" shows as entered).
  void showRemainingAsEntered(int rest);
  void showRestProgress(int rest, int percent);
  void highlightRest(int rest);
  void clearHighlight(int rest);
  // The target in Panel4 and, while a rest is worked on, its target on UpDown2.
  void showTarget(Real targetTemp, std::optional<int> restTargetC);

  const Rest& rest(int n) const { return rests_[static_cast<std::size_t>(n - 1)]; }
  BitBtn& start() const { return start_; }
  BitBtn& pause() const { return pause_; }
  BitBtn& stop() const { return stop_; }

 private:
  void controlChanged(Control& control, Property property) override;
  void formChanged(Form&, FormProperty) override {}
  void setRestTableLocked(bool locked);
  Rest& row(int n) { return rests_[static_cast<std::size_t>(n - 1)]; }

  Form& form_;
  std::array<Rest, 10> rests_;
  BitBtn& start_;             // BitBtn1
  BitBtn& pause_;             // BitBtn2
  BitBtn& stop_;              // BitBtn3
  BitBtn& multiStart_;        // BitBtn17
  BitBtn& scheduledStart_;    // BitBtn16
  BitBtn& recipeLoad_;        // BitBtn8
  BitBtn& recipeSave_;        // BitBtn9
  BitBtn& logLoad_;           // BitBtn12
  Button& logRefresh_;        // Button18
  Button& logAutoUpdate_;     // Button23
  Panel& restTable_;          // Panel11
  Panel& restTools_;          // Panel15
  Panel& targetDisplay_;      // Panel4
  UpDown& targetStep_;        // UpDown2
  TabSheet& kbhImportTab_;    // TabSheet5
  Image& status_;             // Image5
  Image& heaterPicture_;      // Image2
  Image& stirrerPicture_;     // Image3
  Image& coolerPicture_;      // Image4
  Image& alarmPicture_;       // Image6
  Label& statusText_;         // Label136
  CheckBox& brewLog_;         // CheckBox32
  ComboBox& restTimeUnit_;    // ComboBox30
  // The controls a rest plan is read from, with their rest (0: the time unit).
  std::unordered_map<const Control*, int> planControls_;
  RestPlanEdits* listener_ = nullptr;
};

}  // namespace treberon
