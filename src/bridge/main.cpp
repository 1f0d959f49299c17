// fuehlwerk: reads the sensors of the "AVR Temp Sensor" and appends the
// chosen one's reading to the temperature file that treberon reads.
#include <QApplication>
#include <QDir>

#include "BridgePaths.h"
#include "HIDtestForm.h"
#include "HIDtestFormView.h"
#include "HidLibraryPort.h"
#include "MessageBoxErrorReporter.h"
#include "SingleInstanceLock.h"
#include "Timestamp.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);

  fuehlwerk::SingleInstanceLock instanceLock(fuehlwerk::SingleInstanceLock::defaultFolder());
  if (!instanceLock.tryAcquire()) return 0;

  fuehlwerk::HidLibraryPort hid;
  fuehlwerk::SystemTimestampSource clock;
  fuehlwerk::MessageBoxErrorReporter errors;
  fuehlwerk::HIDtestForm form({hid, clock, errors, QDir::currentPath(), fuehlwerk::programDir(),
                               fuehlwerk::defaultTemperatureFilePath()});
  fuehlwerk::HIDtestFormView view(form);
  // Shown first, so a start error appears over the window it belongs to.
  view.showCentred();
  form.FormCreate();
  return app.exec();
}
