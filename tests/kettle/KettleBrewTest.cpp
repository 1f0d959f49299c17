// A whole brew through treberon-kettle over UDP on 127.0.0.1: the real
// engine on the Qt event loop in real time, with the board as its sensor
// and its relay board.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "KettleProcess.h"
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
#include "platform/PosixSerialPort.h"
#include "platform/QtUdpPort.h"
#include "platform/SchedulerDriver.h"

namespace treberon::kettle {
namespace {

constexpr double kStartC = 27;
constexpr int kRestC = 28;

class KettleBrew : public ::testing::Test {
 protected:
  KettleBrew() {
    for (const char* folder : {"Temperatur", "Setup", "log"}) std::filesystem::create_directories(dir / folder);
    const LinkPorts links{udp, [] { return std::make_unique<platform::PosixSerialPort>(); }, processes, w1};
    program = std::make_unique<Program>(
        scheduler, ProgramPorts{notice, companions, dialogs, secrets, files, relayHardware.ports, sound, printer, links},
        dir.dir());
    program->FormCreate();
  }
  Form& f() { return program->form1(); }
  const SharedState& s() { return program->state(); }
  void choose(const char* list, const std::string& item) {
    ComboBox& box = f().get<ComboBox>(list);
    const auto& items = box.items();
    const auto at = std::find(items.begin(), items.end(), item);
    ASSERT_NE(at, items.end()) << list << " has no " << item;
    box.select(static_cast<int>(at - items.begin()));
  }
  void type(const char* list, int port) {
    ComboBox& box = f().get<ComboBox>(list);
    box.setText(std::to_string(port));
    if (box.onChange) box.onChange();
  }
  bool noticeSaid(const std::string& text) const {
    return std::any_of(notice.shown().begin(), notice.shown().end(),
                       [&](const NoticeLayout& n) { return n.message.find(text) != std::string::npos; });
  }

  Scheduler scheduler;
  platform::SchedulerDriver driver{scheduler};
  fakes::TempDir dir;
  fakes::FakeNoticeWindow notice;
  fakes::FakeCompanionWindows companions;
  fakes::FakeDialogPlacement dialogs;
  fakes::FakeSecretStore secrets;
  fakes::FakeFileDialog files;
  fakes::FakeRelayHardware relayHardware{scheduler};
  fakes::FakeAlarmSound sound;
  fakes::FakePrinter printer;
  platform::QtUdpPort udp;
  fakes::FakeProcessStarter processes;
  fakes::FakeW1Scanner w1;
  std::unique_ptr<Program> program;
};

TEST_F(KettleBrew, TheProgramHeatsTheBoardsKettleToTheRestHoldsItAndEnds) {
  const int portOut = freeUdpPort();
  const int portIn = freeUdpPort();
  // A small pot on a strong plate, a degree below the rest: the heater
  // control's careful approach still takes a minute or two of real time.
  KettleProcess board({"--port-out", std::to_string(portOut), "--port-in", std::to_string(portIn), "--start-temp",
                       std::to_string(kStartC), "--kettle", "litres=3,watts=2000,lag_s=4"});
  ASSERT_FALSE(board.valueAfter("LAN: ", 5000).empty());

  choose("ComboBox39", "ARDUINO");
  choose("ComboBox38", "LAN / WLAN");
  type("ComboBox36", portOut);
  type("ComboBox37", portIn);
  f().get<Edit>("Edit96").setText("127.0.0.1");
  f().get<Edit>("Edit96").leave();
  f().get<CheckBox>("Arduino").setChecked(true);
  for (int n = 1; n <= 10; ++n) f().get<CheckBox>("Rastwahl" + std::to_string(n)).setChecked(n == 1);
  f().get<Edit>("Solltempwahl1").setText(std::to_string(kRestC));
  f().get<Edit>("Solldauerwahl1").setText("1");

  ASSERT_TRUE(spinUntil([&] { return program->temperature().hasReading() && s().ActualTemp >= kStartC - 0.5; }, 10000))
      << "ActualTemp " << static_cast<double>(s().ActualTemp);
  BitBtn& start = f().get<BitBtn>("BitBtn1");
  start.click();
  start.mouseUp();
  ASSERT_EQ(s().processState, ProcessState::Running);

  // Until the rest is reached the heater heats the board's kettle.
  bool heated = false;
  ASSERT_TRUE(spinUntil(
      [&] {
        heated = heated || s().HeaterState > 0;
        return s().RestReached[1];
      },
      180000))
      << "ActualTemp " << static_cast<double>(s().ActualTemp) << ", the board: " << board.lines().back();
  EXPECT_TRUE(heated);
  EXPECT_TRUE(board.saysFromNow("Soll 28 °C", 3000));

  // The rest's minute: the reading stays at the target, then the brew ends.
  double lowest = 100;
  double highest = 0;
  ASSERT_TRUE(spinUntil(
      [&] {
        const double t = static_cast<double>(s().ActualTemp);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
        return s().processState == ProcessState::Stopped;
      },
      120000));
  EXPECT_GT(lowest, kRestC - 1.0);
  EXPECT_LT(highest, kRestC + 1.5);
  EXPECT_TRUE(noticeSaid("Brauvorgang wurde beendet"));
  // The board hears the end: its heater is off, the process stopped.
  EXPECT_TRUE(board.saysFromNow("Heizung aus, Rührwerk aus, Pumpe/Kühlung aus", 3000));
  EXPECT_TRUE(board.saysFromNow("Brauvorgang gestoppt", 3000));
}

}  // namespace
}  // namespace treberon::kettle
