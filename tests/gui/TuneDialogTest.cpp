// "Regelung an Kessel anpassen" as the brewer uses it: the newest brew log
// chosen, the search run off the UI thread with its progress, the result
// shown beside today's settings, taken only while no brew runs.
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <qcustomplot.h>

#include <filesystem>
#include <sstream>

#include "BrewRun.h"
#include "core/FileIo.h"
#include "fakes/ProgramFixture.h"
#include "gui/TuneDialog.h"

using namespace treberon;

namespace {

namespace fs = std::filesystem;

// Three short rests, as the brewer enters them in the rest table.
void enterRests(Form& f) {
  const int temps[] = {57, 63, 72};
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n);
    f.get<CheckBox>("Rastwahl" + k).setChecked(true);
    f.get<Edit>("Solltempwahl" + k).setText(std::to_string(temps[n - 1]));
    f.get<Edit>("Solldauerwahl" + k).setText("10");
  }
}

// The brew log that a kettle of 100 L with 9 kW and a sensor lagging 60 s
// gives with the shipped settings: the defaults overshoot on it.
std::string largeKettleLog(const fs::path& programDir) {
  fakes::TempDir out;
  sim::SimArguments a;
  a.dir = programDir.string();
  a.out = (out / "run").string();
  a.recipe = std::string(TREBERON_SHIPPED_DIR) + "/Rezepte/Beispiel-Infusion.rzt";
  a.kettle.litres = 100;
  a.kettle.watts = 9000;
  a.kettle.lagSeconds = 60;
  a.answerAfterSeconds = 5;
  std::ostringstream notices;
  sim::BrewRun run(a, notices);
  if (run.prepare()) return {};
  run.run(nullptr);
  for (const auto& e : fs::directory_iterator(run.outDir() / "log")) {
    if (e.path().filename().string().rfind("log_", 0) == 0) return *fileio::readAll(e.path());
  }
  return {};
}

// The event loop runs while the search does; false when it never ended.
bool waitUntilDone(gui::TuneDialog& d) {
  QDeadlineTimer deadline(240000);
  while (d.searching() && !deadline.hasExpired()) QTest::qWait(50);
  return !d.searching();
}

}  // namespace

class TuneDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void theNewestBrewLogIsChosen() {
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    fx.dir.write("log/log_Alt_01012027100000.log", "x");
    fx.dir.write("log/log_Neu_02012027100000.log", "x");
    fs::last_write_time(fx.dir / "log/log_Alt_01012027100000.log", fs::file_time_type::clock::now() - std::chrono::hours(24));
    gui::TuneDialog d(fx.program.operator*());
    QCOMPARE(d.logField()->text(), QString::fromStdString((fx.dir / "log/log_Neu_02012027100000.log").string()));
    QVERIFY(!d.takeButton()->isEnabled());
  }

  void aLogThatCannotBeFittedIsToldAndNothingCanBeTaken() {
    fakes::ProgramFixture fx;
    fx.program->FormCreate();
    enterRests(fx.form1());
    fx.dir.write("log/log_Leer_01012027100000.log", "");
    gui::TuneDialog d(*fx.program);
    QTest::mouseClick(d.startButton(), Qt::LeftButton);
    QVERIFY(waitUntilDone(d));
    QVERIFY2(d.report()->toPlainText().contains(QStringLiteral("lässt sich der Kessel nicht bestimmen")),
             qPrintable(d.report()->toPlainText()));
    QVERIFY(!d.takeButton()->isEnabled());
    QVERIFY(d.startButton()->isEnabled());
  }

  void aCancelledSearchRecommendsNothing() {
    fakes::ProgramFixture fx;
    fs::copy(fs::path(TREBERON_SHIPPED_DIR) / "Setup", fx.dir / "Setup", fs::copy_options::overwrite_existing);
    fx.program->FormCreate();
    enterRests(fx.form1());
    fx.dir.write("log/log_Gross_01012027100000.log", largeKettleLog(fx.dir.path()));
    gui::TuneDialog d(*fx.program);
    QTest::mouseClick(d.startButton(), Qt::LeftButton);
    QVERIFY(d.searching());
    QVERIFY(d.cancelButton()->isEnabled());
    QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    QVERIFY(waitUntilDone(d));
    QVERIFY(!d.result().has_value());
    QVERIFY(!d.takeButton()->isEnabled());
  }

  void theRecommendationIsShownAndTakenOnlyWhileNoBrewRuns() {
    fakes::ProgramFixture fx;
    fs::copy(fs::path(TREBERON_SHIPPED_DIR) / "Setup", fx.dir / "Setup", fs::copy_options::overwrite_existing);
    fx.program->FormCreate();
    Form& f = fx.form1();
    enterRests(f);
    fx.dir.write("log/log_Gross_01012027100000.log", largeKettleLog(fx.dir.path()));
    gui::TuneDialog d(*fx.program);
    d.litresField()->setValue(100);
    QTest::mouseClick(d.startButton(), Qt::LeftButton);
    QVERIFY(d.searching());
    QVERIFY(!d.startButton()->isEnabled());
    // The UI thread goes on while the search runs: the progress moves.
    QTRY_VERIFY_WITH_TIMEOUT(d.progress()->maximum() > 100 && d.progress()->value() > 0, 60000);
    QVERIFY(waitUntilDone(d));
    QVERIFY(d.result().has_value());
    const QString report = d.report()->toPlainText();
    QVERIFY2(report.contains(QStringLiteral("Kessel aus dem Log")), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("Vorhersage mit den empfohlenen Einstellungen")));
    QVERIFY(d.result()->improved);
    QCOMPARE(d.chart()->graphCount(), 3);  // today, the target, the recommendation
    QVERIFY(d.chart()->graph(0)->dataCount() > 100);
    QVERIFY(d.takeButton()->isEnabled());

    // A brew starts (on the simulation's reading): nothing is taken.
    const std::string bandBefore = f.get<ComboBox>("ComboBox13").text();
    f.get<Button>("Button20").click();
    f.get<TrackBar>("TrackBar1").setPosition(1000 - 200);
    fx.scheduler.advance(3000);
    f.get<BitBtn>("BitBtn1").click();
    QVERIFY(fx.state().processState == ProcessState::Running);
    QTest::mouseClick(d.takeButton(), Qt::LeftButton);
    QVERIFY2(d.status()->text().contains(QStringLiteral("Brauvorgang läuft")), qPrintable(d.status()->text()));
    QCOMPARE(f.get<ComboBox>("ComboBox13").text(), bandBefore);

    // Once it has stopped, the recommendation is taken into the settings page.
    f.get<BitBtn>("BitBtn3").click();
    f.get<BitBtn>("BitBtn3").mouseUp();
    fx.scheduler.advance(2000);
    QVERIFY(fx.state().processState == ProcessState::Stopped);
    QTest::mouseClick(d.takeButton(), Qt::LeftButton);
    QVERIFY2(d.status()->text().startsWith(QStringLiteral("Übernommen")), qPrintable(d.status()->text()));
    const auto taken = tune::readHeaterSettings(f);
    QVERIFY(taken.has_value());
    QVERIFY(*taken == d.result()->recommended);
    QVERIFY(!d.takeButton()->isEnabled());
  }
};

QTEST_MAIN(TuneDialogTest)
#include "TuneDialogTest.moc"
