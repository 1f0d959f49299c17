#pragma once
// The program's icon, Graphics/treberon-256.png of the program folder: the
// windows and the task bar show it. Without the file there is no icon of
// our own, which is no error.
#include <QIcon>
#include <QString>

#include <string>

namespace treberon::gui {

inline constexpr const char* kProgramIconFile = "Graphics/treberon-256.png";

// The icon's file, or an empty text when there is none.
QString programIconPath(const std::string& programDir);
QIcon programIcon(const std::string& programDir);

}  // namespace treberon::gui
