#pragma once
// The desktop of a dry run: no hardware, no dialogs a person must answer.
// Every message window is printed and answered "OK" after a while of
// virtual time; the recipe dialog picks the recipe given on the command line.
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "config/FileDialogPort.h"
#include "config/SecretStore.h"
#include "core/NoticeWindow.h"
#include "core/Ports.h"
#include "core/Scheduler.h"
#include "logging/PrintPort.h"
#include "process/AlarmSoundPort.h"
#include "relays/NoRelayHardware.h"

namespace treberon::sim {

class PrintingNoticeWindow : public NoticeWindowPort {
 public:
  PrintingNoticeWindow(Scheduler& scheduler, std::ostream& out, double answerAfterSeconds)
      : scheduler_(scheduler), out_(out), answerAfterMs_(static_cast<std::int64_t>(answerAfterSeconds * 1000)) {}
  int show(const NoticeLayout& layout) override;
  // The dry run answers every window itself; no other hand presses a button.
  void press(int) override {}
  const std::string& lastMessage() const { return lastMessage_; }

 private:
  Scheduler& scheduler_;
  std::ostream& out_;
  std::int64_t answerAfterMs_;
  std::string lastMessage_;
};

class RecipeDialog : public FileDialogPort {
 public:
  explicit RecipeDialog(std::string recipe) : recipe_(std::move(recipe)) {}
  std::optional<std::string> show(const FileDialogRequest& request) override;

 private:
  std::string recipe_;
};

// Secrets in memory only: a dry run never touches the brewer's store.
class MemorySecrets : public SecretStore {
 public:
  std::optional<std::string> read(const std::string& key) override;
  bool write(const std::string& key, const std::string& secret) override;

 private:
  std::map<std::string, std::string> secrets_;
};

struct Silence : AlarmSoundPort {
  void playLoop(const std::string&) override {}
  void stop() override {}
};

struct NoCompanions : CompanionWindowsPort {
  bool closeWindowTitled(const std::string&) override { return false; }
};

struct NoDialogsToMove : DialogPlacementPort {
  void moveOpenDialogs(int, int) override {}
};

struct NoPrinter : PrintPort {
  std::optional<PrinterMetrics> choosePrinter(const std::string&) override { return std::nullopt; }
  int textHeight(const PageFont&, const std::string&) override { return 0; }
  void print(const PrintedPage&) override {}
};

}  // namespace treberon::sim
