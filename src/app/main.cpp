// Treberon: the mash controller. Wires the engine to the desktop and runs
// the event loop until the brewer closes the main window or a signal ends it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <iostream>

#include "CommandLine.h"
#include "ProgramEnd.h"
#include "program/Program.h"
#include "program/ProgramMqtt.h"
#include "core/FreedHeap.h"
#include "core/ProgramPaths.h"
#include "gui/ChartMouse.h"
#include "gui/DesktopNotifier.h"
#include "gui/FormView.h"
#include "gui/FormViewOnDemand.h"
#include "gui/ProgramIcon.h"
#include "gui/QtDialogPlacement.h"
#include "gui/QtFileDialog.h"
#include "gui/TuneDialog.h"
#include "gui/QtGermanTranslation.h"
#include "gui/QtLogPrinter.h"
#include "gui/QtNoticeWindow.h"
#include "home/BrewerFolder.h"
#include "home/CommandInfo.h"
#include "home/ShippedFiles.h"
#include "platform/FolderLock.h"
#include "platform/KeychainSecretStore.h"
#include "platform/LazySqlite.h"
#include "platform/ModuleAlarmSound.h"
#include "platform/MosquittoClient.h"
#include "platform/QtBeerXmlParser.h"
#include "platform/CompanionProcesses.h"
#include "platform/ExitHook.h"
#include "platform/PosixSerialPort.h"
#include "platform/QtUdpPort.h"
#include "platform/QtW1SensorScanner.h"
#include "platform/SchedulerDriver.h"
#include "platform/SystemRelayHardware.h"
#include "platform/TerminationSignals.h"
#include "platform/WebRemote.h"
#include "platform/X11CompanionWindows.h"

namespace {

// Told before anything else runs: on standard error and in a window.
int refuseStart(const std::string& message) {
  std::cerr << "treberon: " << message << '\n';
  QMessageBox::warning(nullptr, QStringLiteral("Treberon"), QString::fromStdString(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Loading a week's log and then a day's gives the difference back.
  treberon::returnLargeBlocksWhenFreed();
  // Answered without a display.
  switch (treberon::home::infoAsked({argv + 1, argv + argc})) {
    case treberon::home::InfoAsked::Help: std::cout << treberon::app::kUsage; return 0;
    case treberon::home::InfoAsked::Version: std::cout << treberon::home::versionText("treberon"); return 0;
    case treberon::home::InfoAsked::Nothing: break;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Treberon"));
  QApplication::setApplicationVersion(QStringLiteral(TREBERON_VERSION));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setQuitOnLastWindowClosed(true);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.treberon.Treberon"));
  treberon::gui::installQtGermanTranslation(app);

  // The brewer's folder, made from the template when it is new. Nothing is
  // written into it before this process holds its lock.
  std::vector<std::string> ownArguments;
  for (const QString& arg : QApplication::arguments().mid(1)) ownArguments.push_back(arg.toStdString());
  const treberon::app::CommandLine commandLine = treberon::app::parseCommandLine(ownArguments);
  if (!commandLine.error.empty()) {
    std::cerr << "treberon: " << commandLine.error << '\n' << treberon::app::kUsage;
    return 2;
  }
  const treberon::home::FolderSources sources = treberon::home::processSources(commandLine.folder);
  const std::filesystem::path brewerFolder = treberon::home::chooseBrewerFolder(sources);
  const treberon::home::FolderMade made = treberon::home::makeFolder(brewerFolder);
  if (!made.error.empty()) return refuseStart(made.error);
  treberon::platform::FolderLock folderLock(QString::fromStdString(brewerFolder.string()));
  if (!folderLock.tryAcquire()) {
    return refuseStart(folderLock.heldByOther()
                           ? "Treberon läuft bereits mit dem Ordner " + brewerFolder.string() +
                                 ".\nEin zweites Treberon würde dieselben Relais schalten; es wird nicht gestartet."
                           : "Treberon kann im Ordner " + brewerFolder.string() +
                                 " nicht schreiben (Sperrdatei " + treberon::platform::FolderLock::kFileName + ").");
  }
  const treberon::home::ShippedResult shipped =
      treberon::home::addShippedFiles(treberon::home::shippedTemplate(sources.executableDir), brewerFolder);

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
  // The modules loaded at their first use lie beside the program.
  const auto moduleFolders = treberon::platform::ProgramModule::foldersBeside(sources.executableDir);
  treberon::platform::KeychainSecretStore* secretsRef = nullptr;
  // A part of the program that is missing is named on standard error too.
  const auto tellMissingPart = [&app, &programRef](const std::string& message) {
    std::string line = message;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::cerr << "treberon: " << line << '\n';
    QTimer::singleShot(0, &app, [&programRef, message] {
      programRef->notice().information(message, treberon::kNoticeDx, treberon::kNoticeDy);
    });
  };
  const auto tellFallbackFile = [&] {
    QTimer::singleShot(0, &app, [&] {
      const std::string& missing = secretsRef->moduleProblem();
      const std::string message = "Es steht kein geschützter Passwortspeicher (Secret Service) zur Verfügung" +
                                  (missing.empty() ? std::string() : ": " + missing) +
                                  ".\r"
                                  "Die Passwörter der WLAN-Steckdosen werden in der nur für Sie lesbaren Datei\r" +
                                  secretFile.path().toStdString() + " gespeichert.";
      if (missing.empty()) {
        programRef->notice().information(message, treberon::kNoticeDx, treberon::kNoticeDy);
      } else {
        tellMissingPart(message);
      }
    });
  };
  treberon::platform::KeychainSecretStore secrets(
      QStringLiteral("Treberon"), secretFile,
      [&] {
        if (mainWindowUp) {
          tellFallbackFile();
        } else {
          fallbackNoticeDue = true;
        }
      },
      moduleFolders);
  secretsRef = &secrets;

  // A sound that cannot play is told from the event loop, never inside the tick.
  treberon::platform::ModuleAlarmSound sound(moduleFolders, tellMissingPart);
  treberon::platform::QtUdpPort arduinoLan;
  treberon::platform::CompanionProcesses sensorPrograms;
  treberon::platform::QtW1SensorScanner w1Sensors;
  const treberon::LinkPorts links{
      arduinoLan, [] { return std::make_unique<treberon::platform::PosixSerialPort>(); }, sensorPrograms, w1Sensors};
  treberon::Program program(
      scheduler, {notice, companions, dialogs, secrets, files, relayHardware.ports(), sound, printer, links},
      treberon::home::withTrailingSlash(brewerFolder));
  programRef = &program;
  treberon::QtBeerXmlParser beerXml;
  program.kbhImport().setBeerXmlParser(&beerXml);
  program.kbhImport().setSqlite(&treberon::platform::lazySqlite());
  treberon::app::ProgramEnd end(program, relayHardware.plugs(), notice);
  // A signal during the startup waits in its pipe until the event loop runs.
  treberon::platform::TerminationSignals terminationSignals([&end](int) { end.terminate(); });
  program.FormCreate();
  // The LAN page, as Setup/Fernzugriff.ini says; a problem is told from the
  // event loop, never inside a settings save.
  treberon::platform::WebRemote webPage(program, [&](const std::string& problem) {
    QTimer::singleShot(0, &app, [&program, problem] { program.notice().information(problem, treberon::kNoticeDx, treberon::kNoticeDy); });
  });
  // Declared after the client: at the end it says "offline" before the
  // client says goodbye.
  treberon::platform::MosquittoClient mqttClient;
  treberon::ProgramMqtt mqtt(program, mqttClient);

  const std::string programDir = program.state().ProgramDir;
  if (const QIcon icon = treberon::gui::programIcon(programDir); !icon.isNull()) QApplication::setWindowIcon(icon);
  treberon::gui::DesktopNotifier notifier(QDBusConnection::sessionBus(), treberon::gui::programIconPath(programDir));
  notice.onCallOpened = [&notifier](const treberon::NoticeLayout& call) {
    notifier.notify(QString::fromStdString(call.message));
  };
  treberon::gui::FormView mainWindow(program.form1(), programDir);
  treberon::gui::attachChartMouse(mainWindow, {"Chart1", "Chart2", "Chart3", "Chart4", "Chart5"});
  // During a brew the title is what the task bar shows: temperature and progress.
  mainWindow.setTitleShowsTaskBarText(
      [&program] { return program.state().processState != treberon::ProcessState::Stopped; });
  notice.setMainWindow(&mainWindow);
  files.setMainWindow(&mainWindow);
  printer.setMainWindow(&mainWindow);
  mainWindow.onCloseRequest = [&end] { return end.closeRequested(); };
  // The three dialogs are rendered when the program first shows them.
  // "Timer-Steuerung" stays on top, and the main window waits until it is closed.
  treberon::gui::FormViewOnDemand timerDialog(program.form2(), programDir, &mainWindow, [](treberon::gui::FormView& view) {
    view.setWindowFlag(Qt::WindowStaysOnTopHint);
    view.setWindowModality(Qt::ApplicationModal);
  });
  treberon::gui::FormViewOnDemand multiStartDialog(program.form3(), programDir, &mainWindow);
  // The main window waits while the names of the extra functions are edited.
  // Disabling it would disable its dialog too; the dialog blocks it instead.
  Qt::WindowModality functionNamesModality = Qt::NonModal;
  treberon::gui::FormViewOnDemand functionNamesDialog(
      program.form4(), programDir, &mainWindow,
      [&functionNamesModality](treberon::gui::FormView& view) { view.setWindowModality(functionNamesModality); });
  program.setMainWindowEnabler([&functionNamesDialog, &functionNamesModality](bool enabled) {
    functionNamesModality = enabled ? Qt::NonModal : Qt::ApplicationModal;
    if (treberon::gui::FormView* view = functionNamesDialog.view()) view->setWindowModality(functionNamesModality);
  });
  // "Regelung an Kessel anpassen": the dialog of the tuning, modal; the
  // brew goes on under it.
  program.form1().get<treberon::Button>("ButtonKesselAnpassen").onClick = [&program, &mainWindow] {
    treberon::gui::TuneDialog dialog(program, &mainWindow);
    dialog.exec();
  };
  mainWindow.show();
  mainWindowUp = true;
  if (fallbackNoticeDue) tellFallbackFile();
  // Where the new folder is, once; a shipped file that could not be added, each start.
  if (made.created || !shipped.error.empty()) {
    QTimer::singleShot(0, &app, [&] {
      if (made.created) program.notice().information(treberon::home::createdNotice(brewerFolder), treberon::kNoticeDx, treberon::kNoticeDy);
      if (!shipped.error.empty()) program.notice().information(shipped.error, treberon::kNoticeDx, treberon::kNoticeDy);
    });
  }
  // Taken last, so that it runs before Qt's own end-of-process cleanup,
  // and given up before the program and its windows go.
  treberon::platform::ExitHook exitHook([&end] { end.atExit(); });
  return end.exec();
}
