#pragma once
// Two schedule fixtures built once per process (a form costs a hundred
// times the parse) and put back before every input to what a fresh one
// holds, so that no input sees what the one before it loaded.
#include "FuzzInput.h"
#include "config/ScheduleFixture.h"

namespace treberon::fuzz {

class ScheduleRig {
 public:
  // The first loads the input, the second what the first saved.
  static ScheduleRig& get() {
    useMemoryTempFolder();
    static ScheduleRig rig;
    return rig;
  }

  testing::ScheduleFixture& first() { return reset(first_); }
  testing::ScheduleFixture& second() { return reset(second_); }

 private:
  ScheduleRig() {
    pristineValues_ = first_.subsystem->startSettings.values();
    require(first_.subsystem->startSettings.SaveStartSettings(pristine_), "a fresh form saves its start settings");
  }

  // Every value a recipe or the start settings hold goes back through a
  // load of the fresh form's start settings, checked value by value, so a
  // load that leaves a value alone cannot keep the one before's.
  testing::ScheduleFixture& reset(testing::ScheduleFixture& fx) {
    fx.state = SharedState{};
    fx.state.ProgramDir = fx.dir.dir();
    require(!fx.subsystem->startSettings.LoadStartSettings(pristine_), "the fresh form's start settings load");
    require(fx.subsystem->startSettings.values() == pristineValues_, "the reset gives back the fresh form's values");
    fx.noticePort.clear();
    fx.openings.shown = 0;
    return fx;
  }

  testing::ScheduleFixture first_;
  testing::ScheduleFixture second_;
  std::filesystem::path pristine_ = first_.dir / "Setup/fresh.txt";
  std::vector<std::string> pristineValues_;
};

}  // namespace treberon::fuzz
