#include "logging/LogViewer.h"

#include <system_error>

#include "core/FreedHeap.h"
#include "core/ProgramPaths.h"
#include "logging/BrewReport.h"
#include "links/SensorLog.h"
#include "links/TraceFile.h"
#include "logging/LogTable.h"

namespace treberon {
namespace {

constexpr const char* kAutoUpdateOn = "AutoUpdate Ein";  // names the action of the next press
constexpr const char* kAutoUpdateOff = "AutoUpdate Aus";
constexpr double kStripMin = -0.05;
constexpr double kStripMax = 1.05;
// The axes of a view with no row or one row to draw (an empty log, one of
// up to three lines): a minute from its moment (or from midnight) and, with
// no temperature, 0 … 100 °C; nothing of the log shown before stays.
constexpr double kEmptyViewSeconds = 60;
constexpr double kEmptyTempMin = 0;
constexpr double kEmptyTempMax = 100;

}  // namespace

LogViewer::LogViewer(Form& form1, const SharedState& state, Scheduler& scheduler, const BrewLog& brewLog,
                     FileDialogPort& files, DialogOpenings& openings)
    : form_(form1),
      state_(state),
      brewLog_(brewLog),
      files_(files),
      openings_(openings),
      table_(form1.get<StringGrid>("StringGrid1")),
      chartControls_{&form1.get<Chart>("Chart1"), &form1.get<Chart>("Chart2"), &form1.get<Chart>("Chart3"),
                     &form1.get<Chart>("Chart4"), &form1.get<Chart>("Chart5")},
      restStatus_(form1.get<Label>("Label61")),
      pages_(form1.get<PageControl>("PageControl1")),
      logging_(form1.get<CheckBox>("CheckBox32")),
      update_(form1.get<Button>("Button18")),
      autoUpdate_(form1.get<Button>("Button23")),
      zoomOut_(form1.get<Button>("Button19")),
      zoomIn_(form1.get<Button>("Button24")),
      scrollLeft_(form1.get<BitBtn>("BitBtn15")),
      scrollRight_(form1.get<BitBtn>("BitBtn14")),
      help_(form1.get<Browser>("WebBrowser1")),
      updateTimer_(scheduler, "LogUpdateTimer", kUpdateIntervalMs, [this] { PageControl1Change(); }) {
  table_.setRows(splitLogFile(""));  // never fewer than one row
  for (int n = 1; n <= SharedState::kRests; ++n) {
    restBars_[static_cast<std::size_t>(n - 1)] = &form1.get<Gauge>("ProgressBar" + std::to_string(n));
  }
  pages_.onChange = [this] { PageControl1Change(); };
  update_.onClick = [this] { PageControl1Change(); };
  autoUpdate_.onClick = [this] { Button23Click(); };
  zoomOut_.onClick = [this] { Button19Click(); };
  zoomIn_.onClick = [this] { Button24Click(); };
  scrollLeft_.onClick = [this] { BitBtn15Click(); };
  scrollRight_.onClick = [this] { BitBtn14Click(); };
  form1.get<BitBtn>("BitBtn12").onClick = [this] { BitBtn12Click(); };
}

std::filesystem::path LogViewer::programFile(std::string_view relative) const {
  return resolveIgnoringCase(state_.ProgramDir, relative);
}

bool LogViewer::loadIntoTable(const std::filesystem::path& path) {
  if (!loadLogFile(path, table_)) return false;
  loaded_ = path;
  rows_ = readLogRows(table_);
  return true;
}

// The browser refresh does not depend on the log: it runs even when refreshView gave up early.
void LogViewer::PageControl1Change() {
  refreshView();
  if (pages_.activePage() == "TabSheet5" && refreshKbhBrowser_) refreshKbhBrowser_();
}

bool LogViewer::refreshView() {
  zoomOut_.setEnabled(false);
  scrollLeft_.setEnabled(false);
  scrollRight_.setEnabled(false);
  // Only a log that this brew is writing is shown as the running brew's.
  const bool running = state_.processState == ProcessState::Running && logging_.checked() && brewLog_.isOpen();
  if (!(running ? showRunningBrew() : showStoredLog())) return false;
  zoomIn_.setEnabled(table_.rowCount() > kMinZoomRows);
  help_.navigate(programFile("Help/Help.html").string());
  giveFreedHeapBack();
  return true;
}

std::vector<std::string> LogViewer::workingFileNames() {
  const auto name = [](const char* file) { return std::filesystem::path(file).filename().string(); };
  const std::string trace = name(TraceFile::kFile);
  return {name(kRunningCopy), trace, trace + TraceFile::kPreviousSuffix, name(sensorlog::kFile)};
}

bool LogViewer::showRunningBrew() {
  // The viewer reads a copy, never the file being written.
  const auto copy = programFile(kRunningCopy);
  std::error_code error;
  std::filesystem::remove(copy, error);
  if (!std::filesystem::copy_file(brewLog_.BrewLogPath(), copy, error) || !loadIntoTable(copy)) return false;
  // Also a log without lines yet is drawn: the charts then show nothing
  // rather than a log that is not this brew's.
  showWholeLog();
  showRestProgress(true);
  return true;
}

bool LogViewer::showStoredLog() {
  // A table with 10 rows or more is kept, so a log the user loaded survives a page change or a
  // timer tick; only a shorter one gives way to the example log.
  if (table_.rowCount() < 10 && !loadIntoTable(programFile("log/Test-Log.log"))) return false;
  showWholeLog();
  showRestProgress(false);
  return true;
}

// Each bar mirrors the gauge with the same number on the form, both its visibility and its
// position. With no brew running the bars are hidden and keep their last position.
void LogViewer::showRestProgress(bool running) {
  restStatus_.setVisible(running);
  for (int n = 1; n <= SharedState::kRests; ++n) {
    Gauge& bar = *restBars_[static_cast<std::size_t>(n - 1)];
    // A missing gauge, or a control of another type under that name, gives null and hides its bar.
    const auto* gauge = dynamic_cast<const RangeControl*>(form_.find("Gauge" + std::to_string(n)));
    bar.setVisible(running && gauge != nullptr && gauge->visible());
    if (running && gauge != nullptr) bar.setPosition(gauge->position());
  }
}

void LogViewer::showWholeLog() {
  range_ = wholeLog(table_.rowCount());
  Redraw();
}

// Recomputes everything from rows_ and range_, so both must be set before the call. The sums and
// spans left in charts_ then describe exactly the shown range.
void LogViewer::Redraw() {
  charts_ = chartLogRows(rows_, range_.first, range_.end);
  // No row, or one moment only: an axis cannot run from a moment to itself.
  if (!charts_.timeRange || charts_.timeRange->second <= charts_.timeRange->first) {
    double start = !rows_.empty() && rows_.front().moment ? *rows_.front().moment : 0;
    // The first shown row's moment wins over that of the log's first row: a single row at second
    // 100 gets an axis from 100 to 160.
    if (charts_.timeRange) start = charts_.timeRange->first;
    charts_.timeRange = {start, start + kEmptyViewSeconds};
  }
  if (!charts_.tempRange) charts_.tempRange = {kEmptyTempMin, kEmptyTempMax};
  // The points move to the charts; the viewer keeps only the sums and spans.
  Chart& temperatures = *chartControls_[0];
  temperatures.setSeriesPoints("Series1", std::move(charts_.actual));
  temperatures.setSeriesPoints("Series2", std::move(charts_.target));
  temperatures.setBottomRange(charts_.timeRange->first, charts_.timeRange->second);
  temperatures.setLeftRange(charts_.tempRange->first, charts_.tempRange->second);
  for (int load = 0; load < kLoggedLoads; ++load) {
    Chart& strip = *chartControls_[static_cast<std::size_t>(load + 1)];
    // The strip's only use of a name is to find its first series, so each of these charts must
    // have at least one. Chart 0 holds the temperatures, hence the offset of 1 for the loads.
    strip.setSeriesPoints(strip.series().front().name, std::move(charts_.strips[static_cast<std::size_t>(load)]));
    strip.setBottomRange(charts_.timeRange->first, charts_.timeRange->second);
    strip.setLeftRange(kStripMin, kStripMax);
  }
}

// A step without redraw changes nothing, neither the range nor a button.
void LogViewer::apply(const ViewStep& step) {
  if (!step.redraw) return;
  range_ = step.range;
  const auto set = [](Control& button, const std::optional<bool>& enabled) {
    // No value means the step has no say about this button, which stays as it is.
    if (enabled) button.setEnabled(*enabled);
  };
  set(zoomOut_, step.buttons.zoomOut);
  set(zoomIn_, step.buttons.zoomIn);
  set(scrollLeft_, step.buttons.scrollLeft);
  set(scrollRight_, step.buttons.scrollRight);
  Redraw();
}

void LogViewer::Button19Click() { apply(zoomOut(range_, table_.rowCount())); }
void LogViewer::Button24Click() { apply(zoomIn(range_, table_.rowCount())); }
void LogViewer::BitBtn14Click() { apply(scrollRight(range_, table_.rowCount())); }
void LogViewer::BitBtn15Click() { apply(scrollLeft(range_, table_.rowCount())); }

void LogViewer::BitBtn12Click() {
  scrollLeft_.setEnabled(false);
  scrollRight_.setEnabled(false);
  zoomOut_.setCaption("Zoom out");
  zoomIn_.setCaption("Zoom in");
  openings_.dialogShown();
  const FileDialogRequest request{.kind = FileDialogKind::Open,
                                  .folder = programFile("log").string(),
                                  .fileName = "",
                                  .filter = "Log-Datei|*.log|Alle Dateien|*.*",
                                  .defaultExtension = "",
                                  .hiddenNames = workingFileNames()};
  if (const auto chosen = files_.show(request)) loadIntoTable(*chosen);
  showWholeLog();
  // The log shown before, its charts and what the file dialog held are
  // gone by now: a week's log leaves tens of megabytes free.
  giveFreedHeapBack();
}

void LogViewer::Button23Click() {
  // The caption is the state: "AutoUpdate Ein" means the timer is off. The caption and the timer
  // must therefore change together.
  if (autoUpdate_.caption() != kAutoUpdateOn) {
    stopAutoUpdate();
  } else {
    autoUpdate_.setCaption(kAutoUpdateOff);
    updateTimer_.setEnabled(true);
  }
}

void LogViewer::stopAutoUpdate() {
  autoUpdate_.setCaption(kAutoUpdateOn);
  updateTimer_.setEnabled(false);
}

ShownSpan LogViewer::shownSpan() const {
  // The range's end is exclusive, so the last shown row is the one before it.
  const int last = range_.end - 1;
  return {std::string(table_.cell(0, range_.first)), std::string(table_.cell(1, range_.first)),
          std::string(table_.cell(0, last)), std::string(table_.cell(1, last))};
}

std::string LogViewer::recipeName() const {
  // The running brew's log is read through its copy.
  const bool copy = loaded_.filename() == std::filesystem::path(kRunningCopy).filename();
  const std::filesystem::path shown = copy ? std::filesystem::path(brewLog_.BrewLogPath()) : loaded_;
  return recipeNameOfLog(shown.filename().string());
}

std::array<const Chart*, 5> LogViewer::chartsInOrder() const {
  return {chartControls_[0], chartControls_[1], chartControls_[2], chartControls_[3], chartControls_[4]};
}

}  // namespace treberon
