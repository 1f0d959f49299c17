#pragma once
// Qt's own texts (file and print dialogs, its warnings) in German: the
// program is German whatever the system's language is.
class QCoreApplication;

namespace treberon::gui {

// Loads Qt's German catalogue into the application; false when the machine
// has none (the dialogs then stay in Qt's English).
bool installQtGermanTranslation(QCoreApplication& app);

}  // namespace treberon::gui
