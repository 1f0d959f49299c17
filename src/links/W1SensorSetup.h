#pragma once
// The DS18B20 of Externe_Sensorsoftware.bat, set up on the page
// "Basisparameter": the sensors the kernel shows with their reading, the
// one chosen (or the first found), the measuring interval and an offset in
// tenths of a degree. The choice is kept in Setup/DS18B20.txt, a file of
// its own: the SetupFile has a fixed set of 112 lines, with no room for
// more. The script gets the choice through
// variables of its environment.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/W1Sensors.h"

namespace treberon {

class W1SensorSetup {
 public:
  static constexpr const char* kSettingsFile = "Setup/DS18B20.txt";
  static constexpr int kDefaultIntervalS = 5;
  static constexpr int kMinIntervalS = 1;
  static constexpr int kMaxIntervalS = 60;
  static constexpr int kMaxOffsetTenths = 50;  // ±5.0 K
  static constexpr const char* kFirstFound = "erster gefundener";
  static constexpr const char* kSearching = "Die DS18B20 werden gesucht …";
  // Said when no DS18B20 shows: what to check.
  static constexpr const char* kNoneFound =
      "Kein DS18B20 gefunden. Bitte prüfen:\n"
      "– Overlay w1-gpio: dtoverlay=w1-gpio in /boot/config.txt\n"
      "– 4,7-kΩ-Widerstand (Pull-up) zwischen Daten und 3,3 V";
  static constexpr const char* kLogNamed = "Meldungen der Sensorskripte: log/Sensor.log";

  W1SensorSetup(const Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                W1SensorScanner& scanner);

  // Reads Setup/DS18B20.txt into the controls; a missing or odd file or
  // line gives the defaults.
  void load();
  // Lists the sensors anew (ButtonW1Search).
  void search();
  // After each change the brewer makes (so that a running script takes it up).
  void setChangeFollower(std::function<void()> follower) { changed_ = std::move(follower); }

  // The variables that hand the choice to Externe_Sensorsoftware.bat.
  std::vector<std::pair<std::string, std::string>> environment() const;
  // Empty: the first sensor found.
  const std::string& sensorId() const { return sensorId_; }
  int intervalS() const { return intervalS_; }
  int offsetTenths() const { return offsetTenths_; }
  // The folder searched: the one of the settings file, else the scanner's.
  std::filesystem::path folder() const;
  // The file's bytes for the choice as it stands.
  std::string settingsBytes() const;
  // "-0.3", "0.0", "1.5".
  static std::string offsetText(int tenths);

 private:
  void showScan(const W1Scan& scan);
  void fillSensorList();
  void sensorChosen();
  void intervalChosen();
  void offsetChosen();
  void save();
  void showChoice();
  std::filesystem::path settingsPath() const;

  const Scheduler& scheduler_;
  SharedState& state_;
  NoticeWindow& notice_;
  W1SensorScanner& scanner_;
  ComboBox& sensorList_;
  ComboBox& intervalList_;
  ComboBox& offsetList_;
  Label& stateLabel_;
  std::function<void()> changed_;

  std::string sensorId_;
  int intervalS_ = kDefaultIntervalS;
  int offsetTenths_ = 0;
  std::string folderSetting_;
  // The ids of the list's items, item by item ("" for the first found).
  std::vector<std::string> listedIds_;
  std::vector<W1Sensor> found_;
  bool scanned_ = false;
  std::uint64_t scans_ = 0;  // a result of an older scan is not shown
  bool toldSaveFailed_ = false;
  // Answers of a scan that come after the setup is gone are dropped.
  std::shared_ptr<W1SensorSetup*> self_ = std::make_shared<W1SensorSetup*>(this);
};

}  // namespace treberon
