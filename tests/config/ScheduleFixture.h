#pragma once
// The main window's model with the mash schedule and its recipe commands,
// on a temp program folder, with scripted message and file dialogs.
#include <filesystem>
#include <string>
#include <vector>

#include "config/MashScheduleSubsystem.h"
#include "core/forms/Forms.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakeNoticeWindow.h"
#include "fakes/TempDir.h"

namespace treberon::testing {

struct ScheduleFixture {
  // Counts the recipe dialogs that were opened.
  struct CountedOpenings final : DialogOpenings {
    void dialogShown() override { ++shown; }
    int shown = 0;
  };

  ScheduleFixture() : form1(forms::form1()), notice(noticePort, form1) {
    state.ProgramDir = dir.dir();
    std::filesystem::create_directories(dir / "Rezepte");
    std::filesystem::create_directories(dir / "Setup");
    subsystem = std::make_unique<MashScheduleSubsystem>(form1, state, notice, files, openings);
  }

  MashSchedule& schedule() { return subsystem->schedule; }
  RestRow& row(int n) { return subsystem->schedule.row(n); }

  // The messages shown so far, in order.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& layout : noticePort.shown()) texts.push_back(layout.message);
    return texts;
  }

  fakes::TempDir dir;
  Form form1;
  SharedState state;
  fakes::FakeNoticeWindow noticePort;
  NoticeWindow notice;
  fakes::FakeFileDialog files;
  CountedOpenings openings;
  std::unique_ptr<MashScheduleSubsystem> subsystem;
};

}  // namespace treberon::testing
