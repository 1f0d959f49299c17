#pragma once
// The reading half of the one-second temperature tick: takes the newest
// reading from the chosen source, rejects a suspect 85 °C reading and (from
// a file) one that fails the plausibility test, applies the brewer's
// correction and publishes ActualTemp. It is the program's reading gate: it
// alone tells whether the reading is usable. What the brewer sees of it is
// TemperatureDisplay's.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/FileTail.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/ReadingGate.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "core/TemperatureSource.h"
#include "links/ReadingCheck.h"

namespace treberon {

class TemperatureAcquisition final : public ReadingGate {
 public:
  // Restarting a stalled measurement (the sensor batch files).
  struct SensorRestart {
    std::function<void(int batch)> startSensorBatch;  // 1..3
    std::function<void()> enableDigitemp;
  };

  static constexpr const char* kInitialLine = "01.01.00 00:00:00;0;21.0";
  static constexpr std::size_t kMaxLines = 100;

  TemperatureAcquisition(const Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice);

  void setSensorRestart(SensorRestart restart) { restart_ = std::move(restart); }

  // Takes this tick's reading. False when the tick ends early: the file
  // could not be read, or a suspect 85 °C was refused; nothing was taken.
  bool takeReading();

  // Startup: an existing temperature file is reset to the initial line.
  void resetTemperatureFile();

  void Edit93Exit();
  void Edit94Exit();
  void Button20Click();
  void Image1DblClick();
  void UpDown1Click();
  void UpDown2Click();

  bool simulationOn() const { return simulationOn_; }
  TemperatureSource source() const { return source_.source(); }
  Real rawTemp() const { return RawTemp_; }
  Real correctionOffset() const { return TempCorrectionOffset_; }
  Real correctionFactor() const { return TempCorrectionFactor_; }
  void resetCorrection();
  const std::string& lastTempLine() const { return LastTempLine_; }
  int reject85Count() const { return Reject85Count_; }

  // Whether the chosen source (file, Arduino) has delivered a temperature
  // since it was chosen; the program's own initial line is none. The
  // simulation's slider is one whenever the tick gets as far as reading it.
  bool hasReading() const;
  // When the last new reading came (Scheduler::nowMs), whatever its source;
  // a file line that does not change is no new reading.
  std::int64_t lastReadingMs() const { return lastReadingMs_; }
  // How long ago the last new reading came.
  std::int64_t readingAgeMs() const { return scheduler_.nowMs() - lastReadingMs_; }
  // A reading from the chosen source, younger than a minute.
  bool readingUsable() const override;
  // The brewer's notice when the chosen source has never delivered a
  // reading or its last one is dead, naming the source and the age.
  std::optional<std::string> unusableReason() const override;
  // The last line from a file was refused by the plausibility test.
  bool lastLineRefused() const { return lineRefused_; }
  // "45 s", "31 min", "5 h".
  static std::string ageText(std::int64_t ms);

 private:
  // The temperature file as the setup names it, resolved once per folder
  // and name; a file that cannot be read is looked up afresh.
  struct ResolvedFile {
    std::string dir;
    std::string name;
    bool inFolder = false;  // a name that leaves the Temperatur folder is never used
    std::filesystem::path path;
    bool valid = false;
  };
  const ResolvedFile& temperatureFile() const;
  // What a reading comes from; a change of source forgets the reading.
  // Asked several times a second, so it is compared without building a text.
  struct Source {
    enum class Kind { None, Simulation, Arduino, File } kind = Kind::None;
    std::string file;  // the temperature file's name, for Kind::File
  };
  Source::Kind sourceKind() const;
  bool isCurrent(const Source& source) const;
  void makeCurrent(Source& source) const;
  // Reads the file's last field into `reading`; false ends the tick.
  bool readTemperatureFile(std::string& reading);
  // Whether this tick's reading from the file passes; the test starts
  // afresh for a new source.
  bool fileReadingPlausible(const std::string& reading);
  std::string sourceName() const;
  void leaveCorrectionField(Edit& field, Real min, Real max, const char* resetText, Real resetValue, Real& target);

  const Scheduler& scheduler_;
  Form& form_;
  SharedState& state_;
  NoticeWindow& notice_;
  SensorRestart restart_;

  TemperatureSourceChoice source_;
  Image& thermometer_;
  Image& warning85_;
  Label& displayLabel_;
  Label& simulationLabel_;
  TrackBar& simulationSlider_;
  Button& simulationSwitch_;
  Edit& offsetField_;
  Edit& factorField_;
  UpDown& sensorSelector_;
  ComboBox& sensorChoice_;
  UpDown& targetStep_;

  fileio::FileTail temperatureFile_{kMaxLines};
  mutable ResolvedFile resolved_;
  std::string LastTempLine_;
  Real RawTemp_ = 0;
  Real TempCorrectionOffset_ = 0.0L;
  Real TempCorrectionFactor_ = 1.0L;
  int Reject85Count_ = 0;
  std::uint64_t arduinoReadingsSeen_ = 0;
  bool lastTickRead_ = false;  // the last tick got past its source
  Source readingSource_;  // Kind::None: no reading yet
  std::int64_t lastReadingMs_ = 0;
  ReadingCheck fileCheck_{std::nullopt};
  Source fileCheckSource_;
  bool simulationOn_ = false;  // Button20 offers the other state
  bool lineRefused_ = false;
};

}  // namespace treberon
