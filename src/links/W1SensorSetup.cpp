/*
 * Keeps the brewer's choice of sensor, interval, offset and folder, and moves it between the
 * controls, the settings file and the environment variables for the script. A change in a list
 * goes through its handler into the member, then through save to the file and on to the follower.
 * A search hands the folder to the scanner and returns; the answer comes later, refills the sensor
 * list and reports what was found. The lists are read by position, so their items must stay in
 * step with the limits and with listedIds_.
 */
#include "links/W1SensorSetup.h"

#include <algorithm>

#include "core/FileIo.h"
#include "core/Numbers.h"
#include "core/ProgramPaths.h"

namespace treberon {
namespace {

constexpr const char* kSensorKey = "DS18B20-Sensor";
constexpr const char* kIntervalKey = "DS18B20-Messtakt in Sekunden";
constexpr const char* kOffsetKey = "DS18B20-Korrektur in Grad";
constexpr const char* kFolderKey = "1-Wire-Ordner";

std::string intervalItem(int s) { return numbers::formatInt(s) + " s"; }

std::string two(int n) { return (n < 10 ? "0" : "") + numbers::formatInt(n); }

std::string readingText(const W1Value& value) {
  if (!value.milliC) return "Fehler";
  return numbers::formatFixed(static_cast<Real>(*value.milliC) / 1000, 18, 1) + " °C";
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

}  // namespace

W1SensorSetup::W1SensorSetup(const Scheduler& scheduler, Form& form1, SharedState& state, NoticeWindow& notice,
                             W1SensorScanner& scanner)
    : scheduler_(scheduler),
      state_(state),
      notice_(notice),
      scanner_(scanner),
      sensorList_(form1.get<ComboBox>("ComboBoxW1Sensor")),
      intervalList_(form1.get<ComboBox>("ComboBoxW1Interval")),
      offsetList_(form1.get<ComboBox>("ComboBoxW1Offset")),
      stateLabel_(form1.get<Label>("LabelW1State")) {
  // Position stands for value in both lists: interval item 0 is 1 s, and offset item 0 is -5.0,
  // item 50 is 0.0 and item 100 is 5.0. showChoice and the handlers count on this order.
  std::vector<std::string> intervals;
  for (int s = kMinIntervalS; s <= kMaxIntervalS; ++s) intervals.push_back(intervalItem(s));
  intervalList_.setItems(intervals);
  std::vector<std::string> offsets;
  for (int t = -kMaxOffsetTenths; t <= kMaxOffsetTenths; ++t) offsets.push_back(offsetText(t));
  offsetList_.setItems(offsets);
  fillSensorList();
  showChoice();
  // The handlers are attached after the lists are filled and set, so nothing done above can reach
  // save and write the defaults over the file.
  sensorList_.onChange = [this] { sensorChosen(); };
  intervalList_.onChange = [this] { intervalChosen(); };
  offsetList_.onChange = [this] { offsetChosen(); };
  form1.get<Button>("ButtonW1Search").onClick = [this] { search(); };
}

std::string W1SensorSetup::offsetText(int tenths) {
  // The sign is split off first, because -3 / 10 is 0 in whole numbers and would lose the minus:
  // -3 becomes "-", "0" and "3", giving "-0.3".
  const int magnitude = tenths < 0 ? -tenths : tenths;
  return std::string(tenths < 0 ? "-" : "") + numbers::formatInt(magnitude / 10) + "." +
         numbers::formatInt(magnitude % 10);
}

std::filesystem::path W1SensorSetup::settingsPath() const { return resolveIgnoringCase(state_.ProgramDir, kSettingsFile); }

std::filesystem::path W1SensorSetup::folder() const {
  return folderSetting_.empty() ? scanner_.defaultFolder() : std::filesystem::path(folderSetting_);
}

std::vector<std::pair<std::string, std::string>> W1SensorSetup::environment() const {
  std::vector<std::pair<std::string, std::string>> variables = {
      {"TREBERON_SENSOR_INTERVAL", numbers::formatInt(intervalS_)},
      {"TREBERON_SENSOR_OFFSET", offsetText(offsetTenths_)}};
  // Unset, the script takes its own SENSOR= line or the first sensor found.
  if (!sensorId_.empty()) variables.emplace_back("TREBERON_W1_SENSOR", sensorId_);
  // Unset, the script (like the scanner) takes TREBERON_W1_DEVICES or the kernel's folder.
  if (!folderSetting_.empty()) variables.emplace_back("TREBERON_W1_DEVICES", folderSetting_);
  return variables;
}

std::string W1SensorSetup::settingsBytes() const {
  // Ids, numbers and the folder: UTF-8, lines with CR LF as the program's other files.
  return std::string(kSensorKey) + ";" + sensorId_ + "\r\n" + kIntervalKey + ";" + numbers::formatInt(intervalS_) +
         "\r\n" + kOffsetKey + ";" + offsetText(offsetTenths_) + "\r\n" + kFolderKey + ";" + folderSetting_ + "\r\n";
}

void W1SensorSetup::load() {
  // Everything goes back to its default first, so a line that is missing or refused below leaves
  // the default and not the value of an earlier load.
  sensorId_.clear();
  intervalS_ = kDefaultIntervalS;
  offsetTenths_ = 0;
  folderSetting_.clear();
  if (const auto bytes = fileio::readAll(settingsPath())) {
    std::size_t at = 0;
    while (at < bytes->size()) {
      std::size_t end = bytes->find('\n', at);
      // A last line without a line end still counts; at then passes the size and ends the loop.
      if (end == std::string::npos) end = bytes->size();
      const std::string line = trimmed(bytes->substr(at, end - at));
      at = end + 1;
      const std::size_t semicolon = line.find(';');
      if (semicolon == std::string::npos) continue;
      const std::string key = line.substr(0, semicolon);
      // Only the first semicolon parts key and value, so a folder name may hold more of them.
      const std::string value = line.substr(semicolon + 1);
      if (key == kSensorKey) {
        if (isW1SensorId(value)) sensorId_ = value;
      } else if (key == kIntervalKey) {
        if (const auto s = numbers::parseInt(value); s && *s >= kMinIntervalS && *s <= kMaxIntervalS) {
          intervalS_ = static_cast<int>(*s);
        }
      } else if (key == kOffsetKey) {
        if (const auto x = numbers::parseReal(value)) {
          // More digits than the list offers are rounded to tenths before the range check: "1.26"
          // becomes 13, shown as 1.3.
          const auto tenths = numbers::roundHalfEven(*x * 10);
          if (tenths >= -kMaxOffsetTenths && tenths <= kMaxOffsetTenths) offsetTenths_ = static_cast<int>(tenths);
        }
      } else if (key == kFolderKey) {
        folderSetting_ = value;
      }
    }
  }
  fillSensorList();
  showChoice();
}

void W1SensorSetup::search() {
  // Each search takes a new number, and the answer is shown only if its number is still the
  // latest. With two searches under way, the answer to the first is dropped whenever it arrives.
  const std::uint64_t scan = ++scans_;
  stateLabel_.setCaption(kSearching);
  stateLabel_.setHint("Gesucht in " + folder().string());
  // The callback holds only a weak pointer, as it may run after this object is destroyed; lock
  // then gives nothing and the members stay untouched.
  const std::weak_ptr<W1SensorSetup*> self = self_;
  scanner_.scan(folder(), [self, scan](W1Scan result) {
    const auto setup = self.lock();
    if (setup && (*setup)->scans_ == scan) (*setup)->showScan(result);
  });
}

void W1SensorSetup::showScan(const W1Scan& scan) {
  scanned_ = true;
  found_ = scan.sensors;
  fillSensorList();
  showChoice();
  stateLabel_.setHint("Gesucht in " + scan.folder.string());
  if (found_.empty()) {
    stateLabel_.setCaption(kNoneFound);
    return;
  }
  const LocalDateTime now = scheduler_.wallClock();
  std::string text = numbers::formatInt(static_cast<std::int64_t>(found_.size())) + " DS18B20 gefunden, gelesen um " +
                     two(now.hour) + ":" + two(now.minute) + ":" + two(now.second) + ".\n";
  // What stands in the way of the reading the script takes.
  const auto used = sensorId_.empty() ? found_.begin()
                                      : std::find_if(found_.begin(), found_.end(),
                                                     [this](const W1Sensor& s) { return s.id == sensorId_; });
  if (used == found_.end()) {
    text += sensorId_ + " ist nicht angeschlossen.\n";
  } else if (!used->value.milliC) {
    text += "Fehler: " + used->value.refusal + "\n";
  }
  stateLabel_.setCaption(text + kLogNamed);
}

void W1SensorSetup::fillSensorList() {
  std::vector<std::string> items = {kFirstFound};
  // Items and listedIds_ grow together, entry by entry, because sensorChosen turns the position in
  // the list back into an id. The empty id at position 0 means the first found.
  listedIds_ = {""};
  bool chosenListed = sensorId_.empty();
  for (const W1Sensor& sensor : found_) {
    items.push_back(sensor.id + "  " + readingText(sensor.value));
    listedIds_.push_back(sensor.id);
    if (sensor.id == sensorId_) chosenListed = true;
  }
  // A chosen sensor that is not there stays chosen: it may be unplugged for a moment.
  if (!chosenListed) {
    // Before the first scan nothing is known about the chosen sensor, so its id stands alone; only
    // a finished scan can say that it was not found.
    items.push_back(scanned_ ? sensorId_ + "  nicht gefunden" : sensorId_);
    listedIds_.push_back(sensorId_);
  }
  sensorList_.setItems(items);
}

void W1SensorSetup::showChoice() {
  const auto listed = std::find(listedIds_.begin(), listedIds_.end(), sensorId_);
  // An empty sensorId_ matches the empty id at position 0, so the default needs no case of its
  // own.
  sensorList_.setItemIndex(listed == listedIds_.end() ? 0 : static_cast<int>(listed - listedIds_.begin()));
  intervalList_.setItemIndex(intervalS_ - kMinIntervalS);
  offsetList_.setItemIndex(offsetTenths_ + kMaxOffsetTenths);
}

void W1SensorSetup::sensorChosen() {
  const int index = sensorList_.itemIndex();
  // A position without an entry in listedIds_ changes nothing and saves nothing.
  if (index < 0 || index >= static_cast<int>(listedIds_.size())) return;
  sensorId_ = listedIds_[static_cast<std::size_t>(index)];
  save();
}

void W1SensorSetup::intervalChosen() {
  const int index = intervalList_.itemIndex();
  if (index < 0) return;
  intervalS_ = kMinIntervalS + index;
  save();
}

void W1SensorSetup::offsetChosen() {
  const int index = offsetList_.itemIndex();
  if (index < 0) return;
  // The reverse of showChoice: item 47 gives 47 - 50 = -3, which is -0.3 degrees.
  offsetTenths_ = index - kMaxOffsetTenths;
  save();
}

void W1SensorSetup::save() {
  const auto path = settingsPath();
  // The notice appears once for a run of failures; a save that succeeds arms it again.
  if (fileio::replaceIfChanged(path, settingsBytes())) {
    toldSaveFailed_ = false;
  } else if (!toldSaveFailed_) {
    toldSaveFailed_ = true;
    notice_.information("Die Einstellungen des DS18B20 konnten nicht in die Datei\r" + path.string() +
                            "\rgespeichert werden. Sie gelten bis zum Beenden des Programms.",
                        kNoticeDx, kNoticeDy);
  }
  // The follower is called even when the file could not be written, since the choice holds in
  // memory all the same.
  if (changed_) changed_();
}

}  // namespace treberon
