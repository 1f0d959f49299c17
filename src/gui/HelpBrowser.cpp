#include "gui/HelpBrowser.h"

#include <QFileInfo>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

namespace treberon::gui {

void showHelpPage(QTextBrowser& browser, const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (!QFileInfo::exists(file)) {
    browser.setSource(QUrl());
    browser.setHtml(QStringLiteral("<p>Die Hilfeseite %1 ist nicht vorhanden.</p>").arg(file.toHtmlEscaped()));
    return;
  }
  const QUrl url = QUrl::fromLocalFile(file);
  // The same page is read again: it may have changed since. The brewer
  // stays where he was reading.
  if (browser.source() == url) {
    const int position = browser.verticalScrollBar()->value();
    browser.reload();
    browser.verticalScrollBar()->setValue(position);
  } else {
    browser.setSource(url);
  }
}

}  // namespace treberon::gui
