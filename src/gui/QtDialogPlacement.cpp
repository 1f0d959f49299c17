/*
 * Moves visible file dialogs and windows titled exactly "Drucken" to the given position. The print
 * dialog is known only by that title, so both must change together.
 */
#include "gui/QtDialogPlacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

namespace treberon::gui {

void QtDialogPlacement::moveOpenDialogs(int left, int top) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    const bool fileDialog = qobject_cast<QFileDialog*>(w) != nullptr;
    const bool printDialog = w->windowTitle() == QStringLiteral("Drucken");
    if (fileDialog || printDialog) w->move(left, top);  // the dialog keeps its size
  }
}

}  // namespace treberon::gui
