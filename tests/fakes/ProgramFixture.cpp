/*
 * Lays out a temp program folder and starts the engine on it with fake ports.
 */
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
  // The old program ends before the new one takes over the same fakes and folder.
  program.reset();
  // Each port the factory makes shares this one line.
  const auto line = serialLine;
  const LinkPorts links{udp, [line] { return std::make_unique<FakeReadableSerial>(line); }, processes};
  program = std::make_unique<Program>(
      scheduler, ProgramPorts{notice, companions, dialogs, secrets, files, relayHardware.ports, sound, printer, links},
      dir.dir());
}

}  // namespace treberon::fakes
