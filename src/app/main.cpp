// Treberon: the mash controller. Wires the engine to the desktop and runs
// the event loop until the brewer closes the main window.
#include <QApplication>
#include <QFileInfo>

#include "core/Program.h"
#include "core/ProgramPaths.h"
#include "gui/FormView.h"
#include "gui/QtDialogPlacement.h"
#include "gui/QtFileDialog.h"
#include "gui/QtLogPrinter.h"
#include "gui/QtNoticeWindow.h"
#include "platform/KeychainSecretStore.h"
#include "platform/QtAlarmSound.h"
#include "platform/EventPump.h"
#include "platform/SchedulerDriver.h"
#include "platform/SystemRelayHardware.h"
#include "platform/X11CompanionWindows.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Treberon"));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setQuitOnLastWindowClosed(true);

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
  treberon::platform::KeychainSecretStore secrets(QStringLiteral("Treberon"), secretFile, [&] {
    // Told once: from then on the file is there and the brewer knows.
    if (programRef == nullptr || QFileInfo::exists(secretFile.path())) return;
    programRef->notice().information(
        "Es steht kein geschützter Passwortspeicher (Secret Service) zur Verfügung.\r"
        "Die Passwörter der WLAN-Steckdosen werden in der nur für Sie lesbaren Datei\r" +
            secretFile.path().toStdString() + " gespeichert.",
        350, 250);
  });

  treberon::platform::QtAlarmSound sound;
  treberon::Program program(scheduler, {notice, companions, dialogs, secrets, files, relayHardware.ports(), sound, printer},
                            treberon::executableDir());
  programRef = &program;
  program.FormCreate();

  const std::string programDir = program.state().ProgramDir;
  treberon::gui::FormView mainWindow(program.form1(), programDir);
  notice.setMainWindow(&mainWindow);
  files.setMainWindow(&mainWindow);
  printer.setMainWindow(&mainWindow);
  mainWindow.onCloseRequest = [&program] {
    if (!program.FormCloseQuery()) return false;
    // The off-files of the last relay write start 50 ms apart and the plugs'
    // OFFs may take a whole request; let them.
    treberon::platform::pumpEventsWhile([&program] { return program.relays().outputPending(); },
                                        treberon::RelaySubsystem::kExitWaitMs);
    return true;
  };
  // The three dialogs exist from the start and are shown on demand.
  treberon::gui::FormView timerDialog(program.form2(), programDir, &mainWindow);
  treberon::gui::FormView multiStartDialog(program.form3(), programDir, &mainWindow);
  treberon::gui::FormView functionNamesDialog(program.form4(), programDir, &mainWindow);
  mainWindow.show();
  return QApplication::exec();
}
