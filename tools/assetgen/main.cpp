// treberon-assetgen OUTDIR: draws the pictures, the alarm sound and the help
// pages into the program folder OUTDIR. Same input, same bytes.
#include "AlarmSound.h"
#include "AssetError.h"
#include "HelpPages.h"
#include "OutputFolder.h"
#include "Pictures.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  // Drawing needs no screen; a build machine has none.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QStringList args = QGuiApplication::arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: treberon-assetgen OUTDIR\n");
    return 2;
  }

  try {
    const assetgen::OutputFolder out(args.at(1));
    assetgen::writeThermometers(out);
    assetgen::writeLoadPictures(out);
    assetgen::writeStatusPictures(out);
    assetgen::writeButtonGlyphs(out);
    assetgen::writeWarningPicture(out);
    assetgen::writeProgramIcon(out);
    assetgen::writeAlarmSound(out);
    assetgen::writeHelpPages(out);
  } catch (const assetgen::AssetError& error) {
    std::fprintf(stderr, "treberon-assetgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
