// Renders the windows a brewer sees into PNG files, for docs/screenshots,
// each as the program shows it from its start: the main window idle, the
// manual view, during a simulated brew (also with its live chart) and with
// a lost link to the Arduino, every settings page, the log viewer with the
// example log, "KBH Rezept Import", "Hilfe", the three dialogs and the
// three message window forms.
// Usage: treberon-screenshots PROGRAM_DIR OUT_DIR (scripts/screenshots.sh).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>
#include <string>
#include <utility>

#include "fakes/ProgramFixture.h"
#include "gui/FormView.h"
#include "gui/QtNoticeWindow.h"
#include "process/BrewerCall.h"

using namespace treberon;

namespace {

// The widget must be shown and its waiting events handled before the grab, or the picture could
// miss late layout changes. The name comes without its ending, and the ending .png also sets the
// format. The widget stays open, so a caller can change it and save it again.
bool save(QWidget& w, const QString& outDir, const char* name) {
  w.show();
  QApplication::processEvents();
  const QString path = outDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
  if (!w.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The dialog is shown without waiting for a button and is gone when the call returns.
bool saveNotice(const NoticeLayout& layout, const QString& outDir, const char* name) {
  gui::NoticeDialog dialog(layout, nullptr);
  return save(dialog, outDir, name);
}

}  // namespace

// The pictures share one program and one main view, so each step starts from the state the step
// before left, and moving one changes the pictures after it. Returns 2 for a wrong number of
// arguments, 1 when the example log is missing or a picture could not be written, otherwise 0.
int main(int argc, char** argv) {
  // Comes before the count of arguments, because Qt takes its own options such as -platform out of
  // argc and argv.
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: treberon-screenshots PROGRAM_DIR OUT_DIR\n");
    return 2;
  }
  const std::string programDir = argv[1];
  const QString outDir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(outDir);
  // The example log is required and checked before anything is built; the help page further down
  // is optional.
  QFile example(QString::fromStdString(programDir) + QStringLiteral("/log/Test-Log.log"));
  if (!example.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "no example log in %s\n", programDir.c_str());
    return 1;
  }

  fakes::ProgramFixture fx;
  // Set before FormCreate, so the program's start already sees 20 December 2026, 9:30, instead of
  // the machine's time.
  fx.scheduler.setWallClock({2026, 12, 20, 9, 30, 0, 0});
  fx.dir.write("log/Test-Log.log", example.readAll().toStdString());
  // The help page, as the program folder has it.
  QFile help(QString::fromStdString(programDir) + QStringLiteral("/Help/Help.html"));
  if (help.open(QIODevice::ReadOnly)) fx.dir.write("Help/Help.html", help.readAll().toStdString());
  fx.program->FormCreate();
  Form& form = fx.form1();
  // The view gets the real program folder, while the log and the help page were copied into the
  // fixture's own folder.
  gui::FormView view(form, programDir);
  bool ok = save(view, outDir, "main-idle");
  fx.program->views().BitBtn10Click();
  // save stands before ok, so a picture is still tried after an earlier one failed; the other way
  // round, the first failure would skip all the rest.
  ok = save(view, outDir, "main-manual") && ok;
  fx.program->views().BitBtn11Click();

  // The three dialogs, opened as their buttons open them.
  form.get<BitBtn>("BitBtn16").click();
  {
    // The view lives only in this block; the form belongs to the program and outlasts it, so its
    // button can still be clicked below.
    gui::FormView timer(fx.program->form2(), programDir);
    ok = save(timer, outDir, "dialog-timer-steuerung") && ok;
  }
  fx.program->form2().get<BitBtn>("BitBtn2").click();
  {
    gui::FormView queue(fx.program->form3(), programDir);
    ok = save(queue, outDir, "dialog-multistart") && ok;
    gui::FormView names(fx.program->form4(), programDir);
    ok = save(names, outDir, "dialog-funktionsbezeichnungen") && ok;
  }

  auto& pages = form.get<PageControl>("PageControl1");
  pages.selectPage("TabSheet2");
  ok = save(view, outDir, "log-viewer") && ok;
  pages.selectPage("TabSheet5");
  ok = save(view, outDir, "kbh-rezept-import") && ok;
  pages.selectPage("TabSheet3");
  ok = save(view, outDir, "hilfe") && ok;
  // Stays in front for the whole loop below, which only turns the pages of the inner page
  // controls.
  pages.setActivePage("TabSheet4");
  struct Page { const char* pages; const char* sheet; const char* file; };
  const Page settingsPages[] = {{"PageControl2", "TabSheet6", "settings-basisparameter"},
                                {"PageControl2", "TabSheet7", "settings-optik"},
                                {"PageControl2", "TabSheet9", "settings-ruehrwerkparameter"},
                                {"PageControl2", "TabSheet10", "settings-erweiterte-parameter"},
                                {"PageControl2", "TabSheetFernzugriff", "settings-fernzugriff"},
                                {"PageControl3", "TabSheet11", "settings-usb-relais"},
                                {"PageControl3", "TabSheet12", "settings-lpt-relais"},
                                {"PageControl3", "TabSheet13", "settings-wlan-relais"},
                                {"PageControl3", "TabSheet14", "settings-batch-datei"},
                                {"PageControl3", "TabSheet15", "settings-arduino"}};
  // PageControl2 keeps its last page, TabSheetFernzugriff, while the pages of PageControl3 are
  // saved.
  for (const Page& page : settingsPages) {
    form.get<PageControl>(page.pages).setActivePage(page.sheet);
    ok = save(view, outDir, page.file) && ok;
  }

  // A brew on the simulated temperature, a quarter of an hour in.
  pages.setActivePage("TabSheet1");
  std::filesystem::create_directories(fx.dir / "log");
  form.get<Button>("Button20").click();
  // The position counts down from 1000 in tenths of a degree: (1000 - 380) / 10 = 62.
  form.get<TrackBar>("TrackBar1").setPosition(380);  // 62 °C
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n);
    form.get<CheckBox>("Rastwahl" + k).setChecked(true);
    // Gives 66, 74 and 82 °C, all above the simulated 62 °C.
    form.get<Edit>("Solltempwahl" + k).setText(std::to_string(58 + 8 * n));
    form.get<Edit>("Solldauerwahl" + k).setText("30");
  }
  form.get<BitBtn>("BitBtn1").click();
  // 900000 ms on the fixture's scheduler, so the run does not wait a real quarter of an hour.
  fx.scheduler.advance(15 * 60 * 1000);
  ok = save(view, outDir, "main-brewing") && ok;
  form.get<Button>("ButtonBrewChart").click();
  ok = save(view, outDir, "main-brew-chart") && ok;
  form.get<Button>("ButtonBrewChart").click();

  // The Arduino on the LAN as the source, fallen silent: the lost link is
  // said above the bottom row.
  {
    // A second program of its own, so the brew running in the first is left as it is.
    fakes::ProgramFixture arduino;
    arduino.program->FormCreate();
    Form& main = arduino.form1();
    for (const auto& [list, item] : {std::pair{"ComboBox38", "LAN / WLAN"}, std::pair{"ComboBox39", "ARDUINO"}}) {
      auto& box = main.get<ComboBox>(list);
      for (std::size_t i = 0; i < box.items().size(); ++i) {
        // An item that is not in the list leaves the selection unchanged.
        if (box.items()[i] == item) box.select(static_cast<int>(i));
      }
    }
    main.get<Edit>("Edit96").setText("192.168.178.20");
    // Setting the text alone is not leaving the field, so the leave is given separately, as when
    // the brewer moves on.
    main.get<Edit>("Edit96").leave();
    arduino.scheduler.advance(1000);
    for (int i = 0; i < 3; ++i) {
      // Sends T03.0t, T04.0t and T05.0t, a second apart, from the address entered above.
      arduino.udp.deliver("T0" + std::to_string(3 + i) + ".0t", "192.168.178.20");
      arduino.scheduler.advance(1000);
    }
    // With the second after the last message, the source has been silent for 6 seconds when the
    // view is built.
    arduino.scheduler.advance(5000);
    gui::FormView lost(main, programDir);
    ok = save(lost, outDir, "main-arduino-lost") && ok;
  }

  const double scale = form.scale();
  ok = saveNotice(layoutPlacedNotice("Programm wirklich beenden?", NoticeKind::Warning, NoticeButtons::OkCancel, 350,
                                     250, 20, 20, scale),
                  outDir, "notice-placed") && ok;
  auto information = layoutPlacedNotice("Die Einstellungen wurden gespeichert.", NoticeKind::Information,
                                        NoticeButtons::Ok, 350, 250, 20, 20, scale);
  // Changed after the layout was worked out, so the sizes stay those of a placed notice.
  information.style = NoticeStyle::Information;
  ok = saveNotice(information, outDir, "notice-information") && ok;
  // The \r characters separate the four steps of the message, and the list gives the window four
  // buttons.
  ok = saveNotice(layoutCaptionedNotice(BrewerCall::messageFor("1. Jodprobe nehmen\r2. Läutern vorbereiten\r"
                                                               "3. Nachguss auf 78 °C bringen\r4. Den Deckel schließen"),
                                        {"OK", "Alarm still", "Rührwerk Ein", "Heizung Aus"}, 20, 20, scale),
                  outDir, "notice-captioned") && ok;
  return ok ? 0 : 1;
}
