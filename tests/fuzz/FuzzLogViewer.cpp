// A brew log through the viewer: the table, the charts, zoom and scroll.
#include <filesystem>
#include <optional>

#include "FuzzInput.h"
#include "core/NoticeWindow.h"
#include "core/forms/Forms.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakeNoticeWindow.h"
#include "fakes/TempDir.h"
#include "logging/BrewLog.h"
#include "logging/LogViewer.h"

namespace {

using namespace treberon;

// The main window and the log beside the viewer, built once per process;
// the viewer itself is new for every input, so its range starts as a
// fresh program's. What it draws from stays on the form: a load that
// succeeds replaces the whole table, and a redraw sets every chart's points
// and ranges, so no input draws what the one before loaded.
struct Rig {
  Rig() { state.ProgramDir = dir.dir(); }
  Scheduler scheduler;
  fakes::TempDir dir;
  Form form1{forms::form1()};
  SharedState state;
  fakes::FakeNoticeWindow noticePort;
  NoticeWindow notice{noticePort, form1};
  fakes::FakeFileDialog files;
  BrewLog brewLog{form1, state, scheduler, notice};
  // No dialog opens here that could be placed.
  struct Unplaced final : DialogOpenings {
    void dialogShown() override {}
  } openings;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::useMemoryTempFolder();
  static Rig rig;
  rig.dir.write("x.log", fuzz::bytesOf(data, size));
  LogViewer viewer(rig.form1, rig.state, rig.scheduler, rig.brewLog, rig.files, rig.openings);
  if (!viewer.loadIntoTable(rig.dir / "x.log")) return 0;
  viewer.Redraw();
  for (int i = 0; i < 3; ++i) viewer.Button24Click();  // zoom in
  viewer.BitBtn14Click();
  viewer.BitBtn15Click();
  for (int i = 0; i < 4; ++i) viewer.Button19Click();  // zoom out
  return 0;
}
