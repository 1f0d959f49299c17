#include "program/Program.h"

#include <algorithm>

#include "core/FileIo.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "core/forms/Forms.h"
#include "home/InstallFolderNames.h"

namespace treberon {

// The size is also fixed in the header, so a further title needs both places changed. With fewer
// strings than the size, the rest would be null pointers handed to closeWindowTitled.
const std::array<const char*, 9> Program::kCompanionTitles = {
    "Administrator:  Digitemp_variabel",
    "Digitemp_variabel",
    "Administrator:  Externe_Sensorsoftware",
    "Externe_Sensorsoftware",
    "Administrator:  Digitemp",
    "Digitemp",
    "Auto-Starter",
    "Treberon Arduino LAN Server",
    "Treberon Arduino USB Server",
};

Program::Program(Scheduler& scheduler, ProgramPorts ports, std::string programDir)
    : scheduler_(scheduler),
      ports_(ports),
      form1_(std::make_unique<Form>(forms::form1())),
      form2_(std::make_unique<Form>(forms::form2())),
      form3_(std::make_unique<Form>(forms::form3())),
      form4_(std::make_unique<Form>(forms::form4())),
      notice_(ports.notice, *form1_),
      relays_(std::make_unique<RelaySubsystem>(scheduler, *form1_, state_, notice_, ports.relays)),
      timer1_(scheduler, "Timer1", 1000),
      controllerTimers_(scheduler),
      startTimer_(scheduler, "StartTimer", 500),
      timer3_(scheduler, "Timer3", 10000),
      dialogMover_(scheduler, ports.dialogs, *form1_),
      journalQuestion_(scheduler, "JournalQuestion", 1000),
      remoteSettingsNotice_(scheduler, "RemoteSettingsNotice", 1000) {
  state_.ProgramDir = std::move(programDir);
  if (state_.ProgramDir.empty() || state_.ProgramDir.back() != '/') state_.ProgramDir.push_back('/');
  // Defaults that name the install folder name the brewer's folder.
  for (const auto& control : form1_->controls()) {
    auto* field = dynamic_cast<Edit*>(control.get());
    if (field == nullptr) continue;
    if (std::string mapped = home::inBrewerFolder(field->text(), state_.ProgramDir); mapped != field->text()) {
      field->setText(mapped);
    }
  }
  form1_->setApplicationTitle("Treberon");
  temperature_ = std::make_unique<TemperatureAcquisition>(scheduler_, *form1_, state_, notice_);
  temperatureDisplay_ = std::make_unique<TemperatureDisplay>(*form1_, state_);
  settings_ = std::make_unique<Settings>(*form1_, state_, notice_, ports.secrets, relays_->settings(), *relays_);
  mashSchedule_ = std::make_unique<MashScheduleSubsystem>(*form1_, state_, notice_, ports.files, dialogMover_);
  logging_ = std::make_unique<Logging>(*form1_, state_, scheduler, notice_, ports.files, ports.printer, dialogMover_);
  kbhImport_ = std::make_unique<KbhImportTab>(
      *form1_, state_, notice_, ports.files,
      KbhImportTab::Parts{mashSchedule_->recipe, mashSchedule_->commands, mashSchedule_->views});
  brewChart_ = std::make_unique<BrewChart>(scheduler_, *form1_, state_);
  logging_->viewer().setKbhBrowserRefresh([this] { kbhImport_->showTab(); });
  automaticControl_ = std::make_unique<AutomaticControl>(*form1_, state_, settings_->workingCopies(), notice_,
                                                         *temperature_, controllerTimers_, *relays_);
  temperaturePass_ =
      std::make_unique<TemperaturePass>(*temperature_, *temperatureDisplay_, *automaticControl_, *settings_, *relays_);
  manual_ = std::make_unique<ManualOperation>(*form1_, state_, controllerTimers_, *automaticControl_, *relays_);
  relayRole_ = std::make_unique<RelayRole>(*form1_, state_, *manual_, *relays_, automaticControl_->cooling);
  views_ = std::make_unique<ViewSwitch>(*form1_, state_, *manual_, mashSchedule_->views);
  wireProcess();
  links_ = std::make_unique<SensorLinks>(
      scheduler_, *form1_, *form4_, state_, notice_, ports.links,
      [this](bool enabled) {
        if (mainWindowEnabler_) mainWindowEnabler_(enabled);
      });
  wireSettings();
  temperature_->setSensorRestart({.startSensorBatch = [this](int which) { StartSensorBatch(which); },
                                  .enableDigitemp = [this] { links_->batches.DigitempTimer().setEnabled(true); }});
  timer1_.setOnTimer([this] {
    TemperatureTick();
    remoteSettingsTick();
  });
  startTimer_.setOnTimer([this] { StartTimerTimer(); });
  journalQuestion_.setOnTimer([this] { askToResume(); });
  wireRemote();
}

void Program::remoteSettingsTick() {
  // Fernzugriff.ini edited by hand takes effect as well, within a second.
  auto problems = remoteSettings_->reloadIfChanged();
  if (!problems) return;
  remotePage_->show();
  if (problems->empty()) return;
  remoteSettingsProblems_ = std::move(*problems);
  remoteSettingsNotice_.setEnabled(true);
}

void Program::wireRemote() {
  remoteSettings_ = std::make_unique<remote::RemoteSettingsStore>(state_.ProgramDir, ports_.secrets);
  remotePage_ = std::make_unique<remote::RemoteSettingsPage>(*form1_, *remoteSettings_);
  brewStatus_ = std::make_unique<remote::BrewStatusSource>(
      remote::BrewStatusInputs{scheduler_, state_, *temperature_, *sequencer_, *progress_, notice_});
  remoteCommands_ = std::make_unique<remote::RemoteCommands>(*form1_, state_, notice_);
  remoteSettingsNotice_.setOnTimer([this] {
    remoteSettingsNotice_.setEnabled(false);
    const auto problems = std::move(remoteSettingsProblems_);
    remoteSettingsProblems_.clear();
    std::string message;
    for (const auto& p : problems) message += (message.empty() ? "" : "\r") + p;
    if (!message.empty()) notice_.information(message, kNoticeDx, kNoticeDy);
  });
}

// Members are destroyed in reverse order of declaration, so the five timers at the end of the
// class go before the subsystems their handlers call.
Program::~Program() = default;

void Program::FormCreate() {
  Form& f = *form1_;
  state_.RestReached.fill(false);
  state_.ZeroRestPending.fill(false);
  state_.ExtraFunctionRequest.fill(false);
  state_.HeaterOverride = 0;
  state_.ArduinoTempText = "21.0";
  state_.ArduinoTempText2 = "21.0";
  state_.RecipeName = "noname";
  state_.Relais4Role = kCoolingRoleText;
  state_.CurrentRest = 0;
  f.setPosition(20, 20);
  temperature_->resetCorrection();
  f.get<PageControl>("PageControl1").setActivePage("TabSheet1");
  f.get<PageControl>("PageControl2").setActivePage("TabSheet6");
  f.get<PageControl>("PageControl3").setActivePage("TabSheet11");
  mashSchedule_->views.Button30Click();
  state_.BrewerCallPending = false;
  state_.processState = ProcessState::Stopped;
  // What the settings have to tell the brewer waits until the loads are off
  // and the main window is up.
  settings_->holdNotices(true);
  settings_->LoadSettings();
  // Remote access has a settings file of its own; what is wrong in it is
  // told once the main window is up.
  remoteSettingsProblems_ = remoteSettings_->load();
  remotePage_->show();
  remoteSettingsNotice_.setEnabled(!remoteSettingsProblems_.empty());
  // The DS18B20 of Externe_Sensorsoftware.bat has a settings file of its own.
  links_->w1.load();
  links_->w1.search();
  // Saves cut short by a kill leave their temporary files; they would show
  // in the recipe dialog under "Alle Dateien".
  for (const char* folder : {"Setup", "Rezepte"}) {
    fileio::removeStaleTemporaries(resolveIgnoringCase(state_.ProgramDir, folder));
  }

  temperature_->resetTemperatureFile();
  timer1_.setEnabled(true);
  switchAllLoadsOff();
  // Only now: a measurement that cannot start says so in a window.
  sensorsStarted_ = true;
  links_->settingsLoading(false);
  state_.StartedSensorBatch = 0;
  TemperatureTick();
  automaticControl_->gradient.InitGradient();
  startTimer_.setEnabled(true);
  for (const char* control : {"ComboBox28", "ComboBox30", "ComboBox32", "ComboBox33"}) {
    form1_->get<Control>(control).runChange();
  }
  f.setCaption(forms::kMainCaption);
  mashSchedule_->commands.loadStartSettingsAtStartup();
  logging_->viewer().PageControl1Change();
  settings_->holdNotices(false);
  // The question waits until the loads are off, the window is up and the
  // sensor programs have been started.
  journalQuestion_.setEnabled(true);
}

void Program::wireProcess() {
  alarm_ = std::make_unique<AlarmControl>(scheduler_, *form1_, state_, ports_.sound, controllerTimers_, *relays_);
  brewLoads_ = std::make_unique<ProgramBrewLoads>(*automaticControl_, *alarm_, *manual_);
  brewScreen_ = std::make_unique<BrewScreen>(*form1_);
  sequencer_ = std::make_unique<ProcessSequencer>(scheduler_, *brewScreen_, state_, notice_, controllerTimers_,
                                                  *brewLoads_, *temperature_,
                                                  [this] { return settings_->workingCopies().DefaultRestStartMode; });
  progress_ = std::make_unique<ProgressDisplay>(scheduler_, *form1_, state_, *sequencer_, settings_->workingCopies());
  navigation_ = std::make_unique<RestNavigation>(scheduler_, *form1_, state_, *sequencer_, *progress_);
  brewerCall_ = std::make_unique<BrewerCall>(scheduler_, *form1_, state_, notice_, *alarm_, controllerTimers_);
  supervision_ = std::make_unique<Supervision>(scheduler_, *form1_, state_, notice_, *sequencer_, *alarm_,
                                               *temperature_, brewerCall_->MessageTimer());
  ProcessSequencer::Links links;
  links.updateRelays = [this] { relays_->UpdateRelays(); };
  links.selectPulseStage = [this] { automaticControl_->pulseStage.SelectPulseStage(); };
  links.progressUpdate = [this] { progress_->ProgressUpdate(); };
  links.progressTimer = [this](bool on) { progress_->GesUpdateTimer().setEnabled(on); };
  links.restSettingsView = [this] { mashSchedule_->views.Button30Click(); };
  links.automaticView = [this] { views_->BitBtn11Click(); };
  links.disarmScheduledStart = [this] { scheduledStart_->disarm(); };
  links.heaterSupervision = [this] { supervision_->HeaterSupervision(); };
  links.openBrewLog = [this] { logging_->openBrewLog(); };
  links.continueBrewLog = [this](const std::string& fileName) { logging_->continueBrewLog(fileName); };
  links.endBrewLog = [this] { logging_->endBrewLog(); };
  links.closeBrewLog = [this] { logging_->closeBrewLog(); };
  links.loadQueuedRecipe = [this](const std::string& path) { return mashSchedule_->commands.loadRecipe(path); };
  links.logViewRefresh = [this] { logging_->viewer().PageControl1Change(); };
  links.recordJournal = [this](bool force) { journal_->record(force); };
  links.clearJournal = [this] { journal_->clear(); };
  sequencer_->setLinks(std::move(links));
  wireStarts();
  wireJournal();
  brewerCall_->setLinks({.stirrerOn = [this] { automaticControl_->stirrer.TimerREinTimer(); },
                         .stirrerOff = [this] { automaticControl_->stirrer.TimerRAusTimer(); },
                         .holdSupervision = [this] { supervision_->holdWatchdog(); },
                         .restartSupervision = [this] { supervision_->restartWatchdog(); }});
}

void Program::wireSettings() {
  // What a load of the settings or of the start settings changes elsewhere.
  settings_->setLinks({.setAllRestStartModes =
                           [this](const std::string& mode) {
                             mashSchedule_->schedule.setAllRestStartModes(mode);
                             progress_->resetView();
                           },
                       // DIGITEMP measures with the port and sensor that the settings name;
                       // at the startup once the temperature file is reset and the loads are off.
                       .loading =
                           [this](bool loading) {
                             if (loading || sensorsStarted_) links_->settingsLoading(loading);
                           }});
  // The start settings restore the caption of Button31; the display follows it.
  mashSchedule_->startSettings.setProgressViewFollower(
      [this] { progress_->setView(form1_->get<Button>("Button31").caption()); });
  mashSchedule_->startSettings.setAlarmModeFollower([this] { alarm_->setMode(std::string(alarm_->mode())); });
}

void Program::wireStarts() {
  multiBrew_ = std::make_unique<MultiBrewQueue>(*form1_, *form3_, state_);
  multiBrew_->setLinks({.chooseRecipe = [this] { return mashSchedule_->commands.chooseRecipeToOpen(); }});
  sequencer_->setQueue(*multiBrew_);
  scheduledStart_ = std::make_unique<ScheduledStart>(scheduler_, *form1_, *form2_, state_, notice_, timer3_);
  scheduledStart_->setLinks({.startSensorBatch = [this](int which) { StartSensorBatch(which); },
                             .stopBrew = [this] { sequencer_->StopBrew(); },
                             .startBrew = [this] { sequencer_->StartBrew(); }});
}

void Program::wireJournal() {
  // The folder is the one of this run; a SetupFile does not move it.
  journal_ = std::make_unique<BrewJournal>(
      scheduler_, resolveIgnoringCase(state_.ProgramDir, kJournalFile), [this] { return sequencer_->position(); },
      [this](const BrewPosition& p) {
        BrewJournalEntry e;
        e.recipeName = state_.RecipeName;
        e.timeUnit = form1_->get<ComboBox>("ComboBox30").text();
        e.recipeLines = mashSchedule_->recipe.values();
        e.rest = p.rest;
        e.elapsedMs = p.elapsedMs;
        e.reached = p.reached;
        e.paused = p.paused;
        e.logFile = std::filesystem::path(logging_->brewLog().BrewLogPath()).filename().string();
        if (multiBrew_->running()) e.queue = journaledQueue();
        return e;
      });
  journal_->setWriteFailed([this] {
    notice_.information(
        "Das Journal Setup/Brauvorgang_Journal.txt kann nicht geschrieben werden: Bricht das Programm ab, kann "
        "dieser Brauvorgang beim nächsten Start nicht fortgesetzt werden.",
        kNoticeDx, kNoticeDy);
  });
}

JournaledQueue Program::journaledQueue() const {
  static_assert(JournaledQueue::kSlots == MultiBrewQueue::kSlots);
  JournaledQueue q;
  // A stop by hand marks the counter past the chain's end; the brew it
  // stops clears the journal.
  q.counter = std::clamp(multiBrew_->counter(), 1, MultiBrewQueue::kSlots);
  for (int n = 1; n <= MultiBrewQueue::kSlots; ++n) q.paths[static_cast<std::size_t>(n - 1)] = multiBrew_->slot(n);
  return q;
}

void Program::askToResume() {
  journalQuestion_.setEnabled(false);
  if (closing_ || state_.processState != ProcessState::Stopped) return;
  const JournalReading found = journal_->read();
  if (found.finding != JournalFinding::Entry) {
    tellJournalUnusable(found.finding);
    return;
  }
  const auto& entry = found.entry;
  if (entry->queueDamaged) {
    tellQueueUnusable();
    if (closing_) return;
  }
  const int answer = notice_.choice(resumeQuestion(*entry), {"Fortsetzen", "Neu"}, kNoticeDx, kNoticeDy);
  // A signal under the question ends the program; the journal stays for the next start.
  if (closing_) return;
  // "Neu" discards it; a window closed without an answer leaves it for the next start.
  if (answer == 1) journal_->clear();
  if (answer != 0) return;
  if (const auto failure = mashSchedule_->recipe.apply(RecipeReader(entry->recipeLines))) {
    notice_.information("Die Rasten des unterbrochenen Brauvorgangs konnten nicht geladen werden.", kNoticeDx, kNoticeDy);
    return;
  }
  state_.RecipeName = entry->recipeName;
  form1_->setCaption(std::string(forms::kMainCaption) + " - " + entry->recipeName);
  // The rest times are in the unit they ran in (it fires no change of its own from code).
  form1_->get<ComboBox>("ComboBox30").setText(entry->timeUnit);
  form1_->get<Control>("ComboBox30").runChange();
  mashSchedule_->views.Button30Click();
  // "Fortsetzen" takes up the rest of the chain with the brew.
  if (entry->queue) multiBrew_->restore(entry->queue->counter, entry->queue->paths);
  sequencer_->resumeAt(entry->rest, entry->elapsedMs, entry->paused, entry->logFile);
}

void Program::tellJournalUnusable(JournalFinding finding) {
  constexpr const char* kFound =
      "Ein unterbrochener Brauvorgang wurde gefunden, kann aber nicht fortgesetzt werden: Die Datei "
      "Setup/Brauvorgang_Journal.txt ";
  switch (finding) {
    case JournalFinding::None:
    case JournalFinding::Entry: return;
    case JournalFinding::Unreadable:
      // Kept aside, not deleted: what it holds may still help the brewer.
      notice_.information(std::string(kFound) +
                              (journal_->setAside() ? "ist unlesbar und wurde als Setup/Brauvorgang_Journal_defekt.txt "
                                                      "aufbewahrt."
                                                    : "ist unlesbar und konnte nicht umbenannt werden."),
                          kNoticeDx, kNoticeDy);
      return;
    case JournalFinding::NotAFile:
      notice_.information(std::string(kFound) + "ist keine Datei und bleibt, wie sie ist.", kNoticeDx, kNoticeDy);
      return;
  }
}

void Program::tellQueueUnusable() {
  notice_.information(
      std::string("Ein unterbrochener Brauvorgang wurde gefunden, aber die Liste seines Multistarts in der Datei "
                  "Setup/Brauvorgang_Journal.txt ist unlesbar") +
          (journal_->keepCopyAside() ? " und wurde als Setup/Brauvorgang_Journal_defekt.txt aufbewahrt" : "") +
          ". Der Brauvorgang selbst kann fortgesetzt werden, die übrigen Rezepte des Multistarts nicht.",
      kNoticeDx, kNoticeDy);
}

// All four states are set before the single UpdateRelays, so no write goes out with some loads off
// and others still on.
void Program::switchAllLoadsOff() {
  state_.HeaterState = 0;
  state_.StirrerState = 0;
  state_.AlarmState = 0;
  state_.PumpState = 0;
  relays_->UpdateRelays();
}

bool Program::FormCloseQuery() {
  const auto answer = notice_.placed("Programm wirklich beenden?", NoticeKind::Warning, NoticeButtons::OkCancel, kNoticeDx, kNoticeDy);
  if (answer != NoticeResult::Ok) return false;
  // The brewer chose to end: a brew still running is not taken up later.
  Shutdown();
  journal_->clear();
  return true;
}

void Program::Shutdown() {
  if (closing_) return;
  // Set before the work starts, so a second call arriving meanwhile returns at once. askToResume
  // also reads it after its window closes, to keep from starting a brew during the shutdown.
  closing_ = true;
  // The brew and every timer that could switch a load end first; then the
  // relays latch: their write now is all off, and so is every later one.
  timer3_.setEnabled(false);
  sequencer_->endForShutdown();
  relays_->shutDown();
  closeCompanionWindows();
  // Closed only after shutDown has written the off state, which may still need the device.
  relays_->closeIoWarrior();
}

void Program::StartSensorBatch(int which) { links_->batches.StartedSensorBatch(which); }

void Program::closeCompanionWindows() {
  // The sensor programs we started end with us.
  ports_.links.processes.endStarted();
  // A window that ignores the request is asked a few times, then left.
  for (const char* title : kCompanionTitles) {
    for (int attempt = 0; attempt < kCloseAttemptsPerTitle; ++attempt) {
      // False is taken as nothing left to close and moves on to the next title. With 9 titles and
      // 3 attempts there are at most 27 requests, so a stubborn window cannot hold up the end of
      // the program.
      if (!ports_.companions.closeWindowTitled(title)) break;
    }
  }
}


void Program::OpenDialog1Show() { dialogMover_.dialogShown(); }

void Program::StartTimerTimer() {
  // Fires once, 500 ms after startup.
  startTimer_.setEnabled(false);
  links_->batches.autostart();
}


}  // namespace treberon
