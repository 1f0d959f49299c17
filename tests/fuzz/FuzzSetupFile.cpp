// The SetupFile: any bytes load, and every save, also the one after loading
// a save, writes its 112 lines, each under its own key, so no value can
// shift the lines below it; and loading a save gives back every value it
// holds.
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

// One program per process (building one costs far more than a load). Before
// every input the fresh program's setup file is loaded again and checked
// byte for byte, so no value of an input reaches the next.
struct Rig {
  Rig() {
    fx.dir.write("Setup/fresh.txt", fresh);
    fuzz::require(fresh.size() > 0, "a fresh program has a setup file");
  }
  Settings& reset() {
    Settings& settings = fx.program->settings();
    settings.LoadSettings(fx.dir / "Setup/fresh.txt");
    fuzz::require(settings.setupFileBytes() == fresh, "the reset gives back the fresh program's setup file");
    return settings;
  }
  fakes::ProgramFixture fx;
  std::string fresh = fx.program->settings().setupFileBytes();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::useMemoryTempFolder();
  static Rig rig;
  Settings& settings = rig.reset();
  rig.fx.dir.write("Setup/Setup.txt", fuzz::bytesOf(data, size));
  settings.LoadSettings(rig.fx.dir / "Setup/Setup.txt");
  const std::string first = settings.setupFileBytes();
  requireLinesInPlace(first);
  rig.fx.dir.write("Setup/Setup.txt", first);
  settings.LoadSettings(rig.fx.dir / "Setup/Setup.txt");
  const std::string second = settings.setupFileBytes();
  requireLinesInPlace(second);
  // Compared from the first save on: a character Windows-1252 lacks is "?" from then on.
  fuzz::requireSameLines(first, second, "load(save(load(x))) == load(x)");
  return 0;
}
