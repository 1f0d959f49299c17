#pragma once
// The sensor batch files: the three that run on their own once started (by
// button, at program start or by the measurement restart), and in the
// source "DIGITEMP" the one-shot measurement of one sensor on one port at
// a fixed interval. The temperature itself comes through the temperature
// file, which every batch file is given in TREBERON_TEMPERATURE_FILE; their
// errors go to log/Sensor.log.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/ProcessStarter.h"
#include "links/W1SensorSetup.h"
#include "core/TemperatureSource.h"

namespace treberon {

class SensorBatches {
 public:
  static constexpr const char* kStartError = "Es ist ein Fehler beim ausführen von Digitemp aufgetreten";
  static constexpr std::uint32_t kInitialIntervalMs = 5000;
  // How often a running measurement is looked after, and the error log bounded.
  static constexpr std::uint32_t kWatchIntervalMs = 1000;
  static constexpr std::uint32_t kLogBoundIntervalMs = 60000;

  SensorBatches(Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                ProcessStarter& processes, const W1SensorSetup& w1);

  // Starts sensor batch 1 (Digitemp.bat), 2 (Digitemp_variabel.bat) or
  // 3 (Externe_Sensorsoftware.bat) and records it as started last. The
  // sensor batch started here before is ended first, if it still runs:
  // one loop writes the temperature file, however often it is restarted.
  void StartedSensorBatch(int which);
  // Starts sensor batch `which` again if it is the one that runs, so that it
  // takes up a changed setup.
  void restartIfRunning(int which);
  // The sensor batch files whose autostart box is ticked, in their order
  // (the settings keep at most one ticked).
  void autostart();
  void DigitempTimerTimer();
  void ComboBox41Change();
  void ComboBox42Change();
  void ComboBox76Change();
  // The source became "DIGITEMP": measure at once, then in the rhythm.
  void startMeasuring();
  void stopMeasuring() { digitempTimer_.setEnabled(false); }
  // While the settings load (true), nothing is measured: the port and the
  // sensor come after the source. At the end of the load (false) DIGITEMP
  // measures with what the settings say. Held from the start until the
  // first load has ended.
  void holdMeasuring(bool hold);

  // The parameters of the measurement batch: the port number 1..10 and the
  // zero-based sensor number.
  std::vector<std::string> parameters() const;
  // The measuring folder, relative to the program folder.
  std::string measuringFolder() const;
  // The variables every batch file gets.
  std::vector<std::pair<std::string, std::string>> environment() const;
  Timer& DigitempTimer() { return digitempTimer_; }
  Timer& WatchTimer() { return watchTimer_; }
  Timer& LogTimer() { return logTimer_; }

  static constexpr std::array<const char*, 3> kBatchNames = {"Digitemp", "Digitemp_variabel",
                                                             "Externe_Sensorsoftware"};

 private:
  ProcessStarter::Id startBatchFile(const std::string& file, const std::string& folder,
                                    std::vector<std::string> arguments,
                                    std::vector<std::pair<std::string, std::string>> environment);
  // Looks after the last measurement: how it ended, or that it still runs.
  void watchMeasurement();
  void showSensor();
  void tellOnce(bool& told, const std::string& message);
  std::string logPathText() const;
  void boundLog();

  Scheduler& scheduler_;
  SharedState& state_;
  NoticeWindow& notice_;
  ProcessStarter& processes_;
  const W1SensorSetup& w1_;
  TemperatureSourceChoice source_;
  ComboBox& port_;
  ComboBox& interval_;
  ComboBox& sensor_;
  CheckBox& oldVersion_;
  UpDown& sensorSelector_;
  Label& displayLabel_;
  std::array<CheckBox*, 3> autostarts_{};
  Timer digitempTimer_;
  Timer watchTimer_;
  Timer logTimer_;
  bool held_ = true;
  ProcessStarter::Id loop_ = 0;         // the sensor batch started last
  ProcessStarter::Id measurement_ = 0;  // the last measurement of DIGITEMP
  std::int64_t measurementStartMs_ = 0;
  bool measurementSeen_ = true;         // its end has been looked at
  bool toldFailed_ = false;             // told once until a measurement succeeds
  bool toldOverrun_ = false;
};

}  // namespace treberon
