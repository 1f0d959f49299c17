// The log folder in the file dialog: the brews and the example log are
// listed, the program's own working files are not.
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "fakes/TempDir.h"
#include "gui/QtFileDialog.h"
#include "logging/LogViewer.h"

using namespace treberon;

class LogFileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void theWorkingFilesAreNotListed() {
    struct Case {
      const char* file;
      bool listed;
    };
    const Case cases[] = {{"temp.log", false},         {"TEMP.LOG", false},          {"Arduino-Trace.log", false},
                          {"Arduino-Trace.log.1", false}, {"Sensor.log", false},     {"Test-Log.log", true},
                          {"Weizen_2026-12-20.log", true}, {"Notizen.txt", true}};
    fakes::TempDir dir;
    std::filesystem::create_directories(dir / "log" / "temp.log.d");
    for (const Case& c : cases) dir.write(std::string("log/") + c.file, "x");
    QFileDialog dialog;
    gui::QtFileDialog::configure(dialog, {.kind = FileDialogKind::Open,
                                          .folder = dir.dir() + "log",
                                          .fileName = "",
                                          .filter = "Alle Dateien|*.*",
                                          .defaultExtension = "",
                                          .hiddenNames = LogViewer::workingFileNames()});
    dialog.show();
    auto* proxy = dialog.proxyModel();
    QVERIFY(proxy != nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
    QVERIFY(files != nullptr);
    // The folder is read in the background, and the proxy's indexes do not
    // outlive its re-sorting: the folder's index is asked for anew each time.
    const QString logFolder = QString::fromStdString(dir.dir() + "log");
    const auto folder = [&] { return proxy->mapFromSource(files->index(logFolder)); };
    // The listed files and the folder.
    const auto shown = std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return c.listed; });
    QTRY_COMPARE(proxy->rowCount(folder()), static_cast<int>(shown) + 1);
    QStringList listed;
    const QModelIndex listedFolder = folder();
    for (int row = 0; row < proxy->rowCount(listedFolder); ++row) {
      listed << proxy->index(row, 0, listedFolder).data().toString();
    }
    for (const Case& c : cases) {
      QVERIFY2(listed.contains(QString::fromUtf8(c.file)) == c.listed, c.file);
    }
    QVERIFY2(listed.contains(QStringLiteral("temp.log.d")), "a folder of that name stays");
    // The names whole, beside their dates.
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    QVERIFY(details != nullptr);
    QVERIFY(details->isVisible());
    const QString longName = QStringLiteral("log_Weizenbock_hell_20122026100000.log");
    QVERIFY(details->header()->sectionSize(0) > details->fontMetrics().horizontalAdvance(longName) + 24);
    dialog.hide();
  }
};

QTEST_MAIN(LogFileDialogTest)
#include "LogFileDialogTest.moc"
