#include "gui/QtNoticeWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace treberon::gui {
namespace {

QString messageText(const std::string& message) {
  QString t = QString::fromStdString(message);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace

NoticeDialog::NoticeDialog(const NoticeLayout& layout, QWidget* parent) : QDialog(parent), layout_(layout) {
  setWindowTitle(QString::fromStdString(layout.title));
  setModal(true);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(9.0 * layout.scale);
  setFont(font);

  const auto iconKind =
      layout.kind == NoticeKind::Warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
  const int iconSize = static_cast<int>(32 * layout.scale);
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(iconKind).pixmap(iconSize, iconSize));
  auto* message = new QLabel(messageText(layout.message), this);
  message->setObjectName(QStringLiteral("message"));
  message->setWordWrap(layout.style == NoticeStyle::Captioned);

  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    auto* button = new QPushButton(QString::fromStdString(layout.buttons[i]), this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] { press(static_cast<int>(i)); });
    buttons_.push_back(button);
  }

  if (layout.style == NoticeStyle::Captioned) {
    // The caller's layout: fixed window, fixed buttons.
    setFixedSize(layout.width, layout.height);
    const int margin = static_cast<int>(16 * layout.scale);
    icon->setGeometry(margin, margin, iconSize, iconSize);
    message->setGeometry(margin + iconSize + margin / 2, margin, layout.messageWidth - iconSize,
                         layout.buttonRects.empty() ? layout.height / 2 : layout.buttonRects[0].top - 2 * margin);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (std::size_t i = 0; i < buttons_.size() && i < layout.buttonRects.size(); ++i) {
      const Rect& r = layout.buttonRects[i];
      buttons_[i]->setGeometry(r.left, r.top, r.width, r.height);
    }
  } else {
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(static_cast<int>(10 * layout.scale));
    top->addWidget(message, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (auto* b : buttons_) {
      b->setMinimumWidth(static_cast<int>(75 * layout.scale));
      row->addWidget(b);
    }
    row->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(static_cast<int>(12 * layout.scale));
    all->addLayout(row);
    all->setSizeConstraint(QLayout::SetFixedSize);
  }
  move(layout.left, layout.top);
}

void NoticeDialog::press(int index) {
  pressed_ = index;
  accept();
}

void NoticeDialog::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    press(layout_.enterButton);
  } else if (key == Qt::Key_Escape) {
    press(layout_.escapeButton);
  } else {
    QDialog::keyPressEvent(event);
  }
}

int QtNoticeWindow::show(const NoticeLayout& layout) {
  if (displayGone_) return -1;
  // The dialog may outlive nothing: it is deleted when closed, even if the
  // main window goes away while it is open.
  QPointer<NoticeDialog> dialog = new NoticeDialog(layout, mainWindow_);
  dialog->exec();
  const int result = dialog ? dialog->pressed() : -1;
  delete dialog.data();
  return result;
}

}  // namespace treberon::gui
