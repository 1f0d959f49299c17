// The SetupFile: any bytes load, and every save, also the one after loading
// a save, writes its 112 lines, each under its own key, so no value can
// shift the lines below it.
#include "FuzzInput.h"
#include "config/SetupLines.h"
#include "core/Text.h"
#include "fakes/ProgramFixture.h"

namespace {

void requireLinesInPlace(const std::string& bytes) {
  using namespace treberon;
  const auto lines = text::splitLines(bytes);
  fuzz::require(lines.size() == setup::kLines.size(), "the setup file is saved as its 112 lines");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto key = text::toWindows1252(std::string(setup::kLines[i].key));
    fuzz::require(lines[i].starts_with(key), "every line of the setup file starts with its key");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  fakes::ProgramFixture fx;
  fx.dir.write("Setup/Setup.txt", fuzz::bytesOf(data, size));
  Settings& settings = fx.program->settings();
  settings.LoadSettings(fx.dir / "Setup/Setup.txt");
  const std::string first = settings.setupFileBytes();
  requireLinesInPlace(first);
  fx.dir.write("Setup/Setup.txt", first);
  settings.LoadSettings(fx.dir / "Setup/Setup.txt");
  requireLinesInPlace(settings.setupFileBytes());
  return 0;
}
