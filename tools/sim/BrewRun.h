#pragma once
// One dry run of a brew: the real engine in virtual time against the kettle
// model, until the brew has stopped or the time is up.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AppendingFile.h"
#include "KettleModel.h"
#include "OutFolder.h"
#include "SimArguments.h"
#include "SimPorts.h"
#include "program/Program.h"
#include "links/NoLinkHardware.h"

namespace treberon::sim {

struct RestSummary {
  int rest = 0;
  double heatingSeconds = 0;       // from becoming current to being reached
  double sensorOvershootK = 0;     // highest reading (ActualTemp, as traced) above the target while it ran
  double mashOvershootK = 0;       // the same for the model's mash, which the sensor follows with its lag
  double heaterOnSeconds = 0;      // while it was current
  double sensorUndershootK = 0;    // lowest reading below the target while it ran
  double targetC = 0;              // the target while it was current
  bool reached = false;
};

struct RunResult {
  bool started = false;
  bool stopped = false;
  double virtualSeconds = 0;
  std::vector<RestSummary> rests;
};

class BrewRun {
 public:
  BrewRun(const SimArguments& args, std::ostream& notices);
  ~BrewRun();

  // Makes the out folder from the brewer's program folder (which is only
  // read), loads it as the program does at startup, loads the recipe, and
  // waits for the program's first temperature reading. The German reason
  // when that cannot be done; an out folder made for the run is removed
  // again then.
  std::optional<std::string> prepare();
  // Fills and confirms "Multistart" when asked, then presses Start (or
  // confirms "Timer-Steuerung") and runs until the brew or the queue has
  // stopped and nothing is armed; one trace line per virtual second when
  // asked, also while a message window is open.
  RunResult run(std::ostream* trace);

  Program& program() { return *program_; }
  Scheduler& scheduler() { return scheduler_; }
  const KettleModel& kettle() const { return kettle_; }
  // The folder the run works in: its temperature file, logs and journal.
  const std::filesystem::path& outDir() const { return out_.path(); }
  // For a run that ends before it began: the out folder goes if it made it.
  void discardOutFolderIfMade() { out_.discardIfMade(); }

 private:
  void kettleStep();
  void writeSensorLine();
  void traceLine(std::ostream& out);
  // Every virtual second: the clicks due, then the trace line.
  void everySecond();
  std::optional<std::string> start();
  void press(const std::string& control);
  void fillQueue();
  void confirmTimerStart(std::int64_t second);
  bool finished() const;

  std::ostream& notices_;
  SimArguments args_;
  OutFolder out_;
  Scheduler scheduler_;
  PrintingNoticeWindow notice_;
  RecipeDialog recipe_;
  MemorySecrets secrets_;
  Silence sound_;
  NoCompanions companions_;
  NoDialogsToMove dialogs_;
  NoPrinter printer_;
  NoLinkHardware links_;
  NoRelayHardware relays_;
  KettleModel kettle_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<Timer> kettleTimer_;
  std::unique_ptr<Timer> secondTimer_;
  std::ostream* trace_ = nullptr;
  bool started_ = false;
  int stepsInSecond_ = 0;
  // The sensor's file as last resolved, and what it was resolved from.
  bool sensorPathKnown_ = false;
  std::string sensorDir_;
  std::string sensorFileName_;
  std::string sensorPath_;
  AppendingFile sensorFile_;
  // The line being written (its buffer kept), and the sensor's last line
  // without its line break.
  std::string sensorLine_;
  std::string lastSensorLine_;
  std::vector<RestSummary> rests_;
};

}  // namespace treberon::sim
