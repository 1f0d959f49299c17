/*
 * Puts bytes into files below one root folder, making folders on the way. A failure at any step
 * throws AssetError with the path, so a caller that gets past write has its file.
 */
#include "OutputFolder.h"

#include "AssetError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace assetgen {

OutputFolder::OutputFolder(const QString& root) : root_(root) {
  if (!root_.mkpath(QStringLiteral(".")))
    throw AssetError("cannot create folder " + root.toStdString());
}

void OutputFolder::write(const QString& relativePath, const QByteArray& bytes) const {
  const QString path = root_.filePath(relativePath);
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(folder))
    throw AssetError("cannot create folder " + folder.toStdString());

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw AssetError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
  // QSaveFile writes to a temporary file, and only commit puts it in place; a short write skips
  // commit and leaves an existing file as it was.
  if (file.write(bytes) != bytes.size() || !file.commit())
    throw AssetError("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

} // namespace assetgen
