#pragma once
// The mash schedule with everything that works on it: the field handlers,
// the two views, the row tools, recipe files, start settings and the
// brewer's recipe commands. The program owns one.
#include <functional>

#include "config/FileDialogPort.h"
#include "config/MashSchedule.h"
#include "config/PulseStageChecks.h"
#include "config/RecipeCommands.h"
#include "config/RecipeFile.h"
#include "config/RestEditing.h"
#include "config/RestViewSwitch.h"
#include "config/StartSettings.h"

namespace treberon {

struct MashScheduleSubsystem {
  // `openings` is told as a recipe dialog opens.
  MashScheduleSubsystem(Form& form1, SharedState& state, NoticeWindow& notice, FileDialogPort& dialogs,
                        DialogOpenings& openings)
      : schedule(form1, notice),
        views(form1, schedule),
        editing(form1, state, schedule, notice),
        recipe(schedule),
        startSettings(form1, state, recipe),
        commands(form1, state, notice, {recipe, startSettings, views}, dialogs, openings),
        pulseStages(form1, notice) {}

  MashSchedule schedule;
  RestViewSwitch views;
  RestEditing editing;
  RecipeFile recipe;
  StartSettings startSettings;
  RecipeCommands commands;
  // The heater's pulse stage limits share the rows' range checks.
  PulseStageChecks pulseStages;
};

}  // namespace treberon
