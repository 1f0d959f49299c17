/*
 * Prepares a temp program folder and builds the program on it, again at each restart with the same
 * fakes.
 */
#include "fakes/ProgramFixture.h"

#include <filesystem>

namespace treberon::fakes {

ProgramFixture::ProgramFixture() {
  std::filesystem::create_directories(dir / "Temperatur");
  std::filesystem::create_directories(dir / "log");  // delivered with the program
  std::filesystem::create_directories(dir / "Setup");
  w1.folder = dir / "w1";
  restart();
}

void ProgramFixture::restart() {
  // The old program is destroyed first, so two never share the fakes and folder.
  program.reset();
  // Captured by value: ports from the factory share this one line.
  const auto line = serialLine;
  ProcessStarter& starter = processStarter != nullptr ? *processStarter : processes;
  const LinkPorts links{udp, [line] { return std::make_unique<FakeReadableSerial>(line); }, starter, w1};
  program = std::make_unique<Program>(
      scheduler, ProgramPorts{notice, companions, dialogs, secrets, files, relayHardware.ports, sound, printer, links},
      dir.dir());
  program->kbhImport().setSqlite(&kbh::linkedSqlite());
}

}  // namespace treberon::fakes
