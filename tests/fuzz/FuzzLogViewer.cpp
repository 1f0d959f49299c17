// A brew log through the viewer: the table, the charts, zoom and scroll.
#include <filesystem>

#include "FuzzInput.h"
#include "fakes/ProgramFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  fakes::ProgramFixture fx;
  std::filesystem::create_directories(fx.dir / "log");
  fx.dir.write("log/x.log", fuzz::bytesOf(data, size));
  LogViewer& viewer = fx.program->logging().viewer();
  if (!viewer.loadIntoTable(fx.dir / "log/x.log")) return 0;
  viewer.Redraw();
  for (int i = 0; i < 3; ++i) viewer.Button24Click();  // zoom in
  viewer.BitBtn14Click();
  viewer.BitBtn15Click();
  for (int i = 0; i < 4; ++i) viewer.Button19Click();  // zoom out
  return 0;
}
