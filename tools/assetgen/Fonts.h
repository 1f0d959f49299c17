#pragma once
// The one font family of all pictures. Named explicitly, so the pictures do
// not change with the desktop's default font.
#include <QFont>

namespace assetgen {

QFont pictureFont(int pixelSize, bool bold);

} // namespace assetgen
