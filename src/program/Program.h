#pragma once
// The program object: owns the windows' models, the shared state, the timers
// and the subsystems, runs the startup sequence and the shutdown.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/DialogMover.h"
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Ports.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/TemperatureAcquisition.h"
#include "links/TemperatureDisplay.h"
#include "actuators/AutomaticControl.h"
#include "actuators/ControllerTimers.h"
#include "actuators/ManualOperation.h"
#include "actuators/RelayRole.h"
#include "actuators/ViewSwitch.h"
#include "config/FileDialogPort.h"
#include "config/MashScheduleSubsystem.h"
#include "config/SecretStore.h"
#include "config/Settings.h"
#include "kbh/KbhImportTab.h"
#include "logging/BrewChart.h"
#include "logging/Logging.h"
#include "logging/PrintPort.h"
#include "process/AlarmControl.h"
#include "process/AlarmSoundPort.h"
#include "process/BrewJournal.h"
#include "process/BrewScreen.h"
#include "process/BrewerCall.h"
#include "process/MultiBrewQueue.h"
#include "process/ProcessSequencer.h"
#include "process/ProgressDisplay.h"
#include "process/RestNavigation.h"
#include "process/ScheduledStart.h"
#include "process/Supervision.h"
#include "relays/RelayPorts.h"
#include "relays/RelaySubsystem.h"
#include "links/SensorLinks.h"
#include "program/ProgramBrewLoads.h"
#include "program/TemperaturePass.h"
#include "remote/BrewStatusSource.h"
#include "remote/RemoteCommand.h"
#include "remote/RemoteSettingsPage.h"
#include "remote/RemoteSettingsStore.h"

namespace treberon {

struct ProgramPorts {
  NoticeWindowPort& notice;
  CompanionWindowsPort& companions;
  DialogPlacementPort& dialogs;
  SecretStore& secrets;
  FileDialogPort& files;
  RelayPorts& relays;
  AlarmSoundPort& sound;
  PrintPort& printer;
  LinkPorts links;
};

class Program {
 public:
  // Titles of companion windows closed at shutdown, in this order.
  static const std::array<const char*, 9> kCompanionTitles;
  // How often one title is asked again when its window stays open.
  static constexpr int kCloseAttemptsPerTitle = 3;

  Program(Scheduler& scheduler, ProgramPorts ports, std::string programDir);
  ~Program();

  // The startup sequence; runs once before the main window is shown.
  void FormCreate();
  // The close query: true when the program may end (all loads are off then).
  bool FormCloseQuery();
  // The end of the program without the question (also on a signal or the
  // loss of the display): the brew ends, every load is switched off, and
  // from here on nothing can switch one on. Runs once; later calls do
  // nothing.
  void Shutdown();
  bool closing() const { return closing_; }

  // Starts sensor batch file 1..3 (also for the scheduled start).
  void StartSensorBatch(int which);
  // How the desktop enables and disables the main window while a dialog
  // of the engine is open.
  void setMainWindowEnabler(std::function<void(bool)> enable) { mainWindowEnabler_ = std::move(enable); }

  // A file or print dialog opened: it is moved next to the main window 50 ms later.
  void OpenDialog1Show();
  DialogOpenings& dialogOpenings() { return dialogMover_; }

  Scheduler& scheduler() { return scheduler_; }
  SharedState& state() { return state_; }
  Form& form1() { return *form1_; }
  Form& form2() { return *form2_; }
  Form& form3() { return *form3_; }
  Form& form4() { return *form4_; }
  NoticeWindow& notice() { return notice_; }
  TemperatureAcquisition& temperature() { return *temperature_; }
  TemperatureDisplay& temperatureDisplay() { return *temperatureDisplay_; }
  // Timer1's tick: the reading taken, shown and acted on, in one pass.
  void TemperatureTick() { temperaturePass_->TemperatureTick(); }
  RelaySubsystem& relays() { return *relays_; }
  ManualOperation& manual() { return *manual_; }
  RelayRole& relayRole() { return *relayRole_; }
  ViewSwitch& views() { return *views_; }
  Settings& settings() { return *settings_; }
  MashScheduleSubsystem& mashSchedule() { return *mashSchedule_; }
  ControllerTimers& controllerTimers() { return controllerTimers_; }
  AutomaticControl& automaticControl() { return *automaticControl_; }
  ProcessSequencer& sequencer() { return *sequencer_; }
  ProgressDisplay& progress() { return *progress_; }
  RestNavigation& navigation() { return *navigation_; }
  AlarmControl& alarm() { return *alarm_; }
  BrewerCall& brewerCall() { return *brewerCall_; }
  Supervision& supervision() { return *supervision_; }
  Logging& logging() { return *logging_; }
  BrewChart& brewChart() { return *brewChart_; }
  KbhImportTab& kbhImport() { return *kbhImport_; }
  MultiBrewQueue& multiBrew() { return *multiBrew_; }
  ScheduledStart& scheduledStart() { return *scheduledStart_; }
  SensorLinks& links() { return *links_; }
  BrewJournal& journal() { return *journal_; }
  // Remote access: its settings, the brew's status and the commands from afar.
  remote::RemoteSettingsStore& remoteSettings() { return *remoteSettings_; }
  remote::RemoteSettingsPage& remotePage() { return *remotePage_; }
  remote::BrewStatusSource& brewStatus() { return *brewStatus_; }
  remote::RemoteCommands& remoteCommands() { return *remoteCommands_; }
  // The brew journal's file name in the program folder.
  static constexpr const char* kJournalFile = "Setup/Brauvorgang_Journal.txt";
  // The journal of dry runs: a brewer's journal from a crash is never taken up or overwritten by one.
  static constexpr const char* kDryRunJournalFile = "Setup/Brauvorgang_Journal_Simulation.txt";

  Timer& Timer1() { return timer1_; }
  Timer& StartTimer() { return startTimer_; }
  Timer& Timer3() { return timer3_; }
  Timer& TimerDlgMove() { return dialogMover_.TimerDlgMove(); }
  // Asks, once after the startup, whether an interrupted brew goes on.
  Timer& JournalQuestionTimer() { return journalQuestion_; }

 private:
  void StartTimerTimer();
  void switchAllLoadsOff();
  void closeCompanionWindows();
  void wireProcess();
  // Runs once the parts that follow the settings exist.
  void wireSettings();
  void wireStarts();
  void wireJournal();
  void wireRemote();
  void remoteSettingsTick();
  void askToResume();
  // The journal found at the start cannot be taken up: the brewer is told why.
  void tellJournalUnusable(JournalFinding finding);
  // The journal's brew can be taken up, its Multistart queue cannot.
  void tellQueueUnusable();
  // The running chain as the journal keeps it.
  JournaledQueue journaledQueue() const;

  Scheduler& scheduler_;
  ProgramPorts ports_;
  SharedState state_;
  std::unique_ptr<Form> form1_;
  std::unique_ptr<Form> form2_;
  std::unique_ptr<Form> form3_;
  std::unique_ptr<Form> form4_;
  NoticeWindow notice_;
  std::unique_ptr<RelaySubsystem> relays_;
  std::unique_ptr<TemperatureAcquisition> temperature_;
  std::unique_ptr<TemperatureDisplay> temperatureDisplay_;
  std::unique_ptr<TemperaturePass> temperaturePass_;
  std::unique_ptr<ManualOperation> manual_;
  std::unique_ptr<RelayRole> relayRole_;
  std::unique_ptr<ViewSwitch> views_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<MashScheduleSubsystem> mashSchedule_;
  // Made before the controller timers: of the timers due at one moment the
  // temperature tick fires first, so what acts in that moment acts on the
  // reading just taken.
  Timer timer1_;
  ControllerTimers controllerTimers_;
  std::unique_ptr<AutomaticControl> automaticControl_;
  std::unique_ptr<ProgramBrewLoads> brewLoads_;
  std::unique_ptr<BrewScreen> brewScreen_;
  std::unique_ptr<ProcessSequencer> sequencer_;
  std::unique_ptr<ProgressDisplay> progress_;
  std::unique_ptr<RestNavigation> navigation_;
  std::unique_ptr<AlarmControl> alarm_;
  std::unique_ptr<BrewerCall> brewerCall_;
  std::unique_ptr<Supervision> supervision_;
  std::unique_ptr<Logging> logging_;
  std::unique_ptr<BrewChart> brewChart_;
  std::unique_ptr<KbhImportTab> kbhImport_;
  std::unique_ptr<MultiBrewQueue> multiBrew_;
  std::unique_ptr<ScheduledStart> scheduledStart_;
  std::unique_ptr<SensorLinks> links_;
  std::unique_ptr<BrewJournal> journal_;
  std::unique_ptr<remote::RemoteSettingsStore> remoteSettings_;
  std::unique_ptr<remote::RemoteSettingsPage> remotePage_;
  std::unique_ptr<remote::BrewStatusSource> brewStatus_;
  std::unique_ptr<remote::RemoteCommands> remoteCommands_;
  // What a bad Fernzugriff.ini has to tell, once the main window is up.
  std::vector<std::string> remoteSettingsProblems_;
  std::function<void(bool)> mainWindowEnabler_;

  Timer startTimer_;
  Timer timer3_;
  DialogMover dialogMover_;
  Timer journalQuestion_;
  Timer remoteSettingsNotice_;
  bool closing_ = false;
  // The startup has loaded the settings and reset the temperature file.
  bool sensorsStarted_ = false;
};

}  // namespace treberon
