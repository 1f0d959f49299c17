/*
 * Declares the ErrorReporter that shows its messages in a message box.
 */
#pragma once
#include "ErrorReporter.h"

namespace fuehlwerk {

class MessageBoxErrorReporter final : public ErrorReporter {
 public:
  void showError(const QString& message) override;
};

}  // namespace fuehlwerk
