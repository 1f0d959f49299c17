/*
 * Walks the Qt resources under :/help/ and writes them below Help/ in the output folder, with the
 * version placeholder replaced.
 */
#include "HelpPages.h"

#include "AssetError.h"

#include <QDirIterator>
#include <QFile>

namespace assetgen {

void writeHelpPages(const OutputFolder& out) {
  const QString resourceRoot = QStringLiteral(":/help/");
  QDirIterator pages(resourceRoot, QDir::Files, QDirIterator::Subdirectories);
  int copied = 0;
  while (pages.hasNext()) {
    const QString source = pages.next();
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
      throw AssetError("cannot read built-in " + source.toStdString());
    // The pages name the version of the build.
    const QByteArray page = file.readAll().replace("@TREBERON_VERSION@", TREBERON_VERSION);
    // Cutting off the root keeps subfolders: :/help/a/b.html becomes Help/a/b.html.
    out.write(QStringLiteral("Help/") + source.mid(resourceRoot.size()), page);
    ++copied;
  }
  // A missing resource root yields no entries rather than an error, so only the count reveals it.
  if (copied == 0)
    throw AssetError("no help pages built into the generator");
}

} // namespace assetgen
