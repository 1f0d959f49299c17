// Renders the window of fuehlwerk with one sensor board that reports two
// temperatures, for docs/screenshots (scripts/screenshots.sh).
// Usage: fuehlwerk-screenshot OUT.png
#include <QApplication>
#include <QPixmap>

#include <cstdio>

#include "BridgeTestSupport.h"
#include "HIDtestFormView.h"

using namespace fuehlwerk;
using namespace fuehlwerk::testing;

// Returns 2 for a wrong argument count and 1 if the picture cannot be saved; on success it prints
// the path.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuehlwerk-screenshot OUT.png\n");
    return 2;
  }
  QTemporaryDir folder;
  FakeHidPort hid;
  hid.devices = {{"AVR Temp Sensor"}};
  FixedTimestamp clock;
  RecordingErrors errors;
  HIDtestForm form({hid, clock, errors, folder.path(), folder.filePath(QStringLiteral("prog/")),
                    folder.filePath(QStringLiteral("Temperatur/log.txt"))});
  HIDtestFormView view(form);
  form.FormCreate();
  // 0x02 * 256 + 0x7B = 635 and 0x01 * 256 + 0x50 = 336, so the picture shows 63.5 and 33.6 °C.
  hid.send(sensorReport(2, 1, 0x7B, 0x02));
  hid.send(sensorReport(2, 2, 0x50, 0x01));
  view.show();
  // No event loop runs here, so the pending show and layout events are handled before the grab.
  QApplication::processEvents();
  if (!view.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s\n", argv[1]);
  return 0;
}
