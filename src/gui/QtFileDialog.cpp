/*
 * Runs a modal Qt file dialog for one open or save request and hands back the chosen path, or
 * nothing when the dialog is cancelled. show() makes a new dialog for each call and has
 * configure() set it up from the request. configure() in turn takes the file kinds from
 * nameFilters() and puts a proxy model before the file list when names are to be left out.
 */
#include "gui/QtFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>

namespace treberon::gui {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Leaves out the named files of one folder.
class HiddenNamesFilter : public QSortFilterProxyModel {
 public:
  // The folder is cleaned and the names are case-folded here, so that filterAcceptsRow() can
  // compare plain texts.
  HiddenNamesFilter(const QString& folder, const std::vector<std::string>& names, QObject* parent)
      : QSortFilterProxyModel(parent), folder_(QDir::cleanPath(folder)) {
    for (const auto& n : names) names_ << qs(n).toCaseFolded();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(row, 0, parent);
    // Folders stay whatever their name, so the user can still move through them.
    if (files->isDir(index)) return true;
    // absolutePath() is the folder that holds the file. A file of the same name elsewhere stays
    // visible.
    if (QDir::cleanPath(files->fileInfo(index).absolutePath()) != folder_) return true;
    return !names_.contains(files->fileName(index).toCaseFolded());
  }

 private:
  QString folder_;
  QStringList names_;
};

}  // namespace

QStringList QtFileDialog::nameFilters(const std::string& filter) {
  const QStringList parts = qs(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Label and pattern come in pairs, and a last part without a partner is dropped.
  // "Bild|*.png;*.bmp" becomes "Bild (*.png *.bmp)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (patterns == QStringLiteral("*.*")) patterns = QStringLiteral("*");
    filters << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

void QtFileDialog::configure(QFileDialog& dialog, const FileDialogRequest& request) {
  const bool open = request.kind == FileDialogKind::Open;
  // The proxy model and the tree view used below belong to Qt's own dialog, not to a native one.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The names stand alone, as "Rezept-Datei" and "Alle Dateien".
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setWindowTitle(open ? QStringLiteral("Öffnen") : QStringLiteral("Speichern unter"));
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // A typed name of a file that does not exist is taken too; the load reports it.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(nameFilters(request.filter));
  dialog.setDefaultSuffix(qs(request.defaultExtension));
  dialog.setDirectory(qs(request.folder));
  if (!request.fileName.empty()) dialog.selectFile(qs(request.fileName));
  if (!request.hiddenNames.empty()) {
    // The dialog is the filter's parent and deletes it.
    dialog.setProxyModel(new HiddenNamesFilter(qs(request.folder), request.hiddenNames, &dialog));
  }
  // Whole names, with their dates beside them.
  dialog.setViewMode(QFileDialog::Detail);
  dialog.resize(760, 460);
  // "treeView" is a name inside Qt's dialog. If it is not found, the columns just keep their usual
  // widths.
  if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    details->header()->setMinimumSectionSize(80);
    details->header()->resizeSection(0, 380);
  }
}

std::optional<std::string> QtFileDialog::show(const FileDialogRequest& request) {
  QFileDialog dialog(mainWindow_);
  configure(dialog, request);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front().toStdString();
}

}  // namespace treberon::gui
