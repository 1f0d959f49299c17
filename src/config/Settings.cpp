#include "config/Settings.h"

#include <algorithm>

#include "config/RestStartMode.h"
#include "config/SetupFileFormat.h"
#include "config/SetupLines.h"
#include "core/FileIo.h"
#include "core/KeyFilters.h"
#include "core/Numbers.h"
#include "core/ProgramPaths.h"
#include "core/WindowScale.h"
#include "core/Text.h"
#include "home/InstallFolderNames.h"

namespace treberon {
namespace {

using setup::kLines;
using setup::LineKind;

constexpr const char* kUnerlaubt = "Unerlaubte Eingabe!";
constexpr const char* kAdvancedNotice =
    "    Im normalen Maischeprozeß sind hier keine Änderungen erforderlich!!!    ";
constexpr const char* kResetQuestion = "Einstellungen auf Standardeinstellungen zurücksetzen?";

// The password lines are 96 to 99, one for each of the four plugs; storedPasswords_ and
// refusedPasswords_ are indexed from 0 by line minus 96.
constexpr int kFirstPasswordLine = 96;
constexpr int kFirstFunctionLine = 67;
constexpr int kPasswordPlugs = 4;

// Line numbers start at 1, the table at 0; the caller must pass 1 to kLineCount, as nothing is
// checked here.
const setup::Line& line(int number) { return kLines[static_cast<std::size_t>(number - 1)]; }

std::string passwordKey(int number) {
  // The store's key is the line's key without its last character, so renaming a password line's
  // key would lose sight of secrets already stored.
  std::string key(line(number).key);
  key.pop_back();  // the ";"
  return key;
}

std::optional<double> decimal(const std::string& text) {
  const auto v = numbers::parseReal(text);
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

std::optional<int> whole(const std::string& text) {
  const auto v = numbers::parseInt(text);
  // Checked before the cast, so a number too big for int counts as unreadable instead of turning
  // into another value.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

std::string saveFailedNotice(const std::filesystem::path& path) {
  return "Die Einstellungen konnten nicht in die Datei\r" + path.string() +
         "\rgespeichert werden. Änderungen an den Einstellungen gehen beim Beenden verloren.";
}

// The Edit62 default, taken when a name would leave the Temperatur folder.
constexpr const char* kDefaultTemperatureFile = "log.txt";

std::string temperatureNameRefusedNotice(const std::string& name) {
  return "Die Temperaturdatei \"" + name + "\" liegt nicht im Ordner Temperatur und wird nicht verwendet.\r" +
         "Stattdessen gilt \"" + kDefaultTemperatureFile + "\".";
}

std::string passwordsKeptNotice(const std::filesystem::path& path) {
  return "Die Passwörter der WLAN-Steckdosen konnten nicht im Passwortspeicher abgelegt werden.\r"
         "Sie bleiben deshalb unverschlüsselt in der Datei\r" + path.string() + "\rstehen.";
}

// "1" … "8" give 1 … 8, "Code" gives 19: the first character minus "0".
int relayNumber(const std::string& text) { return static_cast<unsigned char>(text.front()) - '0'; }

}  // namespace

Settings::Settings(Form& form1, SharedState& state, NoticeWindow& notice, SecretStore& secrets,
                   RelaySettings& relayCopies, RelayRepeat& relayRepeat)
    : form_(form1),
      state_(state),
      notice_(notice),
      secrets_(secrets),
      relayCopies_(relayCopies),
      relayRepeat_(relayRepeat) {
  for (int n = 1; n <= setup::kLineCount; ++n) {
    lineControls_[static_cast<std::size_t>(n - 1)] = form_.find(std::string(line(n).control));
  }
  arduinoBox_ = dynamic_cast<const CheckBox*>(form_.find("Arduino"));
  usbBox_ = dynamic_cast<const CheckBox*>(form_.find("USB"));
  batchBox_ = dynamic_cast<const CheckBox*>(form_.find("BATCH"));
  for (int i = 0; i < 10; ++i) functionNames_[static_cast<std::size_t>(i)] = "Funktion " + std::to_string(i + 1);
  form_.get<Edit>("Edit95").onExit = [this] { Edit95Exit(); };
  form_.get<ComboBox>("ComboBox54").onChange = [this] { ComboBox54Change(); };
  form_.get<ComboBox>("ComboBox31").onChange = [this] { ComboBox31Change(); };
  form_.get<PageControl>("PageControl2").onChange = [this] { PageControl2Change(); };
  form_.get<Button>("Button2").onClick = [this] { ResetSettings(); };
  attachTextKeyFilter(form_.get<Edit>("Edit95"));
  // Ticking one of these boxes clears the others of its group.
  for (const auto& group : {std::vector<std::string>{"CheckBox38", "CheckBox39", "CheckBox40"},
                            std::vector<std::string>{"CheckBox42", "CheckBox43"}}) {
    for (const auto& name : group) {
      CheckBox& box = form_.get<CheckBox>(name);
      box.onClick = [this, &box, group] {
        if (!box.checked()) return;
        for (const auto& other : group) {
          if (other != box.name()) form_.get<CheckBox>(other).setChecked(false);
        }
      };
    }
  }
}

std::filesystem::path Settings::setupFilePath() const {
  // Resolved again only when the folder changes or the file is gone.
  std::error_code ec;
  // The error code keeps exists from throwing; a failed query counts as a missing file and leads
  // to a new lookup.
  if (state_.ProgramDir != cachedDir_ || !std::filesystem::exists(cachedSetupPath_, ec)) {
    cachedDir_ = state_.ProgramDir;
    cachedSetupPath_ = resolveIgnoringCase(state_.ProgramDir, kSetupFile);
  }
  return cachedSetupPath_;
}

std::string Settings::controlText(std::string_view name) const {
  const Control* c = form_.find(std::string(name));
  return c == nullptr ? std::string() : c->text();
}

bool Settings::checked(std::string_view name) const {
  const auto* box = dynamic_cast<const CheckBox*>(form_.find(std::string(name)));
  return box != nullptr && box->checked();
}

void Settings::runExit(const char* control) {
  if (Control* c = form_.find(control)) c->leave();
}

// ---- Save ----

std::string Settings::valueOf(int number) const {
  const setup::Line& l = line(number);
  switch (l.kind) {
    // "Standard" is the value for which applyLine leaves ProgramDir alone.
    case LineKind::InstallFolder: return "Standard";
    case LineKind::RelayFlag:
    case LineKind::Flag: {
      const auto* box = dynamic_cast<const CheckBox*>(lineControls_[static_cast<std::size_t>(number - 1)]);
      return box != nullptr && box->checked() ? "1" : "0";
    }
    case LineKind::List:
    case LineKind::Text: {
      const Control* c = lineControls_[static_cast<std::size_t>(number - 1)];
      return c == nullptr ? std::string() : c->text();
    }
    case LineKind::Password: {
      // Kept in the secret store; one the store refused stays in the line,
      // as a setup file of earlier days held it, so that it survives a restart.
      const auto& refused = refusedPasswords_[static_cast<std::size_t>(number - kFirstPasswordLine)];
      const Control* field = lineControls_[static_cast<std::size_t>(number - 1)];
      // An unset refusal equals no text, so the line stays empty and applyPassword asks the store
      // on the next load.
      return field != nullptr && refused == field->text() ? field->text() : std::string();
    }
    case LineKind::Relais4Role: return state_.Relais4Role;
    case LineKind::StartMode: return numbers::formatInt(copies_.DefaultRestStartMode);
    case LineKind::FunctionName: {
      const int index = number - kFirstFunctionLine + 1;
      if (const auto* list = dynamic_cast<const ComboBox*>(form_.find("ZF_HA1"));
          list != nullptr && static_cast<int>(list->items().size()) > index) {
        return list->items()[static_cast<std::size_t>(index)];
      }
      return functionNames_[static_cast<std::size_t>(index - 1)];
    }
  }
  return "";
}

std::string Settings::setupFileText() const {
  std::string out;
  out.reserve(4096);
  for (int n = 1; n <= setup::kLineCount; ++n) {
    const setup::Line& l = line(n);
    out += l.key;
    // One line per value, whatever a control holds.
    out += text::asOneLine(l.spacesCoded ? setup::encodeSpaces(valueOf(n)) : valueOf(n));
    out += "\r\n";
  }
  return out;
}

Settings::TextInputs Settings::textInputs() const {
  // Holds what valueOf draws on besides the table; a new source used there has to be added here
  // too, or writeSetupFile would take a changed setting for an unchanged one.
  TextInputs inputs;
  // Revisions only grow: an equal sum means no line's control has changed.
  // (The lines of the function names hold their list, ZF_HA1, too.)
  for (const Control* c : lineControls_) {
    if (c != nullptr) inputs.controlChanges += c->revision();
  }
  inputs.relais4Role = state_.Relais4Role;
  inputs.startMode = copies_.DefaultRestStartMode;
  inputs.refusedPasswords = refusedPasswords_;
  inputs.functionNames = functionNames_;
  return inputs;
}

std::string Settings::setupFileBytes() const { return text::toWindows1252(setupFileText()); }

bool Settings::SaveSettings(const std::filesystem::path& path) {
  // The secret store may wait in an event loop, where the next tick could
  // start another save.
  if (saving_) return true;
  saving_ = true;
  bool written = true;
  if (writesFile_) {
    storeChangedPasswords();
    written = writeSetupFile(path);
  }
  refreshWorkingCopies();
  const auto isChecked = [](const CheckBox* box) { return box != nullptr && box->checked(); };
  if (isChecked(arduinoBox_)) runExit("Edit96");
  relayRepeat_.setUpdateTimers(isChecked(usbBox_), isChecked(batchBox_));
  saving_ = false;
  // Outside the save: the saves go on while a notice is open.
  showPendingNotices();
  return written;
}

bool Settings::writeSetupFile(const std::filesystem::path& path) {
  // Compared as text first: the file is converted and touched only when
  // something changed, or when someone else changed or deleted it.
  TextInputs inputs = textInputs();
  // With equal inputs the text would come out the same, so it is not built and lastText_ stands in
  // for it further down.
  const bool sameInputs = lastTextInputs_ == inputs;
  std::string text = sameInputs ? std::string() : setupFileText();
  const auto stamp = fileio::stamp(path);
  // All of it must hold: same content, same path, and a file whose stamp is the one noted after
  // the last try. A deleted file has no stamp and is therefore written again.
  const bool unchanged =
      (sameInputs || text == lastText_) && path == lastPath_ && stamp && stamp == lastFileStamp_;
  lastTextInputs_ = std::move(inputs);
  // After a failed write the method goes on and tries again, even with nothing changed.
  if (unchanged && lastWriteSucceeded_) return true;
  if (sameInputs) text = lastText_;
  // A folder where the file should be can never be replaced: each try would
  // only write and flush a temporary file. Tried again when something changes.
  if (unchanged && !stamp->regular) return false;
  const bool written = fileio::replaceIfChanged(path, text::toWindows1252(text));
  lastText_ = std::move(text);
  lastPath_ = path;
  // Taken after the write, so that the program's own change is not mistaken for somebody else's at
  // the next save.
  lastFileStamp_ = fileio::stamp(path);
  lastWriteSucceeded_ = written;
  if (written) {
    toldSaveFailed_ = false;
  } else if (!toldSaveFailed_) {
    toldSaveFailed_ = true;
    tell(saveFailedNotice(path));
  }
  return written;
}

std::string Settings::temperatureFileName(const std::string& name) {
  if (staysInFolder(name)) return name;
  tell(temperatureNameRefusedNotice(name));
  // The field is changed as well, so the next refresh reads the default name and does not refuse
  // the old one again.
  if (Control* field = form_.find(std::string(line(kTemperatureFileLine).control))) {
    field->setText(kDefaultTemperatureFile);
  }
  return kDefaultTemperatureFile;
}

void Settings::tell(std::string message) { pendingNotices_.push_back(std::move(message)); }

void Settings::showPendingNotices() {
  if (noticesHeld_ || pendingNotices_.empty()) return;
  const auto notices = std::move(pendingNotices_);
  pendingNotices_.clear();
  for (const auto& message : notices) notice_.information(message, kNoticeDx, kNoticeDy);
}

void Settings::storeChangedPasswords() {
  for (int plug = 0; plug < kPasswordPlugs; ++plug) {
    const int number = kFirstPasswordLine + plug;
    const Control* field = lineControls_[static_cast<std::size_t>(number - 1)];
    if (field == nullptr) continue;
    auto& stored = storedPasswords_[static_cast<std::size_t>(plug)];
    auto& refused = refusedPasswords_[static_cast<std::size_t>(plug)];
    if (stored == field->text() || refused == field->text()) continue;
    // The default shown in an empty field is no password of the brewer's:
    // a brewer without plugs never hears of the password store.
    if (!stored && field->text() == line(number).fallback) continue;
    if (secrets_.write(passwordKey(number), field->text())) {
      stored = field->text();
      refused.reset();
      continue;
    }
    refused = field->text();
    if (!toldPasswordsKept_) {
      toldPasswordsKept_ = true;
      tell(passwordsKeptNotice(setupFilePath()));
    }
  }
}

void Settings::refreshWorkingCopies() {
  // A control whose text does not convert leaves its working copy as it was.
  // The controls by their SetupFile lines.
  const auto text = [this](int lineNumber) -> std::string {
    const Control* c = lineControls_[static_cast<std::size_t>(lineNumber - 1)];
    return c == nullptr ? std::string() : c->text();
  };
  // The relay channels refresh their own copies (Links::workingCopiesRefreshed).
  // The file name is checked again only when its field changed.
  const Control* nameField = lineControls_[static_cast<std::size_t>(kTemperatureFileLine - 1)];
  if (nameField == nullptr || !checkedFileName_ || checkedFileName_->first != nameField->revision()) {
    std::string name = temperatureFileName(text(kTemperatureFileLine));
    // The revision after the check: a refused name puts the default into the field.
    if (nameField != nullptr) checkedFileName_.emplace(nameField->revision(), name);
    state_.TemperatureFileName = std::move(name);
  } else if (state_.TemperatureFileName != checkedFileName_->second) {
    state_.TemperatureFileName = checkedFileName_->second;
  }
  const std::pair<int, double*> decimals[] = {
      {27, &copies_.Taktungstemperatur},     {38, &copies_.Ueberschwingungsdaempfung},
      {39, &copies_.SchalthystereseHeizung}, {47, &copies_.SchalthystereseKuehlung},
      {45, &copies_.AufheizrateProMinute},   {56, &copies_.AbkuehlrateProMinute}};
  for (std::size_t i = 0; i < std::size(decimals); ++i) {
    const auto& [lineNumber, target] = decimals[i];
    const Control* c = lineControls_[static_cast<std::size_t>(lineNumber - 1)];
    const std::optional<double> v = c == nullptr ? decimal(std::string()) : decimalTexts_[i].of(*c, decimal);
    if (v) *target = *v;
  }
  relayCopies_.refreshFromControls();
}

// ---- Load ----

void Settings::LoadSettings(const std::filesystem::path& path) {
  // A missing or unreadable file applies nothing; the program starts with
  // what the controls hold.
  std::vector<std::string> lines;
  if (const auto bytes = fileio::readAll(path)) lines = setup::decodeLines(*bytes);
  if (links_.loading) links_.loading(true);
  const int present = std::min<int>(static_cast<int>(lines.size()), setup::kLineCount);
  for (int n = 1; n <= present; ++n) {
    applyLine(n, setup::LastField(lines[static_cast<std::size_t>(n - 1)]));
    afterLine(n);
  }
  afterLastLine();
  if (links_.loading) links_.loading(false);
}

void Settings::applyLine(int number, const std::optional<std::string>& raw) {
  const setup::Line& l = line(number);
  std::optional<std::string> value = raw;
  if (value && l.spacesCoded) value = setup::decodeSpaces(*value);
  if (number == kTemperatureFileLine && value) value = temperatureFileName(*value);
  // A path in the install folder ("C:\\Treberon\\…", "/opt/treberon/…") lies in the brewer's folder.
  if (value && (l.kind == LineKind::InstallFolder || l.kind == LineKind::Text)) {
    value = home::inBrewerFolder(*value, state_.ProgramDir);
  }
  setWorkingCopy(number, value);

  const std::string control(l.control);
  // Which lines count as empty: no field at all; a number line whose value
  // is not a number; the USB relay lines (15 to 18) with an empty value.
  bool missing = !value.has_value();
  if (!missing && l.numberLine && l.kind != LineKind::StartMode && !numbers::parseReal(*value)) missing = true;
  if (!missing && number >= 15 && number <= 18 && value->empty()) missing = true;
  if (missing && l.kind != LineKind::Password) {
    if (l.fallback == nullptr) return;  // only a working copy falls back
    value = l.fallback;
  }

  switch (l.kind) {
    case LineKind::InstallFolder:
      if (*value != "Standard") {
        std::string dir = *value;
        std::replace(dir.begin(), dir.end(), '\\', '/');
        if (dir.empty() || dir.back() != '/') dir.push_back('/');
        state_.ProgramDir = dir;
      }
      break;
    case LineKind::RelayFlag: applyFlag(control, *value != "0"); break;
    case LineKind::Flag: applyFlag(control, *value == "1"); break;
    case LineKind::List: applyList(control, *value); break;
    case LineKind::Text: applyText(control, *value); break;
    case LineKind::Password: applyPassword(number - kFirstPasswordLine, control, raw); break;
    case LineKind::Relais4Role:
      state_.Relais4Role = *value;
      applyList(control, "Heizung, Rührwerk, " + state_.Relais4Role + ", Alarm");
      break;
    case LineKind::StartMode: {
      const auto n = whole(*value);
      if (n) copies_.DefaultRestStartMode = *n;
      applyList(control, restStartModeText(n ? restStartModeOfNumber(*n) : RestStartMode::AboveTarget));
      break;
    }
    case LineKind::FunctionName: applyFunctionName(number - kFirstFunctionLine + 1, *value); break;
  }
}

void Settings::setWorkingCopy(int number, const std::optional<std::string>& value) {
  // Unlike refreshWorkingCopies, which keeps the old number, an unreadable or absent value sets
  // the default here.
  const auto asDecimal = [&](double& target, double fallback) {
    const auto v = value ? decimal(*value) : std::nullopt;
    target = v ? *v : fallback;
  };
  switch (number) {
    case 7: {
      // The range is checked before the cast to 16 bits: 70000 would wrap to 4464, so it becomes
      // 888 instead.
      const auto port = value ? whole(*value) : std::nullopt;
      relayCopies_.LptPortAddress =
          (port && *port >= 0 && *port <= 65535) ? static_cast<std::uint16_t>(*port) : 888;
      break;
    }
    case 12: relayCopies_.UsbCardType = value ? *value : "Denkovi"; break;
    case 13: {
      const auto index = value ? whole(*value) : std::nullopt;
      relayCopies_.UsbDeviceIndex = index ? *index : 0;
      break;
    }
    case 14: relayCopies_.UsbComPort = value ? *value : "COM3"; break;
    case 15: case 16: case 17: case 18: {
      int* relays[] = {&relayCopies_.UsbRelayHeizung, &relayCopies_.UsbRelayRuehrwerk, &relayCopies_.UsbRelayPumpe,
                       &relayCopies_.UsbRelayAlarm};
      *relays[number - 15] = (value && !value->empty()) ? relayNumber(*value) : number - 14;
      break;
    }
    case 19: case 20: case 21: case 22: case 23: case 24: case 25: case 26: {
      std::string* batch[] = {&relayCopies_.BatchHeizungEin,   &relayCopies_.BatchHeizungAus,
                              &relayCopies_.BatchRuehrwerkEin, &relayCopies_.BatchRuehrwerkAus,
                              &relayCopies_.BatchPumpeEin,     &relayCopies_.BatchPumpeAus,
                              &relayCopies_.BatchAlarmEin,     &relayCopies_.BatchAlarmAus};
      *batch[number - 19] = value ? *value : "none";
      break;
    }
    case 27: asDecimal(copies_.Taktungstemperatur, 2.0); break;
    case 38: asDecimal(copies_.Ueberschwingungsdaempfung, 0.5); break;
    case 39: asDecimal(copies_.SchalthystereseHeizung, 0.5); break;
    case 41: state_.TemperatureFileName = value ? *value : "none"; break;
    case 45: asDecimal(copies_.AufheizrateProMinute, 1.0); break;
    case 47: asDecimal(copies_.SchalthystereseKuehlung, 1.0); break;
    case 56: asDecimal(copies_.AbkuehlrateProMinute, 0.5); break;
    default: break;
  }
}

void Settings::applyFlag(const std::string& control, bool on) {
  // A changed box runs its click handler, as a user's click would.
  if (auto* box = dynamic_cast<CheckBox*>(form_.find(control))) box->setChecked(on);
}

// Selects the entry that matches in any case; a value not in the list is kept as text where the
// list can be typed into, and otherwise clears the selection.
void Settings::applyList(const std::string& control, const std::string& value) {
  auto* list = dynamic_cast<ComboBox*>(form_.find(control));
  if (list == nullptr) return;
  const auto& items = list->items();
  const auto match = std::find_if(items.begin(), items.end(),
                                  [&](const std::string& item) { return text::equalsIgnoreCase(item, value); });
  if (match != items.end()) {
    list->setItemIndex(static_cast<int>(match - items.begin()));
  } else if (list->editableList()) {
    list->setText(value);  // typed text, such as a port number of one's own
  } else {
    list->setItemIndex(-1);
  }
}

void Settings::applyText(const std::string& control, const std::string& value) {
  if (Control* field = form_.find(control)) field->setText(value);
}

void Settings::applyPassword(int plug, const std::string& control, const std::optional<std::string>& value) {
  Control* field = form_.find(control);
  const int number = kFirstPasswordLine + plug;
  auto& stored = storedPasswords_[static_cast<std::size_t>(plug)];
  std::string password;
  // The file's value wins over the store, and stored is left alone so that the next save notices
  // the difference.
  if (value && !value->empty()) {
    // Held in the clear by a setup file of earlier days (or refused by the store):
    // the next save moves it into the store. Not here: a store that falls
    // back to a file says so, and nothing may wait on the brewer before the
    // startup has switched every load off.
    password = *value;
  } else if (auto kept = secrets_.read(passwordKey(number))) {
    password = *kept;
    // Noted as stored, so the next save does not write the same secret back.
    stored = kept;
  } else {
    // Copied into a string, so the table must give password lines a fallback that is not null.
    password = line(number).fallback;
  }
  if (field != nullptr) field->setText(password);
}

void Settings::applyFunctionName(int index, const std::string& name) {
  // The index counts from 1. functionNames_ gets the name even if the list is too short to hold
  // it, and valueOf falls back on it when saving.
  functionNames_[static_cast<std::size_t>(index - 1)] = name;
  if (auto* list = dynamic_cast<ComboBox*>(form_.find("ZF_HA1"))) {
    auto items = list->items();
    if (static_cast<int>(items.size()) > index) {
      items[static_cast<std::size_t>(index)] = name;
      const int selected = list->itemIndex();
      list->setItems(items);
      list->setItemIndex(selected);
    }
  }
}

void Settings::spreadFunctionNames() {
  // Entry 0, "keine Funktion", stays; entries 1 to 10 are the names.
  for (const char* prefix : {"ZF_HA", "ZF_RA", "ZF_RE"}) {
    for (int row = 1; row <= 10; ++row) {
      auto* list = dynamic_cast<ComboBox*>(form_.find(prefix + std::to_string(row)));
      if (list == nullptr) continue;
      auto items = list->items();
      for (int k = 1; k <= 10 && k < static_cast<int>(items.size()); ++k) {
        items[static_cast<std::size_t>(k)] = functionNames_[static_cast<std::size_t>(k - 1)];
      }
      // The selection is read before the entries are replaced and put back after, so new names do
      // not change what a rest has chosen.
      const int selected = list->itemIndex();
      list->setItems(items);
      list->setItemIndex(selected);
    }
  }
}

void Settings::afterLine(int number) {
  switch (number) {
    case 14: form_.get<Control>("ComboBox2").runChange(); break;
    case 48: form_.get<Control>("ComboBox31").runChange(); break;
    case 63: runExit("Edit93"); break;
    case 64: runExit("Edit94"); break;
    case 65: Edit95Exit(); break;
    case 66:
      if (Control* button = form_.find("BitBtn65")) button->setVisible(checked("CheckBox31"));
      break;
    case 76: spreadFunctionNames(); break;
    case 77: form_.get<Control>("ComboBox39").runChange(); break;
    default: break;
  }
}

void Settings::afterLastLine() {
  if (const auto on = whole(controlText("ComboBox14"))) copies_.HeaterPulseOnSeconds = *on;
  if (const auto off = whole(controlText("ComboBox15"))) copies_.HeaterPulseOffSeconds = *off;
  // A load starts the periodic relay writes but never stops them.
  relayRepeat_.startUpdateTimers(checked("USB"), checked("BATCH"));
  // The relay channels see the loaded settings before the first save.
  relayCopies_.refreshFromControls();
  form_.get<Control>("ComboBox38").runChange();
  form_.get<Control>("ComboBox41").runChange();
  form_.get<Control>("ComboBox54").runChange();
}

// ---- Handlers of the settings pages ----

void Settings::ResetSettings() {
  const auto answer =
      notice_.placed(kResetQuestion, NoticeKind::Warning, NoticeButtons::OkCancel, kNoticeDx, kNoticeDy);
  if (answer != NoticeResult::Ok) return;
  LoadSettings(resolveIgnoringCase(state_.ProgramDir, kFactoryFile));
  form_.get<Control>("PageControl1").runChange();
  PageControl2Change();
}

void Settings::Edit95Exit() {
  Edit& field = form_.get<Edit>("Edit95");
  const auto x = decimal(field.text());
  double scale = 1.0;
  if (!x || *x > kMaxWindowScale || *x < kMinWindowScale) {
    field.setText("1.0");
    notice_.information(kUnerlaubt, kNoticeDx, kNoticeDy);
  } else {
    scale = *x;
  }
  form_.setScale(scale);
}

void Settings::ComboBox54Change() {
  const std::string colour = controlText("ComboBox54");
  if (colour == "weiß") {
    form_.setColor(0xFFFFFF);
  } else if (colour == "grün") {
    form_.setColor(0xC0DCC0);
  } else if (colour == "blau") {
    form_.setColor(0xA6CAF0);
  } else if (colour == "rot") {
    form_.setColor(0xFF0000);
  } else {
    form_.clearColor();  // "grau" or nothing: the platform's face colour
  }
}

void Settings::ComboBox31Change() {
  const std::string mode = controlText("ComboBox31");
  const auto chosen = parseRestStartMode(mode);
  if (!chosen) return;
  copies_.DefaultRestStartMode = restStartModeNumber(*chosen);
  if (links_.setAllRestStartModes) links_.setAllRestStartModes(mode);
}

void Settings::PageControl2Change() {
  if (form_.get<PageControl>("PageControl2").activePage() == "TabSheet10") {
    notice_.information(kAdvancedNotice, 30, 90);
  }
}

}  // namespace treberon
