#pragma once
// "Regelung an Kessel anpassen": the kettle fitted to a brew log, the heater
// settings searched for it on a worker thread with a progress bar and a
// cancel button, the recommendation beside today's settings with a chart of
// both predicted brews; taken into the settings page, or left. A running
// brew is never touched: while one runs, nothing is taken.
#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "KettleFit.h"
#include "SettingsSearch.h"

class QCustomPlot;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace treberon {
class Program;
}

namespace treberon::gui {

class TuneDialog : public QDialog {
 public:
  TuneDialog(Program& program, QWidget* parent = nullptr);
  ~TuneDialog() override;

  // For the tests: the widgets a brewer uses, and whether a search runs.
  QLineEdit* logField() const { return log_; }
  QDoubleSpinBox* litresField() const { return litres_; }
  QPushButton* startButton() const { return start_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* takeButton() const { return take_; }
  QProgressBar* progress() const { return progress_; }
  QPlainTextEdit* report() const { return report_; }
  QLabel* status() const { return status_; }
  QCustomPlot* chart() const { return chart_; }
  bool searching() const { return worker_.joinable(); }
  const std::optional<tune::SearchResult>& result() const { return result_; }

 private:
  void chooseLog();
  void startSearch();
  void poll();
  void showResult();
  void take();
  void finishWorker();
  bool brewRuns() const;

  Program& program_;
  std::string programDir_;
  QLineEdit* log_;
  QDoubleSpinBox* litres_;
  QPushButton* start_;
  QPushButton* cancel_;
  QPushButton* take_;
  QProgressBar* progress_;
  QPlainTextEdit* report_;
  QLabel* status_;
  QCustomPlot* chart_;
  QTimer* poll_;

  // Shared with the worker; read here only once it has finished.
  tune::SearchControl control_;
  std::atomic<bool> finished_{false};
  std::thread worker_;
  std::string workerText_;
  std::optional<tune::SearchResult> workerResult_;
  std::string recipeFolder_;

  std::optional<tune::SearchResult> result_;
};

}  // namespace treberon::gui
