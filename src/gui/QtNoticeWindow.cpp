#include "gui/QtNoticeWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace treberon::gui {
namespace {

QString messageText(const std::string& message) {
  QString t = QString::fromStdString(message);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

// Room the title bar and the window frame take beyond the client area.
constexpr int kWindowFrame = 40;
constexpr int kSideFrame = 10;

// The message as read-only text: it wraps (also inside a word too long for
// a line) and scrolls when it is taller than the screen allows.
QTextEdit* messageView(const QString& text, QWidget* parent) {
  auto* view = new QTextEdit(parent);
  view->setObjectName(QStringLiteral("message"));
  view->setReadOnly(true);
  view->setFrameShape(QFrame::NoFrame);
  view->setFocusPolicy(Qt::NoFocus);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  view->setLineWrapMode(QTextEdit::WidgetWidth);
  view->viewport()->setAutoFillBackground(false);
  view->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  view->document()->setDocumentMargin(0);
  view->setPlainText(text);
  return view;
}

// Measured on a copy: the view lays its own text out for its current size.
int textHeightAt(const QTextEdit& view, int width) {
  const std::unique_ptr<QTextDocument> doc(view.document()->clone());
  doc->setDefaultFont(view.font());
  doc->setTextWidth(width);
  return static_cast<int>(std::ceil(doc->size().height()));
}

int naturalTextWidth(const QTextEdit& view) {
  const std::unique_ptr<QTextDocument> doc(view.document()->clone());
  doc->setDefaultFont(view.font());
  doc->setTextWidth(-1);
  return static_cast<int>(std::ceil(doc->idealWidth()));
}

// What a title bar needs for a title: the text in the title font (a
// little larger and bolder than the window's on most desktops) and the
// window menu, minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 160;
int titleBarWidth(const QString& title) {
  QFont font = QApplication::font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtons;
}

QRect screenArea(const NoticeLayout& layout, QWidget* parent) {
  QScreen* screen = QGuiApplication::screenAt(QPoint(layout.left, layout.top));
  if (screen == nullptr && parent != nullptr) screen = parent->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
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
  message_ = messageView(messageText(layout.message), this);
  message_->setFont(font);

  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    auto* button = new QPushButton(QString::fromStdString(layout.buttons[i]), this);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, i] { press(static_cast<int>(i)); });
    buttons_.push_back(button);
  }

  const QRect screen = screenArea(layout, parent);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, message_);
  QSize windowSize;
  if (layout.style == NoticeStyle::Captioned) {
    // The caller's width and buttons; the window grows downwards to its
    // text, the buttons keep their distance below it.
    const int margin = static_cast<int>(16 * layout.scale);
    const int textLeft = margin + iconSize + margin / 2;
    const int textWidth = layout.messageWidth - iconSize;
    const int leastButtonTop = layout.buttonRects.empty() ? layout.height / 2 : layout.buttonRects[0].top;
    const int belowButtons = layout.height - leastButtonTop;
    const int leastTextHeight = leastButtonTop - 2 * margin;
    const int mostTextHeight = std::max(leastTextHeight, screen.height() - kWindowFrame - belowButtons - 2 * margin);
    int textHeight = std::max(leastTextHeight, textHeightAt(*message_, textWidth));
    if (textHeight > mostTextHeight) textHeight = mostTextHeight;
    const int shift = textHeight - leastTextHeight;
    windowSize = QSize(layout.width, layout.height + shift);
    setFixedSize(windowSize);
    icon->setGeometry(margin, margin, iconSize, iconSize);
    message_->setGeometry(textLeft, margin, textWidth, textHeight);
    for (std::size_t i = 0; i < buttons_.size() && i < layout.buttonRects.size(); ++i) {
      const Rect& r = layout.buttonRects[i];
      buttons_[i]->setGeometry(r.left, r.top + shift, r.width, r.height);
    }
  } else {
    // The window takes the size of its text, up to the screen.
    const int spacing = static_cast<int>(10 * layout.scale);
    const int gap = static_cast<int>(12 * layout.scale);
    const int chrome = 2 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + iconSize + spacing;
    // Wide enough for its title beside the title bar's buttons, too.
    const int forTitle = titleBarWidth(windowTitle()) - chrome;
    const int textWidth = std::min(std::max(naturalTextWidth(*message_), forTitle),
                                   screen.width() - 2 * kSideFrame - chrome - scrollBar);
    const int textHeight = textHeightAt(*message_, textWidth);
    message_->setFixedSize(textWidth, std::max(textHeight, 1));
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(spacing);
    top->addWidget(message_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (auto* b : buttons_) {
      b->setMinimumWidth(static_cast<int>(75 * layout.scale));
      row->addWidget(b);
    }
    row->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addSpacing(gap);
    all->addLayout(row);
    all->setSizeConstraint(QLayout::SetFixedSize);
    windowSize = all->sizeHint();
    const int excess = windowSize.height() - (screen.height() - kWindowFrame);
    if (excess > 0) {
      // Too tall for the screen: the text scrolls, beside its scroll bar.
      message_->setFixedSize(textWidth + scrollBar, textHeight - excess);
      windowSize += QSize(scrollBar, -excess);
    }
  }
  // Opened where the caller says; moved only as far as a large window needs
  // to stay on the screen (one wider than the screen stays where it is).
  const auto onScreen = [](int wanted, int first, int end, int size) {
    return size > end - first ? wanted : std::max(first, std::min(wanted, end - size));
  };
  move(onScreen(layout.left, screen.left(), screen.right() + 1 - kSideFrame, windowSize.width()),
       onScreen(layout.top, screen.top(), screen.bottom() + 1 - kWindowFrame, windowSize.height()));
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

QWidget* QtNoticeWindow::owner() const {
  // A message of a dialog belongs to that dialog: it opens above it, also
  // above one that stays on top, and takes the input from it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) return active;
  return mainWindow_;
}

int QtNoticeWindow::show(const NoticeLayout& layout) {
  if (displayGone_) return -1;
  QWidget* owner = this->owner();
  // The dialog may outlive nothing: it is deleted when closed, even if the
  // window it belongs to goes away while it is open.
  QPointer<NoticeDialog> dialog = new NoticeDialog(layout, owner);
  if (owner != nullptr && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  open_.push_back(dialog);
  if (layout.callsBrewer && onCallOpened) onCallOpened(layout);
  dialog->exec();
  open_.pop_back();
  const int result = dialog ? dialog->pressed() : -1;
  delete dialog.data();
  return result;
}

void QtNoticeWindow::press(int index) {
  if (open_.empty() || open_.back().isNull()) return;
  if (index < 0 || index >= static_cast<int>(open_.back()->buttons().size())) return;
  open_.back()->press(index);
}

}  // namespace treberon::gui
