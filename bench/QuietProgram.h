#pragma once
// The whole program on a temp folder with ports that do nothing, for
// benchmarks; and brew logs at 5-second samples (a day, a week).
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "program/Program.h"
#include "links/NoLinkHardware.h"
#include "relays/NoRelayHardware.h"

namespace treberon::bench {

struct QuietPorts {
  struct : NoticeWindowPort {
    int show(const NoticeLayout&) override { return 0; }
    void press(int) override {}
  } notice;
  struct : CompanionWindowsPort {
    bool closeWindowTitled(const std::string&) override { return false; }
  } companions;
  struct : DialogPlacementPort {
    void moveOpenDialogs(int, int) override {}
  } dialogs;
  struct : SecretStore {
    std::optional<std::string> read(const std::string&) override { return std::nullopt; }
    bool write(const std::string&, const std::string&) override { return true; }
  } secrets;
  struct : FileDialogPort {
    std::optional<std::string> show(const FileDialogRequest&) override { return std::nullopt; }
  } files;
  struct : AlarmSoundPort {
    void playLoop(const std::string&) override {}
    void stop() override {}
  } sound;
  struct : PrintPort {
    std::optional<PrinterMetrics> choosePrinter(const std::string&) override { return std::nullopt; }
    int textHeight(const PageFont&, const std::string&) override { return 0; }
    void print(const PrintedPage&) override {}
  } printer;
  NoRelayHardware relayHardware;
  NoLinkHardware linkHardware;

  ProgramPorts ports() {
    return {notice, companions, dialogs, secrets, files, relayHardware.ports(), sound, printer, linkHardware.ports()};
  }
};

// A program folder under the temp folder, removed afterwards.
struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "treberon-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    std::filesystem::create_directories(path / "log");
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// 17,281 lines: 24 hours from 05.03.2016 06:00:00, one every 5 seconds,
// with a pulsing heater, a stirrer rhythm and a slowly rising temperature.
std::string dayLog();
// 120,961 lines: the same over seven days.
std::string weekLog();

}  // namespace treberon::bench
