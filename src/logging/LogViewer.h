#pragma once
// The sheet "Log Auswertung": a brew log in StringGrid1, charted as the
// temperatures (Chart1) and the four load strips (Chart2 to Chart5), with
// zoom, scroll, "Log laden" and the refresh of the running brew's log. The
// refresh also reloads the help page on the sheet "Hilfe".
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "config/FileDialogPort.h"
#include "core/DialogOpenings.h"
#include "core/Form.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "logging/BrewLog.h"
#include "logging/DocumentationPage.h"
#include "logging/LogCharts.h"
#include "logging/ViewRange.h"

namespace treberon {

class LogViewer {
 public:
  static constexpr std::uint32_t kUpdateIntervalMs = 30000;
  // The copy of the running brew's log that the viewer reads.
  static constexpr const char* kRunningCopy = "log/temp.log";
  // The files of the log folder that are the program's own, not brews.
  static std::vector<std::string> workingFileNames();

  // `openings` is told as the "Log laden" dialog opens (its placement).
  LogViewer(Form& form1, const SharedState& state, Scheduler& scheduler, const BrewLog& brewLog, FileDialogPort& files,
            DialogOpenings& openings);
  // The refresh of the KBH browser, run while its sheet is shown.
  void setKbhBrowserRefresh(std::function<void()> refresh) { refreshKbhBrowser_ = std::move(refresh); }

  // The refresh: the running brew's log (through its copy log/temp.log) or,
  // when the table holds little, the example log; then the help page.
  void PageControl1Change();
  // Fills all charts from the table for the current range.
  void Redraw();

  void Button19Click();  // "Zoom out"
  void Button24Click();  // "Zoom in"
  void BitBtn14Click();  // scroll right
  void BitBtn15Click();  // scroll left
  void BitBtn12Click();  // "  Log laden  "
  void Button23Click();  // "AutoUpdate Ein" / "AutoUpdate Aus"
  // At the end of a brew: no more cyclic refresh.
  void stopAutoUpdate();

  // Reads a log file into StringGrid1; false, and the table as it was, when
  // it cannot be read.
  bool loadIntoTable(const std::filesystem::path& path);

  ViewRange viewRange() const { return range_; }
  int rowCount() const { return table_.rowCount(); }
  // The on-time sums and the span of the last redraw (its points are the
  // charts' own).
  const LogCharts& charts() const { return charts_; }
  // Date and time of the first and the last shown row.
  ShownSpan shownSpan() const;
  std::array<const Chart*, 5> chartsInOrder() const;
  // The recipe of the shown log, by its file name.
  std::string recipeName() const;
  Timer& LogUpdateTimer() { return updateTimer_; }

 private:
  // Steps that end the refresh at the first failure.
  bool refreshView();
  bool showRunningBrew();
  bool showStoredLog();
  void showRestProgress(bool running);
  void showWholeLog();
  void apply(const ViewStep& step);
  std::filesystem::path programFile(std::string_view relative) const;

  Form& form_;
  const SharedState& state_;
  std::filesystem::path loaded_;
  const BrewLog& brewLog_;
  FileDialogPort& files_;
  DialogOpenings& openings_;
  std::function<void()> refreshKbhBrowser_;

  StringGrid& table_;
  std::array<Chart*, 5> chartControls_;
  Label& restStatus_;
  std::array<Gauge*, SharedState::kRests> restBars_;
  PageControl& pages_;
  CheckBox& logging_;
  Button& update_;
  Button& autoUpdate_;
  Button& zoomOut_;
  Button& zoomIn_;
  BitBtn& scrollLeft_;
  BitBtn& scrollRight_;
  Browser& help_;
  Timer updateTimer_;

  std::vector<LogRow> rows_;
  ViewRange range_;
  LogCharts charts_;
};

}  // namespace treberon
