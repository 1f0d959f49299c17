/*
 * Changes heater values inside the SetupFile's raw bytes and puts the result on disk.
 * editSetupBytes works in memory: it finds the lines, checks the needed keys and only then
 * replaces values, noting what changed. applyToSetupFile puts the file steps around it, in an
 * order that matters: look for a running brew, read, edit, keep a copy of the old bytes, and
 * replace the SetupFile last. A problem at one step ends the work before the next.
 */
#include "SetupUpdate.h"

#include <algorithm>

#include "config/SetupFileFormat.h"
#include "config/SetupLines.h"
#include "config/Settings.h"
#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "program/Program.h"

namespace treberon::tune {

// With a problem, `bytes` and `changed` stay empty; without one, `bytes` holds the whole file,
// equal to the input when no value differs.
SetupEdit editSetupBytes(const std::string& bytes, const HeaterSettings& settings) {
  SetupEdit edit;
  // The file's lines with their own line ends, so that every other byte stays.
  struct Span {
    std::size_t begin, end;  // of the line without its line end
  };
  std::vector<Span> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    // For "ab\r\ncd" the spans are 0 to 2 and 4 to 6: the line end lies outside, so a replaced
    // value leaves it alone.
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back({start, end});
    start = next;
  }
  // Every line needed is there, or nothing changes: the first one missing is told.
  for (int n = 1; n <= setup::kLineCount; ++n) {
    const auto values = settingValues(settings);
    if (std::none_of(values.begin(), values.end(), [n](const SettingValue& v) { return v.setupLine == n; })) continue;
    const auto index = static_cast<std::size_t>(n - 1);
    const std::string key = text::toWindows1252(setup::kLines[index].key);
    // The index is tested first, as a short file has no span for it. Only the key at the line's
    // start must match, whatever value follows.
    if (index >= lines.size() || bytes.compare(lines[index].begin, key.size(), key) != 0) {
      edit.problem = "Im SetupFile fehlt die Zeile " + std::to_string(n) + " \"" + std::string(setup::kLines[index].key) +
                     "\"; bitte das SetupFile zuerst im Programm speichern (\"Settings speichern\").";
      return edit;
    }
  }
  std::string out = bytes;
  // Replaced from the back, so that the spans in front stay valid.
  auto values = settingValues(settings);
  std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.setupLine > b.setupLine; });
  for (const SettingValue& v : values) {
    const auto index = static_cast<std::size_t>(v.setupLine - 1);
    const std::string key = text::toWindows1252(setup::kLines[index].key);
    const Span& span = lines[index];
    const std::size_t valueAt = span.begin + key.size();
    const std::string before = bytes.substr(valueAt, span.end - valueAt);
    // Compared as text: the same number written differently counts as a change.
    if (before == v.text) continue;
    // A value going from "5" to "10" moves the bytes behind it by one, while the lines still to
    // come in this loop lie in front of it.
    out.replace(valueAt, span.end - valueAt, v.text);
    // Inserted in front, since the loop runs backwards: the list ends up in ascending line order.
    edit.changed.insert(edit.changed.begin(), {v.setupLine, v.label, before, v.text});
  }
  edit.bytes = std::move(out);
  return edit;
}

// Only the journal's existence counts, its content is not read. With the error code, a failed
// check gives false instead of an exception.
bool brewRunsIn(const std::filesystem::path& programDir) {
  std::error_code ec;
  return std::filesystem::exists(resolveIgnoringCase(programDir, Program::kJournalFile), ec);
}

ApplyOutcome applyToSetupFile(const std::filesystem::path& programDir, const HeaterSettings& settings,
                              const std::string& stamp) {
  ApplyOutcome outcome;
  if (brewRunsIn(programDir)) {
    outcome.problem =
        "Im Programmordner läuft ein Brauvorgang (oder wurde unterbrochen): die Einstellungen werden erst "
        "nach seinem Ende geändert. Nichts wurde geschrieben.";
    return outcome;
  }
  const std::filesystem::path path = resolveIgnoringCase(programDir, Settings::kSetupFile);
  const auto bytes = fileio::readAll(path);
  if (!bytes) {
    outcome.problem = "Das SetupFile " + path.string() + " kann nicht gelesen werden. Nichts wurde geschrieben.";
    return outcome;
  }
  SetupEdit edit = editSetupBytes(*bytes, settings);
  if (!edit.problem.empty()) {
    outcome.problem = edit.problem + " Nichts wurde geschrieben.";
    return outcome;
  }
  // Nothing to change is a success with an empty outcome: no problem, no copy, no write.
  if (edit.changed.empty()) return outcome;
  const std::filesystem::path copy = path.parent_path() / (path.stem().string() + "_vor_Anpassung_" + stamp +
                                                           path.extension().string());
  // The copy gets the very bytes the edit started from, and must be in place before the SetupFile
  // is touched.
  if (!fileio::replaceAtomically(copy, *bytes)) {
    outcome.problem = "Die Kopie " + copy.string() + " kann nicht angelegt werden. Nichts wurde geändert.";
    return outcome;
  }
  if (!fileio::replaceAtomically(path, edit.bytes)) {
    outcome.problem = "Das SetupFile " + path.string() + " kann nicht geschrieben werden; es ist unverändert.";
    return outcome;
  }
  // Set only after both writes succeeded, so changed lines are reported only for a file that was
  // replaced.
  outcome.changed = std::move(edit.changed);
  outcome.keptCopy = copy;
  return outcome;
}

}  // namespace treberon::tune
