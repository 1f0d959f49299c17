#include "fakes/ProgramFixture.h"

#include <filesystem>

namespace treberon::fakes {

ProgramFixture::ProgramFixture() {
  std::filesystem::create_directories(dir / "Temperatur");
  std::filesystem::create_directories(dir / "log");  // delivered with the program
  std::filesystem::create_directories(dir / "Setup");
  restart();
}

void ProgramFixture::restart() {
  program.reset();
  program = std::make_unique<Program>(
      scheduler, ProgramPorts{notice, companions, dialogs, secrets, files, relayHardware.ports, sound, printer}, dir.dir());
}

}  // namespace treberon::fakes
