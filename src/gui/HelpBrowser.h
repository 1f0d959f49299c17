#pragma once
// The help page on the sheet "Hilfe": Help/Help.html in a text browser,
// read afresh each time.
#include <string>

class QTextBrowser;

namespace treberon::gui {

void showHelpPage(QTextBrowser& browser, const std::string& path);

}  // namespace treberon::gui
