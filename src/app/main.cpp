// Treberon: the mash controller. Wires the engine to the desktop and runs
// the event loop until the brewer closes the main window or a signal ends it.
#include <QApplication>
#include <QTimer>

#include "ProgramEnd.h"
#include "program/Program.h"
#include "core/FreedHeap.h"
#include "core/ProgramPaths.h"
#include "gui/FormView.h"
#include "gui/QtDialogPlacement.h"
#include "gui/QtFileDialog.h"
#include "gui/QtGermanTranslation.h"
#include "gui/QtLogPrinter.h"
#include "gui/QtNoticeWindow.h"
#include "platform/KeychainSecretStore.h"
#include "platform/QtAlarmSound.h"
#include "platform/QtBeerXmlParser.h"
#include "platform/CompanionProcesses.h"
#include "platform/ExitHook.h"
#include "platform/PosixSerialPort.h"
#include "platform/QtUdpPort.h"
#include "platform/QtW1SensorScanner.h"
#include "platform/SchedulerDriver.h"
#include "platform/SystemRelayHardware.h"
#include "platform/TerminationSignals.h"
#include "platform/X11CompanionWindows.h"

int main(int argc, char** argv) {
  // Loading a week's log and then a day's gives the difference back.
  treberon::returnLargeBlocksWhenFreed();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Treberon"));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setQuitOnLastWindowClosed(true);
  treberon::gui::installQtGermanTranslation(app);

  treberon::Scheduler scheduler;
  treberon::platform::SchedulerDriver driver(scheduler);
  treberon::gui::QtNoticeWindow notice;
  treberon::platform::X11CompanionWindows companions;
  treberon::gui::QtDialogPlacement dialogs;
  treberon::platform::SystemRelayHardware relayHardware;
  treberon::gui::QtFileDialog files;
  treberon::gui::QtLogPrinter printer;
  treberon::platform::UserFileSecretStore secretFile(treberon::platform::defaultSecretFilePath());
  treberon::Program* programRef = nullptr;
  // The store reports from inside a settings save; the notice waits for the
  // main window and opens from the event loop, never inside the save.
  bool mainWindowUp = false;
  bool fallbackNoticeDue = false;
  const auto tellFallbackFile = [&] {
    QTimer::singleShot(0, &app, [&] {
      programRef->notice().information(
          "Es steht kein geschützter Passwortspeicher (Secret Service) zur Verfügung.\r"
          "Die Passwörter der WLAN-Steckdosen werden in der nur für Sie lesbaren Datei\r" +
              secretFile.path().toStdString() + " gespeichert.",
          treberon::kNoticeDx, treberon::kNoticeDy);
    });
  };
  treberon::platform::KeychainSecretStore secrets(QStringLiteral("Treberon"), secretFile, [&] {
    if (mainWindowUp) {
      tellFallbackFile();
    } else {
      fallbackNoticeDue = true;
    }
  });

  treberon::platform::QtAlarmSound sound;
  treberon::platform::QtUdpPort arduinoLan;
  treberon::platform::CompanionProcesses sensorPrograms;
  treberon::platform::QtW1SensorScanner w1Sensors;
  const treberon::LinkPorts links{
      arduinoLan, [] { return std::make_unique<treberon::platform::PosixSerialPort>(); }, sensorPrograms, w1Sensors};
  treberon::Program program(
      scheduler, {notice, companions, dialogs, secrets, files, relayHardware.ports(), sound, printer, links},
      treberon::executableDir());
  programRef = &program;
  treberon::QtBeerXmlParser beerXml;
  program.kbhImport().setBeerXmlParser(&beerXml);
  treberon::app::ProgramEnd end(program, relayHardware.plugs(), notice);
  // A signal during the startup waits in its pipe until the event loop runs.
  treberon::platform::TerminationSignals terminationSignals([&end](int) { end.terminate(); });
  program.FormCreate();

  const std::string programDir = program.state().ProgramDir;
  treberon::gui::FormView mainWindow(program.form1(), programDir);
  notice.setMainWindow(&mainWindow);
  files.setMainWindow(&mainWindow);
  printer.setMainWindow(&mainWindow);
  mainWindow.onCloseRequest = [&end] { return end.closeRequested(); };
  // The three dialogs exist from the start and are shown on demand.
  treberon::gui::FormView timerDialog(program.form2(), programDir, &mainWindow);
  // "Timer-Steuerung" stays on top, and the main window waits until it is closed.
  timerDialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  timerDialog.setWindowModality(Qt::ApplicationModal);
  treberon::gui::FormView multiStartDialog(program.form3(), programDir, &mainWindow);
  treberon::gui::FormView functionNamesDialog(program.form4(), programDir, &mainWindow);
  // The main window waits while the names of the extra functions are edited.
  // Disabling it would disable its dialog too; the dialog blocks it instead.
  program.setMainWindowEnabler([&functionNamesDialog](bool enabled) {
    functionNamesDialog.setWindowModality(enabled ? Qt::NonModal : Qt::ApplicationModal);
  });
  mainWindow.show();
  mainWindowUp = true;
  if (fallbackNoticeDue) tellFallbackFile();
  // Taken last, so that it runs before Qt's own end-of-process cleanup,
  // and given up before the program and its windows go.
  treberon::platform::ExitHook exitHook([&end] { end.atExit(); });
  return end.exec();
}
