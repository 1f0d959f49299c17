// fuehlwerk: reads the sensors of the "AVR Temp Sensor" and appends the
// chosen one's reading to the temperature file that treberon reads. Its
// folder is the brewer's folder, found as treberon finds it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <iostream>

#include "BridgePaths.h"
#include "HIDtestForm.h"
#include "HIDtestFormView.h"
#include "HidLibraryPort.h"
#include "MessageBoxErrorReporter.h"
#include "SingleInstanceLock.h"
#include "Timestamp.h"
#include "home/BrewerFolder.h"
#include "home/CommandInfo.h"
#include "home/ShippedFiles.h"

namespace {

constexpr const char* kUsage =
    "Aufruf: fuehlwerk [--folder ORDNER]\n"
    "  --folder ORDNER  der Ordner von Treberon (sonst TREBERON_HOME, der Ordner des Programms,\n"
    "                   wenn er Setup/ enthält, sonst ~/Treberon/)\n"
    "  --help           diese Hilfe\n"
    "  --version        die Version\n";

// Carriage returns that separate lines in these texts become line feeds, which the message box
// shows as line breaks.
QString shown(const std::string& text) { return QString::fromStdString(text).replace(u'\r', u'\n'); }

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before QApplication exists, so that help and version need no display, take no lock
  // and create no folder.
  switch (treberon::home::infoAsked({argv + 1, argv + argc})) {
    case treberon::home::InfoAsked::Help: std::cout << kUsage; return 0;
    case treberon::home::InfoAsked::Version: std::cout << treberon::home::versionText("fuehlwerk"); return 0;
    case treberon::home::InfoAsked::Nothing: break;
  }
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.treberon.Fuehlwerk"));
  std::optional<std::string> folderArgument;
  // Taken after QApplication is built, which removes the options Qt handles itself, such as
  // -style; the loop below would reject them as unknown.
  const QStringList args = QApplication::arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    // A final "--folder" has no value and ends in the usage error with exit code 2. Given twice,
    // the later folder wins.
    if (args[i] == QStringLiteral("--folder") && i + 1 < args.size()) {
      folderArgument = args[++i].toStdString();
    } else if (args[i].startsWith(QStringLiteral("--folder=")) && args[i].size() > 9) {
      // The prefix has nine characters: "--folder=/brau" gives "/brau", while a bare "--folder="
      // fails the size check and counts as unknown.
      folderArgument = args[i].mid(9).toStdString();
    } else {
      std::cerr << "fuehlwerk: Unbekanntes Argument: " << args[i].toStdString() << '\n' << kUsage;
      return 2;
    }
  }

  fuehlwerk::SingleInstanceLock instanceLock(fuehlwerk::SingleInstanceLock::defaultFolder());
  // A second instance leaves quietly with success before it touches the brewer's folder.
  if (!instanceLock.tryAcquire()) return 0;

  const treberon::home::FolderSources sources = treberon::home::processSources(folderArgument);
  const std::filesystem::path folder = treberon::home::chooseBrewerFolder(sources);
  const treberon::home::FolderMade made = treberon::home::makeFolder(folder);
  // A folder that cannot be made ends the program, whereas an error in adding the shipped files is
  // only kept and told once the window is up.
  if (!made.error.empty()) {
    QMessageBox::warning(nullptr, QStringLiteral("Fuehlwerk"), shown(made.error));
    return 1;
  }
  const treberon::home::ShippedResult shipped =
      treberon::home::addShippedFiles(treberon::home::shippedTemplate(sources.executableDir), folder);
  const QString brewerFolder = QString::fromStdString(treberon::home::withTrailingSlash(folder));

  fuehlwerk::HidLibraryPort hid;
  fuehlwerk::SystemTimestampSource clock;
  fuehlwerk::MessageBoxErrorReporter errors;
  // Locals go in reverse order: view and form are destroyed before the port, clock and reporter
  // handed in here, and the instance lock is released after them all.
  fuehlwerk::HIDtestForm form({hid, clock, errors, brewerFolder, brewerFolder,
                               fuehlwerk::defaultTemperatureFilePath(brewerFolder)});
  fuehlwerk::HIDtestFormView view(form);
  // Shown first, so a start error appears over the window it belongs to.
  view.showCentred();
  form.FormCreate();
  // Told from the event loop, so that the sensor is read meanwhile.
  QTimer::singleShot(0, &view, [&] {
    if (made.created) QMessageBox::information(&view, QStringLiteral("Fuehlwerk"), shown(treberon::home::createdNotice(folder)));
    if (!shipped.error.empty()) QMessageBox::warning(&view, QStringLiteral("Fuehlwerk"), shown(shipped.error));
  });
  return app.exec();
}
