/*
 * Translates between line text and values and words the message when a load stops. RecipeReader
 * hands out lines by number and packs the place of a stop into a RecipeLoadFailure, from which
 * loadFailureMessage builds the text.
 */
#include "config/RecipeLines.h"

#include "core/Numbers.h"
#include "core/Text.h"

namespace treberon {
namespace {

std::string lineText(int n) { return "Zeile " + numbers::formatInt(n); }

std::string whatIsWrong(const RecipeLoadFailure& f) {
  if (f.lineNumber > f.fileLines) {
    return lineText(f.lineNumber) + " fehlt, die Datei hat nur " + numbers::formatInt(f.fileLines) + " Zeilen.";
  }
  const std::string quoted = lineText(f.lineNumber) + " \"" + f.line + "\" ist ";
  switch (f.stop) {
    case LoadStop::BadFlag: return quoted + "kein Wahrheitswert (TRUE oder FALSE).";
    case LoadStop::BadChoice: return quoted + "keine Nummer einer Zusatzfunktion (0 bis 10).";
    case LoadStop::CannotOpen: break;
  }
  return quoted + "ungültig.";
}

}  // namespace

std::string formatFlag(bool on) { return on ? "TRUE" : "FALSE"; }

std::optional<bool> parseFlag(std::string_view line) {
  // Numbers are tried before words: "0" is false, any other number true.
  if (const auto number = numbers::parseReal(line)) return *number != 0;
  if (text::equalsIgnoreCase(line, "true")) return true;
  if (text::equalsIgnoreCase(line, "false")) return false;
  return std::nullopt;
}

std::optional<int> parseChoice(std::string_view line, int entries) {
  if (line.empty()) return 0;
  const auto number = numbers::parseInt(line);
  if (!number) return std::nullopt;
  // Out of range is not a failure: with 11 entries "10" gives 10 and "11" gives -1. The range is
  // tested before the cast, so a large number cannot wrap into a valid entry.
  return *number >= 0 && *number < entries ? static_cast<int>(*number) : -1;
}

std::string loadFailureMessage(const std::string& fileName, const RecipeLoadFailure& failure) {
  switch (failure.stop) {
    case LoadStop::CannotOpen: return "Die Datei \"" + fileName + "\" konnte nicht geöffnet werden.";
    case LoadStop::BadFlag:
    case LoadStop::BadChoice: break;
  }
  return "Die Datei \"" + fileName + "\" wurde nur bis " + lineText(failure.lineNumber - 1) + " geladen.\r" +
         whatIsWrong(failure);
}

const std::string& RecipeReader::line(int n) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kEmpty;
  return n >= 1 && n <= lineCount() ? lines_[static_cast<std::size_t>(n - 1)] : kEmpty;
}

RecipeLoadFailure RecipeReader::failureAt(int n, LoadStop stop) const {
  return {.stop = stop, .lineNumber = n, .line = line(n), .fileLines = lineCount()};
}

}  // namespace treberon
