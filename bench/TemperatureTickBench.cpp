// The cost of one temperature tick on a full (100-line) temperature file.
// The tick includes the save of the settings, which writes nothing while
// they stay the same. Goal: well under 1 ms per tick.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Program.h"
#include "links/NoLinkHardware.h"
#include "relays/NoRelayHardware.h"

namespace {

using namespace treberon;

struct SilentNotice : NoticeWindowPort {
  int show(const NoticeLayout&) override { return 0; }
};
struct NoCompanions : CompanionWindowsPort {
  bool closeWindowTitled(const std::string&) override { return false; }
};
struct NoDialogs : DialogPlacementPort {
  void moveOpenDialogs(int, int) override {}
};
struct NoSecrets : SecretStore {
  std::optional<std::string> read(const std::string&) override { return std::nullopt; }
  bool write(const std::string&, const std::string&) override { return true; }
};
struct NoSound : AlarmSoundPort {
  void playLoop(const std::string&) override {}
  void stop() override {}
};
struct NoFiles : FileDialogPort {
  std::optional<std::string> show(const FileDialogRequest&) override { return std::nullopt; }
};
struct NoPrinter : PrintPort {
  std::optional<PrinterMetrics> choosePrinter() override { return std::nullopt; }
  int textHeight(const PageFont&, const std::string&) override { return 0; }
  void print(const PrintedPage&) override {}
};

std::string hundredLines() {
  std::string s;
  for (int i = 0; i < 100; ++i) {
    s += "20.12.26 10:" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50) + ";0;" +
         std::to_string(60 + i % 7) + ".5\r\n";
  }
  return s;
}

void BM_TemperatureTick100Lines(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "treberon-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temp folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  std::filesystem::create_directories(dir / "Temperatur");
  std::filesystem::create_directories(dir / "Setup");
  std::ofstream(dir / "Temperatur/log.txt", std::ios::binary) << hundredLines();

  Scheduler scheduler;
  SilentNotice notice;
  NoCompanions companions;
  NoDialogs dialogs;
  NoSecrets secrets;
  NoFiles files;
  NoRelayHardware relayHardware;
  NoSound sound;
  NoPrinter printer;
  NoLinkHardware linkHardware;
  Program program(scheduler,
                  {notice, companions, dialogs, secrets, files, relayHardware.ports(), sound, printer,
                   linkHardware.ports()},
                  dir.string());
  for (auto _ : state) {
    program.temperature().TemperatureTick();
    benchmark::DoNotOptimize(program.state().ActualTemp);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TemperatureTick100Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
