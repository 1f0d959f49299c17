/*
 * Ties the controls of the import sheet to the brew sources and the plan builders. Showing the
 * tab, opening a file or moving the scroll bar sets recordIndex_ and calls buildListing, which
 * reads the selection and fills the controls. An export or import reads that brew anew through
 * shownBrew, stops if the plan is refused, and writes the recipe; an import then loads the written
 * file as the current recipe. filling_ is held while code fills the controls, and brewShown_ tells
 * whether the sheet holds a brew to convert.
 */
#include "kbh/KbhImportTab.h"

#include <system_error>

#include "config/RecipeText.h"
#include "config/RestValidation.h"
#include "core/FileIo.h"
#include "core/Numbers.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "kbh/FileSources.h"
#include "kbh/KbhDatabaseSource.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhTexts.h"

namespace treberon {
namespace {

// The folder is the shipped "Import"; any case of it on disk is the same.
constexpr const char* kSettingsFile = "Import/file.txt";
// Put into the sheet by showTab when the stored database path does not exist.
constexpr const char* kEmptyDatabase = "Import/no.sqlite";

const char* fixedFile(kbh::Plan plan) {
  switch (plan) {
    case kbh::Plan::Mash: return "Import/temp.rzt";
    case kbh::Plan::Boil: return "Import/temp2.rzt";
    case kbh::Plan::Combined: return "Import/temp3.rzt";
  }
  // The three plans have returned above; this only gives a value outside the enumeration a defined
  // result.
  return "Import/temp.rzt";
}

// The end of the file name proposed for an export: a brew "Helles" and the boil plan give
// "Helles-Kochen.rzt".
const char* proposedSuffix(kbh::Plan plan) {
  switch (plan) {
    case kbh::Plan::Mash: return ".rzt";
    case kbh::Plan::Boil: return "-Kochen.rzt";
    case kbh::Plan::Combined: return "-Gesamt.rzt";
  }
  return ".rzt";
}

// showTab compares the stored word with exactly "TRUE", so both places must change together or
// stored ticks come back cleared.
std::string flagWord(bool on) { return on ? "TRUE" : "FALSE"; }

// Until the program hands in its SQLite.
class NoSqlite : public kbh::SqliteLibrary {
 public:
  // No function table, with the reason in `missing` for the user.
  const kbh::SqliteApi* functions(std::string& missing) override {
    missing = "Für KBH-Datenbanken ist kein SQLite eingerichtet.";
    return nullptr;
  }
};

// It has no state and lives as long as the program, so sqlite_ can point here whenever no library
// is set.
NoSqlite noSqlite;

}  // namespace

KbhImportTab::KbhImportTab(Form& form1, SharedState& state, NoticeWindow& notice, FileDialogPort& dialogs,
                           Parts parts)
    : form_(form1), state_(state), notice_(notice), dialogs_(dialogs), parts_(parts), sqlite_(&noSqlite) {
  // The handlers keep `this`, so the tab must stay alive and at its address for as long as the
  // form can run them.
  form_.get<Button>("btnOpen").onClick = [this] { btnOpenClick(); };
  form_.get<TrackBar>("ScrollBar1").onChange = [this] {
    if (!filling_) ScrollBar1Change();
  };
  form_.get<ComboBox>("ComboBox43").onChange = [this] {
    // A position in the old list means nothing under another filter. It is reset before the page
    // change runs, since the selection reads recordIndex_.
    recordIndex_ = kLastRecord;
    form_.get<Control>("PageControl1").runChange();
  };
  for (const char* box : {"CheckBox44", "CheckBox51"}) {
    // A save while showTab is still filling would write Edit91 and Edit92 before their stored
    // texts are in them.
    form_.get<CheckBox>(box).onClick = [this] {
      if (!filling_) saveSettings();
    };
  }
  form_.get<Edit>("Edit91").onExit = [this] { Edit91Exit(); };
  form_.get<Edit>("Edit92").onExit = [this] { Edit92Exit(); };
  const std::pair<const char*, std::pair<kbh::Plan, bool>> buttons[] = {
      {"Button4", {kbh::Plan::Mash, true}},     {"Button3", {kbh::Plan::Mash, false}},
      {"Button5", {kbh::Plan::Boil, true}},     {"Button6", {kbh::Plan::Boil, false}},
      {"Button7", {kbh::Plan::Combined, true}}, {"Button12", {kbh::Plan::Combined, false}}};
  for (const auto& [name, what] : buttons) {
    // Plain copies for the handler, which outlives this loop and the local array.
    const kbh::Plan plan = what.first;
    const bool toFile = what.second;
    form_.get<Button>(name).onClick = [this, plan, toFile] { convert(plan, toFile); };
  }
}

// Null goes back to noSqlite, so selectFromFile can dereference sqlite_ without a check.
void KbhImportTab::setSqlite(kbh::SqliteLibrary* sqlite) { sqlite_ = sqlite != nullptr ? sqlite : &noSqlite; }

std::filesystem::path KbhImportTab::underProgramDir(const std::string& relative) const {
  return resolveIgnoringCase(state_.ProgramDir, relative);
}

void KbhImportTab::tell(const std::string& message, int dx, int dy) {
  notice_.placed(message, NoticeKind::Information, NoticeButtons::Ok, dx, dy);
}

void KbhImportTab::showTab() {
  recordIndex_ = kLastRecord;
  const auto bytes = fileio::readAll(underProgramDir(kSettingsFile));
  // Without a readable settings file the controls keep what they hold and nothing is listed.
  if (!bytes) return;
  const std::vector<std::string> lines = decodeRecipeText(*bytes);
  // A shorter file reads as empty texts for its absent lines. The order 0 to 5 is the one
  // saveSettings writes.
  const auto line = [&](std::size_t n) { return n < lines.size() ? lines[n] : std::string(); };
  std::string database = line(0);
  std::error_code ec;
  // With the error code an unreadable path does not throw but counts as absent, as does an empty
  // one.
  if (!std::filesystem::exists(database, ec)) database = underProgramDir(kEmptyDatabase).string();
  exportDir_ = line(1);
  filling_ = true;
  form_.get<Edit>("Edit90").setText(database);
  form_.get<CheckBox>("CheckBox44").setChecked(line(2) == "TRUE");
  form_.get<CheckBox>("CheckBox51").setChecked(line(3) == "TRUE");
  form_.get<Edit>("Edit91").setText(line(4));
  form_.get<Edit>("Edit92").setText(line(5));
  filling_ = false;
  buildListing();
}

void KbhImportTab::btnOpenClick() {
  recordIndex_ = kLastRecord;
  const std::filesystem::path current = form_.get<Edit>("Edit90").text();
  FileDialogRequest request;
  request.kind = FileDialogKind::Open;
  // A bare file name has no folder of its own, so the dialog then starts in the program folder.
  request.folder = current.has_parent_path() ? current.parent_path().string() : state_.ProgramDir;
  request.filter = "*.SQLite|*.SQLite|BeerXML|*.xml";
  request.defaultExtension = "SQLite";
  const auto chosen = dialogs_.show(request);
  if (!chosen) return;
  form_.get<Edit>("Edit90").setText(*chosen);
  buildListing();
  saveSettings();
  TrackBar& bar = form_.get<TrackBar>("ScrollBar1");
  filling_ = true;
  bar.setRange(0, bar.max());
  filling_ = false;
}

void KbhImportTab::ScrollBar1Change() {
  // A negative position is raised to 0 first, as the cast to an unsigned type would turn it into a
  // huge index.
  recordIndex_ = static_cast<std::size_t>(std::max(0, form_.get<TrackBar>("ScrollBar1").position()));
  buildListing();
}

void KbhImportTab::Edit91Exit() {
  // The save follows the check, so the file gets the text the field holds after it.
  ValidateIntegerField(form_.get<Edit>("Edit91"), 0, 9999, "60", notice_);
  saveSettings();
}

void KbhImportTab::Edit92Exit() {
  ValidateIntegerField(form_.get<Edit>("Edit92"), 0, 9999, "60", notice_);
  saveSettings();
}

kbh::BrewSelection KbhImportTab::selectFromFile() const {
  const std::filesystem::path path = form_.get<Edit>("Edit90").text();
  // A filter text that is not in the list selects as "Alle" does.
  const auto filter = kbh::filterFromText(form_.get<ComboBox>("ComboBox43").text()).value_or(kbh::BrewFilter::All);
  // Only with a BeerXML reader is the source chosen by the file; otherwise each path is opened as
  // a database.
  if (beerXml_) return kbh::sourceForFile(path, *beerXml_, *sqlite_)->select(filter, recordIndex_);
  return kbh::KbhDatabaseSource(path, *sqlite_).select(filter, recordIndex_);
}

// Reads the brew at recordIndex_ and shows it. Messages come first; a selection that is not listed
// then leaves the sheet, its earlier brew and brewShown_ as they were.
void KbhImportTab::buildListing() {
  const kbh::BrewSelection s = selectFromFile();
  for (const std::string& message : s.notices) tell(message);
  if (!s.listed) return;
  Memo& listing = form_.get<Memo>("memMaisch");
  TrackBar& bar = form_.get<TrackBar>("ScrollBar1");
  filling_ = true;
  if (s.total == 0) {
    // No brew matches: nothing of an earlier brew may stay and look current.
    brewShown_ = false;
    bar.setRange(0, 0);
    for (const char* field : {"Edit89", "ebID", "ebName"}) form_.get<Edit>(field).setText("");
    listing.setLines({kbh::kNoBrewForFilter});
    filling_ = false;
    return;
  }
  // The index the source really used replaces the one asked for, so kLastRecord becomes a true
  // position here.
  recordIndex_ = s.index;
  // The total is at least 1 here, so the subtraction cannot wrap. Index 4 of 12 brews gives the
  // range 0 to 11, position 4 and the text "5 / 12".
  bar.setRange(0, static_cast<int>(s.total - 1));
  bar.setPosition(static_cast<int>(s.index));
  form_.get<Edit>("Edit89").setText(std::to_string(s.index + 1) + " / " + std::to_string(s.total));
  form_.get<Edit>("ebName").setText(s.brew.name);
  form_.get<Edit>("ebID").setText(s.brew.id);
  listing.setLines(kbh::listingLines(s.brew));
  brewShown_ = true;
  filling_ = false;
}

void KbhImportTab::saveSettings() {
  // Six lines in the order showTab reads them; a new setting belongs at the end so that older
  // files keep their meaning.
  const std::vector<std::string> lines = {form_.get<Edit>("Edit90").text(), exportDir_,
                                          flagWord(form_.get<CheckBox>("CheckBox44").checked()),
                                          flagWord(form_.get<CheckBox>("CheckBox51").checked()),
                                          form_.get<Edit>("Edit91").text(), form_.get<Edit>("Edit92").text()};
  const auto path = underProgramDir(kSettingsFile);
  std::error_code ec;
  // A failure here is not told on its own; the write below then fails and gives the message.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!fileio::replaceAtomically(path, text::toWindows1252(text::joinCrLf(lines)))) {
    tell("Die KBH-Einstellungen " + path.string() + " konnten nicht gespeichert werden.");
  }
}

// The brew to convert, read again from the file. It counts only if its id still equals the one in
// ebID, so that a database changed since the listing cannot yield a recipe of another brew than
// the one on the sheet.
std::optional<kbh::BrewSelection> KbhImportTab::shownBrew() {
  if (brewShown_) {
    kbh::BrewSelection s = selectFromFile();
    // The brew's own faults are told once, by the refusal of the recipe.
    if (s.total > 0 && s.brew.id == form_.get<Edit>("ebID").text()) return s;
    for (const std::string& message : s.notices) tell(message);
  }
  tell(kbh::kNoBrewShown);
  return std::nullopt;
}

kbh::PlanOptions KbhImportTab::planOptions() const {
  kbh::PlanOptions o;
  o.stirMash = form_.get<CheckBox>("CheckBox44").checked();
  o.stirBoil = form_.get<CheckBox>("CheckBox51").checked();
  // The stirrer times and the boiling point go on as the text in the fields and reach the recipe
  // lines unconverted.
  o.stirOnS = form_.get<Edit>("Edit91").text();
  o.stirOffS = form_.get<Edit>("Edit92").text();
  o.boilPointC = form_.get<ComboBox>("ComboBox34").text();
  return o;
}

bool KbhImportTab::write(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (writeRecipeText(path, lines)) return true;
  tell("Das Rezept " + path.string() + " konnte nicht geschrieben werden.");
  return false;
}

// The combined recipe is merged from the mash and boil plans as written to
// their fixed files.
std::vector<std::string> KbhImportTab::writePlan(const kbh::KbhBrew& brew, kbh::Plan plan,
                                                 const std::filesystem::path& target) {
  // Gives the lines written, or none when a file could not be written or read back. A built plan
  // has 100 lines, so an empty result can only mean failure.
  const kbh::PlanOptions options = planOptions();
  if (plan != kbh::Plan::Combined) {
    const auto lines = kbh::buildPlan(brew, plan, options);
    return write(target, lines) ? lines : std::vector<std::string>{};
  }
  const auto mashFile = underProgramDir(fixedFile(kbh::Plan::Mash));
  const auto boilFile = underProgramDir(fixedFile(kbh::Plan::Boil));
  // A combined recipe replaces the fixed mash and boil files too, even when it is exported
  // elsewhere.
  if (!write(mashFile, kbh::mashPlan(brew, options)) || !write(boilFile, kbh::boilPlan(brew, options))) return {};
  const auto mash = readRecipeText(mashFile);
  const auto boil = readRecipeText(boilFile);
  if (!mash || !boil) return {};
  const auto lines = kbh::mergePlans(*mash, *boil);
  return write(target, lines) ? lines : std::vector<std::string>{};
}

// Either exports the plan to a chosen file or, with toFile false, writes it to its fixed file and
// loads that.
void KbhImportTab::convert(kbh::Plan plan, bool toFile) {
  const auto shown = shownBrew();
  if (!shown) return;
  // A brew with a fault anywhere gives no recipe: nothing is written, the
  // current recipe stays.
  if (const auto refusal = kbh::refusal(shown->brew, plan)) {
    tell(*refusal);
    return;
  }
  if (toFile) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.folder = exportDir_;
    request.fileName = form_.get<Edit>("ebName").text() + proposedSuffix(plan);
    request.filter = "*.rzt|*.rzt";
    request.defaultExtension = "rzt";
    const auto chosen = dialogs_.show(request);
    if (chosen) {
      const std::filesystem::path target = *chosen;
      std::error_code ec;
      if (std::filesystem::exists(target, ec)) {
        // Replaced atomically below, so a failed write keeps the old recipe.
        tell("Rezept wurde überschrieben!", 50, 50);
      }
      // What the plan leaves out is told only once the recipe is written.
      if (!writePlan(shown->brew, plan, target).empty()) tellPlanNotes(shown->brew, plan);
      // The folder is the start of the next export dialog, and the save below keeps it beyond this
      // session.
      exportDir_ = target.parent_path().string();
    }
    saveSettings();
    return;
  }
  const auto target = underProgramDir(fixedFile(plan));
  if (writePlan(shown->brew, plan, target).empty()) return;
  // The file just written is loaded like any recipe. On a failure the name and the view are left
  // alone.
  if (const auto failure = parts_.recipe.LoadRecipe(target)) {
    tell(loadFailureMessage(target.filename().string(), *failure));
    return;
  }
  parts_.commands.setRecipeName("temp");
  parts_.views.Button30Click();
  tellPlanNotes(shown->brew, plan);
}

void KbhImportTab::tellPlanNotes(const kbh::KbhBrew& brew, kbh::Plan plan) {
  const auto notes = kbh::planNotes(brew, plan);
  if (notes.empty()) return;
  std::string message;
  // "\r" separates the notes within the one message.
  for (const std::string& note : notes) message += (message.empty() ? "" : "\r") + note;
  tell(message);
}

}  // namespace treberon
