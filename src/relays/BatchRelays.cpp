#include "relays/BatchRelays.h"

#include <algorithm>
#include <filesystem>

#include "core/ProgramPaths.h"
#include "home/InstallFolderNames.h"

namespace treberon {

BatchRelays::BatchRelays(Scheduler& scheduler, ScriptStarter& starter, NoticeWindow& notice,
                         const RelaySettings& settings, const SharedState& state)
    : starter_(starter),
      notice_(notice),
      settings_(settings),
      state_(state),
      spacing_(scheduler, "BatchSpacing", kSpacingMs),
      report_(scheduler, "BatchReport", 1) {
  spacing_.setOnTimer([this] {
    spacing_.setEnabled(false);
    startWaitingFiles();
  });
  report_.setOnTimer([this] { reportFailures(); });
}

std::string BatchRelays::failureMessage(const std::string& path) {
  return "Es ist ein Fehler beim ausführen von " + path + " aufgetreten";
}

void BatchRelays::RunBatchFiles(const LoadStates& loads) {
  std::deque<std::string> run;
  for (Actuator load : kOrder) run.push_back(settings_.batchFile(load, loads.on(load)));
  if (running_) {
    next_ = std::move(run);
    return;
  }
  running_ = true;
  waiting_ = std::move(run);
  startWaitingFiles();
}

void BatchRelays::startWaitingFiles() {
  for (;;) {
    while (!waiting_.empty()) {
      const std::string path = std::move(waiting_.front());
      waiting_.pop_front();
      if (!path.empty() && starter_.start(located(path))) {
        spacing_.setEnabled(true);
        return;
      }
      fail(path);
    }
    if (!next_) break;
    waiting_ = std::move(*next_);
    next_.reset();
  }
  running_ = false;
}

std::filesystem::path BatchRelays::located(const std::string& path) const {
  // A relative name lies under the program folder, matched without regard to case.
  // One in the install folder lies in the brewer's folder.
  const std::filesystem::path file(home::inBrewerFolder(path, state_.ProgramDir));
  return file.is_absolute() ? file : resolveIgnoringCase(state_.ProgramDir, path);
}

void BatchRelays::fail(const std::string& path) {
  if (std::find(failures_.begin(), failures_.end(), path) == failures_.end()) failures_.push_back(path);
  report_.setEnabled(true);
}

void BatchRelays::reportFailures() {
  report_.setEnabled(false);
  // The window is modal and timers go on firing under it: failures meanwhile
  // join the queue, which the window open already works through. The path
  // shown stays queued until its window is closed.
  if (reporting_) return;
  reporting_ = true;
  while (!failures_.empty()) {
    notice_.information(failureMessage(failures_.front()), kNoticeDx, kNoticeDy);
    failures_.pop_front();
  }
  reporting_ = false;
}

}  // namespace treberon
