#pragma once
// One dry run of a brew: the real engine in virtual time against the kettle
// model, until the brew has stopped or the time is up.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KettleModel.h"
#include "SimArguments.h"
#include "SimPorts.h"
#include "core/Program.h"
#include "links/NoLinkHardware.h"

namespace treberon::sim {

struct RestSummary {
  int rest = 0;
  double heatingSeconds = 0;   // from becoming current to being reached
  double overshootK = 0;       // highest temperature above the target while it ran
  double heaterOnSeconds = 0;  // while it was current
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

  // Loads the program folder as the program does at startup, and the
  // recipe. The German reason when that cannot be done.
  std::optional<std::string> prepare();
  // Presses Start and runs; one trace line per virtual second when asked.
  RunResult run(std::ostream* trace);

  Program& program() { return *program_; }
  Scheduler& scheduler() { return scheduler_; }
  const KettleModel& kettle() const { return kettle_; }

 private:
  void kettleStep();
  void writeSensorLine();
  void traceLine(std::ostream& out);

  SimArguments args_;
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
  int stepsInSecond_ = 0;
  std::string sensorPathKey_;
  std::string sensorPath_;
  std::vector<RestSummary> rests_;
};

}  // namespace treberon::sim
