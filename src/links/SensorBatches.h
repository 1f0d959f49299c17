#pragma once
// The sensor batch files: the three that run on their own once started (by
// button, at program start or by the measurement restart), and in the
// source "DIGITEMP" the one-shot measurement of one sensor on one port at
// a fixed interval. The temperature itself comes through the temperature
// file.
#include <array>
#include <string>
#include <vector>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/ProcessStarter.h"

namespace treberon {

class SensorBatches {
 public:
  static constexpr const char* kStartError = "Es ist ein Fehler beim ausführen von Digitemp aufgetreten";
  static constexpr std::uint32_t kInitialIntervalMs = 5000;

  SensorBatches(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                ProcessStarter& processes);

  // Starts sensor batch 1 (Digitemp.bat), 2 (Digitemp_variabel.bat) or
  // 3 (Externe_Sensorsoftware.bat) and records it as started last.
  void StartedSensorBatch(int which);
  // The sensor batch files whose autostart box is ticked, in their order
  // (the settings keep at most one ticked).
  void autostart();
  void DigitempTimerTimer();
  void ComboBox41Change();
  void ComboBox42Change() { digitempTimer_.setEnabled(true); }
  void ComboBox76Change();
  // The source became "DIGITEMP": measure at once, then in the rhythm.
  void startMeasuring();
  void stopMeasuring() { digitempTimer_.setEnabled(false); }

  // The parameters of the measurement batch: the port number 1..10 and the
  // zero-based sensor number.
  std::vector<std::string> parameters() const;
  // The measuring folder, relative to the program folder.
  std::string measuringFolder() const;
  Timer& DigitempTimer() { return digitempTimer_; }

  static constexpr std::array<const char*, 3> kBatchNames = {"Digitemp", "Digitemp_variabel",
                                                             "Externe_Sensorsoftware"};

 private:
  SharedState& state_;
  NoticeWindow& notice_;
  ProcessStarter& processes_;
  ComboBox& source_;
  ComboBox& port_;
  ComboBox& interval_;
  ComboBox& sensor_;
  CheckBox& oldVersion_;
  UpDown& sensorSelector_;
  Label& displayLabel_;
  std::array<CheckBox*, 3> autostarts_{};
  Timer digitempTimer_;
};

}  // namespace treberon
