/*
 * Turns a file request into a modal Qt dialog and gives back the chosen path, or nothing when it
 * is cancelled. show() builds a new dialog for each call, lets configure() fill it in and then
 * runs it; configure() has nameFilters() translate the filter text on the way.
 */
#include "gui/QtFileDialog.h"

#include <QFileDialog>

namespace treberon::gui {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QStringList QtFileDialog::nameFilters(const std::string& filter) {
  const QStringList parts = qs(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Names and patterns alternate, so i = 0 and 2 turn "Rezept-Datei|*.rzt|Alle Dateien|*.*" into
  // "Rezept-Datei (*.rzt)" and "Alle Dateien (*)". A last name without a pattern is dropped, and
  // an empty filter gives an empty list.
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
  // Comes after setDirectory(), as a name with an absolute path moves the dialog to its own
  // folder.
  if (!request.fileName.empty()) dialog.selectFile(qs(request.fileName));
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
