#pragma once
// The program folder the assets go into. Every file is written whole or not
// at all, so an interrupted build never leaves a half picture behind.
#include <QByteArray>
#include <QDir>
#include <QString>

namespace assetgen {

class OutputFolder {
public:
  explicit OutputFolder(const QString& root);

  // relativePath uses "/" and may name subfolders; they are made as needed.
  void write(const QString& relativePath, const QByteArray& bytes) const;

private:
  QDir root_;
};

} // namespace assetgen
