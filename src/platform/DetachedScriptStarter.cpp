#include "platform/DetachedScriptStarter.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace treberon::platform {

bool DetachedScriptStarter::start(const std::filesystem::path& script) {
  const QString path = QString::fromStdString(script.string());
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) return false;
  // An executable without "#!" (or of a foreign format) fails to exec; the shell then reads it.
  if (file.isExecutable() && QProcess::startDetached(path, {})) return true;
  return QProcess::startDetached(QStringLiteral("/bin/sh"), {path});
}

}  // namespace treberon::platform
