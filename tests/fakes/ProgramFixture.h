#pragma once
// The whole engine on a temp program folder, with fake desktop ports and a
// recording relay channel, in virtual time.
#include <memory>

#include "core/Program.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeNoticeWindow.h"
#include "fakes/FakeSecretStore.h"
#include "fakes/TempDir.h"

namespace treberon::fakes {

struct ProgramFixture {
  ProgramFixture();

  Scheduler scheduler;
  TempDir dir;
  FakeNoticeWindow notice;
  FakeCompanionWindows companions;
  FakeDialogPlacement dialogs;
  FakeSecretStore secrets;
  RecordingRelayChannel relay;
  std::unique_ptr<Program> program;

  Form& form1() { return program->form1(); }
  SharedState& state() { return program->state(); }
  void writeTemperatureFile(const std::string& bytes) { dir.write("Temperatur/log.txt", bytes); }
  std::string temperatureFile() const { return dir.read("Temperatur/log.txt"); }
};

}  // namespace treberon::fakes
