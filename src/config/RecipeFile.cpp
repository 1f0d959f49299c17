/*
 * Maps the mash schedule to a flat list of lines and back. The layout says which row and field a
 * position stands for, and both directions walk it: values reads the controls through valueOf,
 * apply writes them through applyLine. As no line carries a key, reordering the layout would make
 * existing recipes load into the wrong fields. SaveRecipe and LoadRecipe add the file access
 * around these two.
 */
#include "config/RecipeFile.h"

#include "config/RecipeText.h"
#include "config/RestStartMode.h"
#include "core/Numbers.h"

namespace treberon {
namespace {

// Entries of an extra-function list: "keine Funktion" and the ten functions.
constexpr int kChoiceEntries = 11;

std::array<RecipeLine, kRecipeLines> buildLayout() {
  std::array<RecipeLine, kRecipeLines> layout{};
  std::size_t next = 0;
  // Targets and durations come in pairs, rest by rest.
  for (int row = 1; row <= MashSchedule::kRows; ++row) {
    layout[next++] = {RecipeField::Target, row};
    layout[next++] = {RecipeField::Duration, row};
  }
  // Then one field after another, for all ten rests.
  for (RecipeField field : {RecipeField::StirrerOn, RecipeField::StirrerOff, RecipeField::Enabled,
                            RecipeField::BrewerCall, RecipeField::Stirrer, RecipeField::Message, RecipeField::Name,
                            RecipeField::Mode, RecipeField::ExtraHeat, RecipeField::ExtraRest,
                            RecipeField::ExtraEnd}) {
    for (int row = 1; row <= MashSchedule::kRows; ++row) layout[next++] = {field, row};
  }
  return layout;
}

// Must write each field in the form applyLine reads back: flags as TRUE or FALSE, lists as entry
// numbers, the rest as shown.
std::string valueOf(const RestRow& r, RecipeField field) {
  switch (field) {
    case RecipeField::Target: return r.Solltempwahl.text();
    case RecipeField::Duration: return r.Solldauerwahl.text();
    case RecipeField::StirrerOn: return r.RWEinWahl.text();
    case RecipeField::StirrerOff: return r.RWAusWahl.text();
    case RecipeField::Enabled: return formatFlag(r.Rastwahl.checked());
    case RecipeField::BrewerCall: return formatFlag(r.Brauerrufwahl.checked());
    case RecipeField::Stirrer: return formatFlag(r.Ruehrwerkwahl.checked());
    case RecipeField::Message: return r.RastMeldeWahl.text();
    case RecipeField::Name: return r.RastNameWahl.text();
    case RecipeField::Mode: return r.RastTypBtn.text();
    case RecipeField::ExtraHeat: return numbers::formatInt(r.ZF_HA.itemIndex());
    case RecipeField::ExtraRest: return numbers::formatInt(r.ZF_RA.itemIndex());
    case RecipeField::ExtraEnd: return numbers::formatInt(r.ZF_RE.itemIndex());
  }
  // The switch names each field and has no default, so a compiler can warn when a new one is left
  // out.
  return "";
}

// A line that is no flag leaves the box as it was and hands the reason up to apply.
std::optional<LoadStop> setFlag(CheckBox& box, const std::string& line) {
  const auto on = parseFlag(line);
  if (!on) return LoadStop::BadFlag;
  box.setChecked(*on);
  return std::nullopt;
}

// Only a line that is no number stops the load; a number outside the list arrives here as -1 and
// is set as such.
std::optional<LoadStop> setChoice(ComboBox& list, const std::string& line) {
  const auto entry = parseChoice(line, kChoiceEntries);
  if (!entry) return LoadStop::BadChoice;
  list.setItemIndex(*entry);
  return std::nullopt;
}

// Number fields take the text unchanged: the range check is the brewer's
// when he edits the field; an empty text turns "0" by the field's handler.
std::optional<LoadStop> applyLine(RestRow& r, RecipeField field, const std::string& line) {
  switch (field) {
    case RecipeField::Target: r.Solltempwahl.setText(line); return std::nullopt;
    case RecipeField::Duration: r.Solldauerwahl.setText(line); return std::nullopt;
    case RecipeField::StirrerOn: r.RWEinWahl.setText(line); return std::nullopt;
    case RecipeField::StirrerOff: r.RWAusWahl.setText(line); return std::nullopt;
    case RecipeField::Enabled: return setFlag(r.Rastwahl, line);
    case RecipeField::BrewerCall: return setFlag(r.Brauerrufwahl, line);
    case RecipeField::Stirrer: return setFlag(r.Ruehrwerkwahl, line);
    case RecipeField::Message: r.RastMeldeWahl.setText(line); return std::nullopt;
    case RecipeField::Name: r.RastNameWahl.setText(line); return std::nullopt;
    case RecipeField::Mode:
      // An empty line selects the default mode, which also covers a file that ends before its mode
      // lines.
      setRestStartMode(r.RastTypBtn, line.empty() ? kDefaultRestStartModeText : line);
      return std::nullopt;
    case RecipeField::ExtraHeat: return setChoice(r.ZF_HA, line);
    case RecipeField::ExtraRest: return setChoice(r.ZF_RA, line);
    case RecipeField::ExtraEnd: return setChoice(r.ZF_RE, line);
  }
  return std::nullopt;
}

}  // namespace

const std::array<RecipeLine, kRecipeLines>& recipeLayout() {
  // Built at the first call and kept, so the returned reference stays valid.
  static const auto layout = buildLayout();
  return layout;
}

std::vector<std::string> RecipeFile::values() const {
  std::vector<std::string> lines;
  lines.reserve(kRecipeLines);
  for (const RecipeLine& l : recipeLayout()) lines.push_back(valueOf(schedule_.row(l.row), l.field));
  return lines;
}

std::optional<RecipeLoadFailure> RecipeFile::apply(const RecipeReader& reader) {
  // n counts from 1 because the reader and the failure messages do; the layout index is one less.
  for (int n = 1; n <= kRecipeLines; ++n) {
    const RecipeLine& l = recipeLayout()[static_cast<std::size_t>(n - 1)];
    // The file's length is not checked up front: lines past the end read as empty. A file of 100
    // lines therefore loads completely, its thirty list entries becoming 0, while a missing flag
    // line stops the load.
    if (const auto stop = applyLine(schedule_.row(l.row), l.field, reader.line(n))) {
      return reader.failureAt(n, *stop);
    }
  }
  return std::nullopt;
}

// The values are collected in full before the write begins.
bool RecipeFile::SaveRecipe(const std::filesystem::path& path) const { return writeRecipeText(path, values()); }

std::optional<RecipeLoadFailure> RecipeFile::LoadRecipe(const std::filesystem::path& path) {
  const auto lines = readRecipeText(path);
  // Without any lines there is no position to report, so the failure keeps its default values.
  if (!lines) return RecipeLoadFailure{};
  return apply(RecipeReader(*lines));
}

}  // namespace treberon
