#pragma once
// The whole engine on a temp program folder, with fake desktop ports and
// fake relay hardware, in virtual time.
#include <memory>

#include "program/Program.h"
#include "fakes/FakeAlarmSound.h"
#include "fakes/FakeDesktop.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakeLinkPorts.h"
#include "fakes/FakeNoticeWindow.h"
#include "fakes/FakePrinter.h"
#include "fakes/FakeRelayHardware.h"
#include "fakes/FakeSecretStore.h"
#include "fakes/FakeW1Scanner.h"
#include "fakes/TempDir.h"

namespace treberon::fakes {

struct ProgramFixture {
  ProgramFixture();
  // A new run of the program on the same folder, with the same fakes (the
  // secret store keeps what it holds). FormCreate is the test's to call.
  void restart();

  Scheduler scheduler;
  TempDir dir;
  FakeNoticeWindow notice;
  FakeCompanionWindows companions;
  FakeDialogPlacement dialogs;
  FakeSecretStore secrets;
  FakeFileDialog files;
  FakeRelayHardware relayHardware{scheduler};
  FakeAlarmSound sound;
  FakePrinter printer;
  FakeUdpPort udp;
  std::shared_ptr<FakeReadableSerial::Line> serialLine = std::make_shared<FakeReadableSerial::Line>();
  FakeProcessStarter processes;
  // Its folder is the fixture's w1/, empty until a test makes sensors there.
  FakeW1Scanner w1;
  // Set (then restart()): the program starts its sensor batch files through
  // this one instead of `processes`, such as real child processes.
  ProcessStarter* processStarter = nullptr;
  std::unique_ptr<Program> program;

  Form& form1() { return program->form1(); }
  SharedState& state() { return program->state(); }
  // The relay writes, seen on the LPT port at 888 once a test ticks it.
  void switchRelaysThroughLpt() { form1().get<CheckBox>("LPT").setChecked(true); }
  const std::vector<FakePortIo::Write>& lptWrites() const { return relayHardware.portIo.outbs; }
  void writeTemperatureFile(const std::string& bytes) { dir.write("Temperatur/log.txt", bytes); }
  std::string temperatureFile() const { return dir.read("Temperatur/log.txt"); }
};

}  // namespace treberon::fakes
