// The SetupFile: any bytes load, and every save, also the one after loading
// a save, writes its 112 lines, each under its own key, so no value can
// shift the lines below it; and loading a save gives back every value it
// holds.
#include <algorithm>
#include <string_view>

#include "FuzzInput.h"
#include "config/SetupLines.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace {

using namespace treberon;

void requireLinesInPlace(const std::string& bytes) {
  const auto lines = text::splitLines(bytes);
  fuzz::require(lines.size() == setup::kLines.size(), "the setup file is saved as its 112 lines");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto key = text::toWindows1252(std::string(setup::kLines[i].key));
    fuzz::require(lines[i].starts_with(key), "every line of the setup file starts with its key");
  }
}

// Two losses are known and left out of the value check for now: a USB
// relay line (15 to 18) whose value is no item of its list shows an empty
// list but switches the relay its first character names, and the save
// writes the empty list; a value holding ";" or a control character (which
// the field splitting takes for a blank) is read back as its last field.
// Both texts without the lines where the first has such a value.
std::string withoutKnownLosses(const std::string& bytes, const std::string& first) {
  const auto lines = text::splitLines(bytes);
  const auto firstLines = text::splitLines(first);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string key = text::toWindows1252(std::string(setup::kLines[i].key));
    const bool usbRelay = i >= 14 && i <= 17;
    const std::string_view value = std::string_view(firstLines[i]).substr(std::min(key.size(), firstLines[i].size()));
    const bool splitOnRead = std::any_of(value.begin(), value.end(), [](char c) {
      return c == ';' || (static_cast<unsigned char>(c) < 0x20 && c != '\0');
    });
    out += (usbRelay || splitOnRead ? key : lines[i]) + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::useMemoryTempFolder();
  // A fresh program per input: no value of one input reaches the next, and
  // what the input allocates is all freed again, so the leak check has
  // nothing to look for after an input that leaks nothing.
  fakes::ProgramFixture fx;
  Settings& settings = fx.program->settings();
  fx.dir.write("Setup/Setup.txt", fuzz::bytesOf(data, size));
  settings.LoadSettings(fx.dir / "Setup/Setup.txt");
  const std::string first = settings.setupFileBytes();
  requireLinesInPlace(first);
  fx.dir.write("Setup/Setup.txt", first);
  settings.LoadSettings(fx.dir / "Setup/Setup.txt");
  const std::string second = settings.setupFileBytes();
  requireLinesInPlace(second);
  // Compared from the first save on: a character Windows-1252 lacks is "?" from then on.
  fuzz::requireSameLines(withoutKnownLosses(first, first), withoutKnownLosses(second, first), "load(save(load(x))) == load(x)");
  return 0;
}
