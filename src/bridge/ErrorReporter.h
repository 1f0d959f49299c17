#pragma once
#include <QString>

namespace fuehlwerk {

// Shows an error to the user and returns when it was acknowledged.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void showError(const QString& message) = 0;
};

}  // namespace fuehlwerk
