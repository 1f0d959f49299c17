#pragma once
// The recipe open and save dialogs as Qt's own (non-native) file dialog, run
// modally with a nested event loop, so the engine's timers go on and the
// dialog placement can find and move it.
#include <QStringList>
#include <QWidget>

#include "config/FileDialogPort.h"

class QFileDialog;

namespace treberon::gui {

class QtFileDialog : public FileDialogPort {
 public:
  explicit QtFileDialog(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {}
  void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

  std::optional<std::string> show(const FileDialogRequest& request) override;

  // Sets the dialog up as the request says; shown by show().
  static void configure(QFileDialog& dialog, const FileDialogRequest& request);
  // "Rezept-Datei|*.rzt|Alle Dateien|*.*" as Qt's name filters; "*.*"
  // means every file, also one without an extension.
  static QStringList nameFilters(const std::string& filter);

 private:
  QWidget* mainWindow_;
};

}  // namespace treberon::gui
