// The front-end tests see a desktop of 1600×1200, as the brewer's: the
// offscreen platform's own screen of 800×600 would make every window
// scroll. Set before the test's QApplication reads the platform.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool kScreenSet = [] {
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TREBERON_OFFSCREEN_SCREENS);
  }
  return true;
}();

}  // namespace
