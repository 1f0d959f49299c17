/*
 * Shows the message in a modal box and returns once it is dismissed.
 */
#include "MessageBoxErrorReporter.h"

#include <QMessageBox>

namespace fuehlwerk {

void MessageBoxErrorReporter::showError(const QString& message) {
  QMessageBox::critical(nullptr, QStringLiteral("Fuehlwerk"), message);
}

}  // namespace fuehlwerk
