#include "fakes/ProgramFixture.h"

#include <filesystem>

namespace treberon::fakes {

ProgramFixture::ProgramFixture() {
  std::filesystem::create_directories(dir / "Temperatur");
  program = std::make_unique<Program>(scheduler, ProgramPorts{notice, companions, dialogs, secrets}, dir.dir());
  program->relays().addChannel(relay);
}

}  // namespace treberon::fakes
