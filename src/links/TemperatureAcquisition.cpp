#include "links/TemperatureAcquisition.h"

#include <algorithm>
#include <filesystem>

#include "core/FileIo.h"
#include "core/KeyFilters.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "core/forms/Forms.h"

namespace treberon {
namespace {

constexpr const char* kUnerlaubt = "Unerlaubte Eingabe!";

// The file is kept in Windows-1252 with CR LF line ends; readTemperatureFile converts a line back
// before using it.
std::string withCrLf(const std::string& line) { return text::toWindows1252(line) + "\r\n"; }

}  // namespace

TemperatureAcquisition::TemperatureAcquisition(const Scheduler& scheduler, Form& form1, SharedState& state,
                                               NoticeWindow& notice)
    : scheduler_(scheduler),
      form_(form1),
      state_(state),
      notice_(notice),
      source_(form1),
      thermometer_(form1.get<Image>("Image1")),
      warning85_(form1.get<Image>("Image7")),
      displayLabel_(form1.get<Label>("Label63")),
      simulationLabel_(form1.get<Label>("Label66")),
      simulationSlider_(form1.get<TrackBar>("TrackBar1")),
      simulationSwitch_(form1.get<Button>("Button20")),
      offsetField_(form1.get<Edit>("Edit93")),
      factorField_(form1.get<Edit>("Edit94")),
      sensorSelector_(form1.get<UpDown>("UpDown1")),
      sensorChoice_(form1.get<ComboBox>("ComboBox76")),
      targetStep_(form1.get<UpDown>("UpDown2")) {
  offsetField_.onExit = [this] { Edit93Exit(); };
  factorField_.onExit = [this] { Edit94Exit(); };
  // Every key is taken; Enter moves the focus on.
  attachTextKeyFilter(offsetField_);
  attachTextKeyFilter(factorField_);
  simulationSwitch_.onClick = [this] { Button20Click(); };
  thermometer_.onDblClick = [this] { Image1DblClick(); };
  sensorSelector_.onClick = [this] { UpDown1Click(); };
  targetStep_.onClick = [this] { UpDown2Click(); };
}

const TemperatureAcquisition::ResolvedFile& TemperatureAcquisition::temperatureFile() const {
  ResolvedFile& f = resolved_;
  // Resolved again when folder or file name has changed, or when readTemperatureFile has cleared
  // `valid` after a failed read. The cache is mutable, so this const method can refresh it.
  if (!f.valid || f.dir != state_.ProgramDir || f.name != state_.TemperatureFileName) {
    f.dir = state_.ProgramDir;
    f.name = state_.TemperatureFileName;
    // A name that leaves the Temperatur folder would have us create, read
    // and cut down some other file of the program.
    f.inFolder = staysInFolder(f.name);
    // The path stays empty for a name outside the folder, so callers must test inFolder before
    // they use it.
    f.path = f.inFolder ? resolveIgnoringCase(f.dir, "Temperatur/" + f.name) : std::filesystem::path();
    f.valid = true;
  }
  return f;
}

TemperatureAcquisition::Source::Kind TemperatureAcquisition::sourceKind() const {
  if (simulationOn()) return Source::Kind::Simulation;
  if (!source_.readsFile()) return Source::Kind::Arduino;
  return Source::Kind::File;
}

bool TemperatureAcquisition::isCurrent(const Source& source) const {
  const Source::Kind kind = sourceKind();
  return source.kind == kind && (kind != Source::Kind::File || source.file == state_.TemperatureFileName);
}

void TemperatureAcquisition::makeCurrent(Source& source) const {
  source.kind = sourceKind();
  if (source.kind == Source::Kind::File) source.file = state_.TemperatureFileName;
}

bool TemperatureAcquisition::hasReading() const {
  if (simulationOn()) return lastTickRead_;
  return isCurrent(readingSource_);
}

bool TemperatureAcquisition::readingUsable() const { return hasReading() && readingAgeMs() < kLiveMs; }

std::string TemperatureAcquisition::sourceName() const {
  if (!source_.readsFile() && !simulationOn()) return "vom Arduino";
  return "der Datei Temperatur/" + state_.TemperatureFileName;
}

std::string TemperatureAcquisition::ageText(std::int64_t ms) {
  const std::int64_t s = std::max<std::int64_t>(0, ms) / 1000;
  if (s < 120) return numbers::formatInt(s) + " s";
  if (s < 120 * 60) return numbers::formatInt(s / 60) + " min";
  return numbers::formatInt(s / 3600) + " h";
}

std::optional<std::string> TemperatureAcquisition::unusableReason() const {
  if (readingUsable()) return std::nullopt;
  constexpr const char* kNotStarted = "\rDer Brauvorgang wird nicht gestartet.";
  if (hasReading()) {
    return "Es liegt keine aktuelle Temperatur vor: Der letzte Messwert " + sourceName() + " ist " +
           ageText(readingAgeMs()) + " alt." + kNotStarted;
  }
  std::string source;
  if (!source_.readsFile() && !simulationOn()) {
    source = "Vom Arduino ist noch kein Messwert gekommen.";
  } else if (state_.TemperatureFileName.empty()) {
    source = "Es ist keine Temperaturdatei eingestellt.";
  } else {
    source = "Die Datei Temperatur/" + state_.TemperatureFileName + " liefert keinen Messwert.";
  }
  return "Es liegt keine Temperatur vor: " + source + kNotStarted;
}

void TemperatureAcquisition::resetCorrection() {
  TempCorrectionOffset_ = 0.0L;
  TempCorrectionFactor_ = 1.0L;
}

void TemperatureAcquisition::resetTemperatureFile() {
  const ResolvedFile& file = temperatureFile();
  if (!file.inFolder) return;
  const std::filesystem::path& path = file.path;
  std::error_code ec;
  // A missing file is not created here; the first tick that needs it does that in
  // readTemperatureFile.
  if (!std::filesystem::is_regular_file(path, ec)) return;
  // Rewritten in place rather than deleted: a sensor program that keeps the
  // file open goes on appending to the file we read.
  fileio::writeAll(path, withCrLf(kInitialLine));
}

bool TemperatureAcquisition::readTemperatureFile(std::string& reading) {
  if (!temperatureFile().inFolder) return false;
  auto last = temperatureFile_.read(temperatureFile().path);
  if (!last) {
    // Forces a fresh lookup of the path, since the file may have appeared under another spelling
    // or gone. Only a file that does not exist is created; one that exists but cannot be read gets
    // a second try and then ends the tick.
    resolved_.valid = false;
    const std::filesystem::path& path = temperatureFile().path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      if (!fileio::writeAll(path, withCrLf(kInitialLine))) return false;  // e.g. no Temperatur folder
    }
    last = temperatureFile_.read(path);
    if (!last) return false;
  }
  // An empty file keeps the line of an earlier tick, so the last reading stays in use.
  if (last->count > 0) LastTempLine_ = text::fromWindows1252(last->line);
  // Keeps the file from growing without end: once it holds more than 100 lines, only the newest is
  // written back.
  if (last->count > kMaxLines) fileio::writeAll(temperatureFile().path, withCrLf(LastTempLine_));

  // The initial line "01.01.00 00:00:00;0;21.0" gives "21.0".
  reading = text::lastDelimitedField(LastTempLine_);

  // A DS18B20 reads 85 °C before its first conversion: believed only when
  // the previous reading was close to it.
  if ((reading == "85.0" || reading == "85.00") && (RawTemp_ < 84 || RawTemp_ > 86)) {
    // RawTemp_ is not touched by a rejected reading, so after 20.0 a run of 85.0 stays rejected
    // until some reading from 84 to 86 has come in between. RawTemp_ starts at 0, which also
    // rejects 85.0 as the very first reading.
    Reject85Count_ = 0;
    warning85_.setVisible(true);
    return false;
  }
  // Keeps the warning up for 60 accepted file readings after a rejection; the 61st hides it. The
  // counter then rests at 60.
  if (Reject85Count_ >= 60) {
    warning85_.setVisible(false);
  } else {
    ++Reject85Count_;
  }
  return true;
}

bool TemperatureAcquisition::fileReadingPlausible(const std::string& reading) {
  if (!isCurrent(fileCheckSource_)) {
    makeCurrent(fileCheckSource_);
    fileCheck_.forget();
  }
  return fileCheck_.accept(reading);
}

bool TemperatureAcquisition::takeReading() {
  std::string reading;
  bool fresh = false;  // not a value the source has given before
  bool ownLine = false;  // the file holds only our initial line, which is no reading
  lastTickRead_ = false;
  if (source_.readsFile()) {
    const std::string lineBefore = LastTempLine_;
    // Nothing new to act on; the tick still shows the reading's age and the
    // control still decides on it.
    if (!readTemperatureFile(reading)) return false;
    // Our own initial line stands in for a sensor that has written nothing.
    fresh = LastTempLine_ != lineBefore && LastTempLine_ != kInitialLine;
    // During a brew it is no temperature at all: a file deleted under the
    // brew comes back with it, and the heater must not act on its 21.0.
    if (LastTempLine_ == kInitialLine && state_.processState != ProcessState::Stopped) ownLine = true;
    // A value out of range or a jump is no reading, read again or not;
    // the Arduino's link tests its own readings as they come.
    if (fresh) lineRefused_ = !fileReadingPlausible(reading);
  } else {
    reading = state_.ArduinoTempText;
    // The text alone cannot tell a steady temperature from a silent link:
    // a reading is new when the link has accepted one since the last tick.
    fresh = state_.ArduinoReadings != arduinoReadingsSeen_;
    arduinoReadingsSeen_ = state_.ArduinoReadings;
    lineRefused_ = false;
  }
  lastTickRead_ = true;
  if (simulationOn()) {
    reading = numbers::formatFixed(static_cast<Real>(1000 - simulationSlider_.position()) / 10, 18, 1);
    fresh = true;
    ownLine = false;
    lineRefused_ = false;
  }

  if (!ownLine && !lineRefused_) {
    if (const auto raw = numbers::parseReal(reading)) {
      RawTemp_ = *raw;
      state_.ActualTemp = RawTemp_ * TempCorrectionFactor_ + TempCorrectionOffset_;
      if (fresh) {
        makeCurrent(readingSource_);
        lastReadingMs_ = scheduler_.nowMs();
      }
    }
  }
  return true;
}

void TemperatureAcquisition::leaveCorrectionField(Edit& field, Real min, Real max, const char* resetText,
                                                  Real resetValue, Real& target) {
  const auto value = numbers::parseReal(field.text());
  // Both limits are allowed. A refused entry resets field and correction together, so that the
  // field shows the value in use: an offset of 6 becomes "0.0" and 0.
  if (value && *value >= min && *value <= max) {
    target = *value;
    return;
  }
  field.setText(resetText);
  target = resetValue;
  notice_.information(kUnerlaubt, kNoticeDx, kNoticeDy);
}

void TemperatureAcquisition::Edit93Exit() {
  leaveCorrectionField(offsetField_, -5, 5, "0.0", 0, TempCorrectionOffset_);
}

void TemperatureAcquisition::Edit94Exit() {
  leaveCorrectionField(factorField_, 0.5L, 2, "1.0", 1, TempCorrectionFactor_);
}

void TemperatureAcquisition::Button20Click() {
  simulationOn_ = !simulationOn_;
  // The caption offers the other state.
  simulationSwitch_.setCaption(simulationOn_ ? forms::kSimulationOn : forms::kSimulationOff);
  simulationLabel_.setVisible(simulationOn_);
  simulationSlider_.setVisible(simulationOn_);
}

void TemperatureAcquisition::Image1DblClick() {
  switch (source_.source()) {
    case TemperatureSource::TextFile:
      if (state_.StartedSensorBatch >= 1 && state_.StartedSensorBatch <= 3 && restart_.startSensorBatch) {
        restart_.startSensorBatch(state_.StartedSensorBatch);
      }
      break;
    case TemperatureSource::Digitemp:
      if (restart_.enableDigitemp) restart_.enableDigitemp();
      break;
    case TemperatureSource::Arduino:
    case TemperatureSource::None: break;
  }
}

// The way back from SensorBatches::ComboBox76Change: here the selector sets the list, there the
// list sets the selector, and both write the same label.
void TemperatureAcquisition::UpDown1Click() {
  const int index = sensorSelector_.position();
  sensorChoice_.setItemIndex(index);
  displayLabel_.setCaption("IST S" + numbers::formatInt(index));
}

void TemperatureAcquisition::UpDown2Click() {
  const int position = targetStep_.position();
  // Takes effect only while a brew runs, so a paused or stopped one keeps its target.
  if (state_.processState != ProcessState::Running || position < 1 || position > 99) return;
  // Writes the new target into the field of the current rest as well, for rest 3 "Solltempwahl3",
  // so that form and TargetTemp agree.
  if (Control* target = form_.find("Solltempwahl" + numbers::formatInt(state_.CurrentRest))) {
    target->setText(numbers::formatInt(position));
  }
  state_.TargetTemp = position;
}

}  // namespace treberon
