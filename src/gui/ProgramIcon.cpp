/*
 * Looks up the icon's path in the program folder and loads the picture into a QIcon, with an empty
 * path or an empty icon as the answer to a failure.
 */
#include "gui/ProgramIcon.h"

#include <QFileInfo>
#include <QPixmap>

#include "core/ProgramPaths.h"
#include "gui/PictureFile.h"

namespace treberon::gui {

QString programIconPath(const std::string& programDir) {
  const QString path = QString::fromStdString(resolveIgnoringCase(programDir, kProgramIconFile).string());
  // isFile() also turns down a folder of that name.
  return QFileInfo(path).isFile() ? path : QString();
}

QIcon programIcon(const std::string& programDir) {
  const QString path = programIconPath(programDir);
  if (path.isEmpty()) return {};
  // A file that is no picture gives no icon either.
  const QPixmap picture = readPictureFile(path);
  return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace treberon::gui
