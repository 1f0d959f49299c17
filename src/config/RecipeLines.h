#pragma once
// Reading the positional lines of a recipe file: a line beyond the end of
// the file reads as empty; flags and extra-function choices that cannot be
// read stop the load, and the failure names the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace treberon {

// "TRUE" / "FALSE" when written.
std::string formatFlag(bool on);
// True for a number other than 0 or the word "True" in any case, false for
// the number 0 or "False" in any case; nothing for anything else.
std::optional<bool> parseFlag(std::string_view line);

// An extra-function choice: an empty line is entry 0, a whole number
// outside 0 … entries − 1 is no entry (−1); nothing when the line is no
// whole number.
std::optional<int> parseChoice(std::string_view line, int entries);

enum class LoadStop { CannotOpen, BadFlag, BadChoice };

// Why a load stopped, and where.
struct RecipeLoadFailure {
  LoadStop stop = LoadStop::CannotOpen;
  int lineNumber = 0;   // 1-based; 0 for CannotOpen
  std::string line;     // the line as read
  int fileLines = 0;    // how many lines the file has
};

// The German message for the brewer, naming the file and quoting the line.
std::string loadFailureMessage(const std::string& fileName, const RecipeLoadFailure& failure);

class RecipeReader {
 public:
  explicit RecipeReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  // Line n, 1-based; empty beyond the end of the file.
  const std::string& line(int n) const;
  int lineCount() const { return static_cast<int>(lines_.size()); }

  // A flag that cannot be read, or a choice that is no whole number, gives
  // the failure of line n.
  RecipeLoadFailure failureAt(int n, LoadStop stop) const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace treberon
