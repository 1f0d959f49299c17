/*
 * Works out a kettle from a brew log, searches for better heater settings in simulated brews and
 * applies them on request. startSearch() collects the input on the GUI thread and hands copies to
 * one worker thread, which leaves its text and result in members and sets finished_ last. The
 * timer calls poll(), which shows the progress and then lets finishWorker() join the thread and
 * pass a usable result to showResult(). take() writes the recommendation into the program unless a
 * brew runs. control_ links the two threads: the cancel request goes in, the progress counts come
 * out.
 */
#include "gui/TuneDialog.h"

#include <qcustomplot.h>

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "SetupUpdate.h"
#include "TuneArguments.h"
#include "TuneReport.h"
#include "program/Program.h"

namespace treberon::gui {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::string temporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "treberon-tune-XXXXXX").string();
  // mkdtemp() makes the folder and replaces the X's in place, which is why it gets the string's
  // own buffer. An empty text means that no folder could be made.
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

}  // namespace

TuneDialog::TuneDialog(Program& program, QWidget* parent)
    : QDialog(parent), program_(program), programDir_(program.state().ProgramDir) {
  setWindowTitle(QStringLiteral("Regelung an Kessel anpassen"));
  auto* layout = new QVBoxLayout(this);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Brau-Log:")), 0, 0);
  // Widgets made without a parent get the dialog as theirs through the layouts, and it deletes
  // them.
  log_ = new QLineEdit;
  if (const auto last = tune::lastBrewLog(programDir_)) log_->setText(qs(last->string()));
  fields->addWidget(log_, 0, 1);
  auto* choose = new QPushButton(QStringLiteral("Wählen …"));
  fields->addWidget(choose, 0, 2);
  fields->addWidget(new QLabel(QStringLiteral("Menge im Kessel (L):")), 1, 0);
  litres_ = new QDoubleSpinBox;
  litres_->setRange(1, 10000);
  litres_->setDecimals(1);
  litres_->setValue(tune::kAssumedLitres);
  fields->addWidget(litres_, 1, 1);
  layout->addLayout(fields);

  auto* run = new QHBoxLayout;
  start_ = new QPushButton(QStringLiteral("Kessel bestimmen und Einstellungen suchen"));
  cancel_ = new QPushButton(QStringLiteral("Abbrechen"));
  cancel_->setEnabled(false);
  progress_ = new QProgressBar;
  // A range of 0 to 1 shows an empty bar, whereas 0 to 0 would show Qt's busy animation.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  run->addWidget(start_);
  run->addWidget(progress_, 1);
  run->addWidget(cancel_);
  layout->addLayout(run);

  report_ = new QPlainTextEdit;
  report_->setReadOnly(true);
  report_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  report_->setMinimumSize(760, 300);
  layout->addWidget(report_, 1);
  chart_ = new QCustomPlot;
  chart_->setMinimumHeight(220);
  chart_->xAxis->setLabel(QStringLiteral("Minuten"));
  chart_->yAxis->setLabel(QStringLiteral("°C"));
  chart_->legend->setVisible(false);
  layout->addWidget(chart_, 1);

  status_ = new QLabel;
  status_->setWordWrap(true);
  layout->addWidget(status_);
  auto* end = new QHBoxLayout;
  take_ = new QPushButton(QStringLiteral("Empfehlung übernehmen"));
  take_->setEnabled(false);
  auto* close = new QPushButton(QStringLiteral("Schließen"));
  end->addStretch(1);
  end->addWidget(take_);
  end->addWidget(close);
  layout->addLayout(end);

  poll_ = new QTimer(this);
  poll_->setInterval(100);
  connect(poll_, &QTimer::timeout, this, [this] { poll(); });
  connect(choose, &QPushButton::clicked, this, [this] { chooseLog(); });
  connect(start_, &QPushButton::clicked, this, [this] { startSearch(); });
  // This only asks the search to stop. The buttons change back in finishWorker(), once the worker
  // has set finished_.
  connect(cancel_, &QPushButton::clicked, this, [this] { control_.cancel = true; });
  connect(take_, &QPushButton::clicked, this, [this] { take(); });
  // Closing does not itself cancel a running search; the destructor does.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The worker uses members of this dialog, so it is told to stop and then waited for before they
// go. A thread that is still joinable when destroyed would also end the program. The folder is
// removed after the join, since the worker may be using the recipe in it.
TuneDialog::~TuneDialog() {
  control_.cancel = true;
  if (worker_.joinable()) worker_.join();
  if (!recipeFolder_.empty()) {
    std::error_code ec;
    // With the error code, a folder that cannot be removed is passed over instead of throwing out
    // of the destructor.
    std::filesystem::remove_all(recipeFolder_, ec);
  }
}

bool TuneDialog::brewRuns() const { return program_.state().processState != ProcessState::Stopped; }

void TuneDialog::chooseLog() {
  // The start folder is joined as plain text, so programDir_ has to end in a separator.
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Brau-Log wählen"),
                                                    qs(programDir_ + "log"), QStringLiteral("Brau-Logs (*.log)"));
  if (!file.isEmpty()) log_->setText(file);
}

void TuneDialog::startSearch() {
  // The thread stays joinable until finishWorker() has joined it, so a second search cannot start
  // over a running one.
  if (worker_.joinable()) return;
  // The old result goes before the input is checked, so that a start that fails leaves no earlier
  // recommendation to take.
  result_.reset();
  take_->setEnabled(false);
  chart_->clearGraphs();
  chart_->legend->setVisible(false);
  chart_->replot();
  // Today's settings and recipe as the main window holds them now.
  const auto current = tune::readHeaterSettings(program_.form1());
  if (!current) {
    status_->setText(QStringLiteral("Die Heizungseinstellungen auf der Seite \"Erweiterte Parameter\" sind unvollständig."));
    return;
  }
  // Made at the first search and used again by the later ones.
  if (recipeFolder_.empty()) recipeFolder_ = temporaryFolder();
  const std::string recipe = (std::filesystem::path(recipeFolder_) / "Aktuelles_Rezept.rzt").string();
  // The folder is tested first: without one, the recipe's path would be a bare file name and the
  // save would go to the working folder.
  if (recipeFolder_.empty() || !program_.mashSchedule().recipe.SaveRecipe(recipe)) {
    status_->setText(QStringLiteral("Das Rezept der Rasttabelle kann für die Probeläufe nicht gespeichert werden."));
    return;
  }
  // Read from the widgets here, because the worker must not touch them.
  const std::string logPath = log_->text().toStdString();
  const double litres = litres_->value();
  // The members shared with the worker are reset before it starts. A finished_ left over from the
  // last search would make poll() join the new thread at its first tick and block the window.
  control_.cancel = false;
  control_.done = 0;
  control_.total = 1;
  finished_ = false;
  workerText_.clear();
  workerResult_.reset();
  start_->setEnabled(false);
  cancel_->setEnabled(true);
  report_->setPlainText(QStringLiteral("Der Kessel wird aus dem Log bestimmt …"));
  status_->clear();
  poll_->start();
  // The inputs are captured as copies, so later edits in the window do not reach a running search.
  // The captured dialog itself stays valid because the destructor joins.
  worker_ = std::thread([this, logPath, litres, recipe, settings = *current] {
    const tune::LogReadResult read = tune::readBrewLog(logPath);
    // A log that cannot be read becomes an outcome without a fit, so the one branch below reports
    // both kinds of failure.
    const tune::FitOutcome fit = read.series ? tune::fitKettle(*read.series) : tune::FitOutcome{std::nullopt, read.problem};
    if (!fit.fit) {
      workerText_ = "Aus diesem Log lässt sich der Kessel nicht bestimmen: " + fit.problem + "\n";
    } else {
      workerText_ = tune::describeFit(*fit.fit, litres, true);
      tune::BrewSetup setup;
      setup.programDir = programDir_;
      setup.recipe = recipe;
      setup.kettle = tune::kettleFor(*fit.fit, litres).kettle;
      // The simulated brews begin at the first temperature the log holds.
      setup.startTempC = read.series->rows.front().readingC;
      // One core stays with the program: a brew may run beside the search.
      const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
      // hardware_concurrency() may answer 0, hence the lower bound of 2: with 0, 1 or 2 cores the
      // search gets 1, with 8 it gets 7.
      workerResult_ = tune::searchHeaterSettings(setup, settings, control_, cores - 1);
    }
    // Has to stay last, since poll() takes it as the sign that text and result are complete.
    finished_ = true;
  });
}

void TuneDialog::poll() {
  // At least 1, since a maximum of 0 would turn the bar into the busy animation.
  const int total = std::max(1, control_.total.load());
  progress_->setRange(0, total);
  // The total is only an estimate, so the count is held at it: 130 done of 120 shows as 120.
  const int done = std::min(total, control_.done.load());
  progress_->setValue(done);
  if (finished_) {
    finishWorker();
  } else if (done > 0) {
    // Until the first simulated brew is counted, the message from startSearch() stays.
    report_->setPlainText(QStringLiteral("Die Einstellungen werden in simulierten Brauvorgängen gesucht: %1 von etwa %2 …")
                              .arg(done)
                              .arg(total));
  }
}

void TuneDialog::finishWorker() {
  poll_->stop();
  // Joined before the worker's text and result are read. The wait is short, as finished_ is the
  // last thing the worker sets, and afterwards startSearch() can run again.
  worker_.join();
  start_->setEnabled(true);
  cancel_->setEnabled(false);
  progress_->setValue(progress_->maximum());
  std::string text = workerText_;
  // There is no search result when the kettle could not be determined; the worker's text then
  // gives the reason alone.
  if (workerResult_) text += "\n" + tune::describeSearch(*workerResult_);
  report_->setPlainText(qs(text));
  if (workerResult_ && workerResult_->problem.empty() && !workerResult_->cancelled) {
    // Only a search that ran to its end without a problem gets into result_, which showResult()
    // and take() work from.
    result_ = std::move(workerResult_);
    showResult();
  } else {
    status_->setText(workerResult_ && workerResult_->cancelled ? QStringLiteral("Die Suche wurde abgebrochen.")
                                                               : QStringLiteral("Keine Empfehlung."));
  }
}

void TuneDialog::showResult() {
  // Adds one prediction as a graph, with seconds turned into minutes: 90 becomes 1.5. The target
  // line is drawn on request, so that it appears once and not again with the second curve.
  const auto curve = [this](const tune::BrewPrediction& p, const QString& name, const QColor& colour, bool target) {
    QVector<double> x, y, t;
    for (const auto& point : p.curve) {
      x.push_back(point.seconds / 60);
      y.push_back(point.readingC);
      t.push_back(point.targetC);
    }
    QCPGraph* g = chart_->addGraph();
    g->setName(name);
    g->setPen(QPen(colour, 1.5));
    g->setData(x, y);
    if (target) {
      QCPGraph* s = chart_->addGraph();
      s->setName(QStringLiteral("Solltemperatur"));
      s->setPen(QPen(Qt::gray, 1, Qt::DashLine));
      s->setData(x, t);
    }
  };
  curve(result_->currentPrediction, QStringLiteral("jetzt"), QColor(200, 60, 40), true);
  if (result_->improved) curve(result_->recommendedPrediction, QStringLiteral("empfohlen"), QColor(30, 110, 200), false);
  chart_->legend->setVisible(true);
  chart_->rescaleAxes();
  // Room above the highest rest, and the legend below the curves' way.
  chart_->yAxis->setRange(chart_->yAxis->range().lower - 2, chart_->yAxis->range().upper + 2);
  chart_->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignRight);
  chart_->replot();
  if (!result_->improved) {
    status_->setText(QStringLiteral("Die jetzigen Einstellungen sind für diesen Kessel schon die besten gefundenen."));
  } else if (brewRuns()) {
    status_->setText(QStringLiteral("Ein Brauvorgang läuft: die Empfehlung kann erst nach seinem Ende übernommen werden."));
  } else {
    status_->setText(QStringLiteral("Mit \"Empfehlung übernehmen\" gelten die empfohlenen Einstellungen; das Programm "
                                    "speichert sie im SetupFile."));
  }
  // Enabled even while a brew runs, since take() checks for that itself. The recommendation can
  // then be taken after the brew without a new search.
  take_->setEnabled(result_->improved);
}

void TuneDialog::take() {
  if (!result_ || !result_->improved) return;
  // Checked again now: a brew may have started while the dialog was open.
  if (brewRuns()) {
    status_->setText(QStringLiteral("Ein Brauvorgang läuft: die Einstellungen bleiben, wie sie sind. Nach dem "
                                    "Brauvorgang erneut übernehmen."));
    return;
  }
  // Both lists must have the same length and order, because the loop below pairs them by index.
  const auto before = tune::settingValues(result_->current);
  const auto after = tune::settingValues(result_->recommended);
  tune::applyHeaterSettings(program_.form1(), result_->recommended);
  QString told = QStringLiteral("Übernommen:");
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Compared as shown, so a difference lost in the formatting is not listed.
    if (before[i].text == after[i].text) continue;
    told += QStringLiteral("\n%1: %2 → %3").arg(qs(before[i].label), qs(before[i].text), qs(after[i].text));
  }
  status_->setText(told);
  take_->setEnabled(false);
}

}  // namespace treberon::gui
