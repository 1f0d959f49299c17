/*
 * Binds Qt widgets to an HIDtestForm in both directions. Widget signals and timer ticks call the
 * form's handlers, and the form's changed handler calls refresh(), which copies the form's state
 * back into the widgets. The form's timers are plain data, so the two QTimers here supply the real
 * ticks. The widgets must be built before the first refresh(), and the form must outlive the view,
 * whose destructor still calls it.
 */
#include "HIDtestFormView.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include "HIDtestForm.h"

namespace fuehlwerk {
namespace {

// Geometry of the client area, 321 x 375.
constexpr int kMargin = 8;
constexpr int kSensorRowTop = 10;
// Four rows start at 10, 38, 66 and 94; the last ends at 117, clear of the file label at 126.
constexpr int kSensorRowPitch = 28;
constexpr int kSensorLabelWidth = 64;
constexpr int kSensorEditLeft = kMargin + kSensorLabelWidth;
constexpr int kSensorEditWidth = 56;
constexpr int kRowHeight = 23;
constexpr int kRightColumnLeft = 176;
constexpr int kRightColumnWidth = 321 - kMargin - kRightColumnLeft;
// The column is 137 wide, so this is 65 after integer division and the gap between the buttons
// comes to 7.
constexpr int kHalfButtonWidth = (kRightColumnWidth - 6) / 2;
constexpr int kWideWidth = 321 - 2 * kMargin;
constexpr int kFileLabelTop = 126;
constexpr int kFileEditTop = 144;
constexpr int kStatusTop = 170;
constexpr int kStatusHeight = 34;  // two lines of the default font
// The status text ends exactly here (170 + 34), so a taller status needs everything below it moved
// down.
constexpr int kOutputLabelTop = 204;
constexpr int kOutputTop = 222;

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(left, top, width, kRowHeight);
  return l;
}

}  // namespace

// The final refresh() fills the still empty widgets and starts the timers the form has enabled,
// without waiting for the form's first change.
HIDtestFormView::HIDtestFormView(HIDtestForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setWindowTitle(HIDtestForm::caption().toString());
  setFixedSize(kClientSize);
  buildControls();
  connectControls();
  form_.setChangedHandler([this] { refresh(); });
  refresh();
}

// The handler captures this view, so it is taken back before the widgets it would write to are
// destroyed.
HIDtestFormView::~HIDtestFormView() { form_.setChangedHandler(nullptr); }

void HIDtestFormView::buildControls() {
  for (int i = 0; i < static_cast<int>(sensorEdits_.size()); ++i) {
    const int top = kSensorRowTop + i * kSensorRowPitch;
    label(this, QStringLiteral("Sensor %1:").arg(i + 1), kMargin, top, kSensorLabelWidth);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    edit->setGeometry(kSensorEditLeft, top, kSensorEditWidth, kRowHeight);
    edit->setAlignment(Qt::AlignRight);
    // A reading is the device's; a typed value would go to the brew as one.
    edit->setReadOnly(true);
    sensorEdits_[static_cast<std::size_t>(i)] = edit;
    label(this, QStringLiteral("°C"), kSensorEditLeft + kSensorEditWidth + 4, top, 24);
  }

  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName(QStringLiteral("ComboBox1"));
  comboBox1_->setGeometry(kRightColumnLeft, kSensorRowTop, kRightColumnWidth, kRowHeight);

  button2_ = new QPushButton(this);
  button2_->setObjectName(QStringLiteral("Button2"));
  button2_->setGeometry(kRightColumnLeft, kSensorRowTop + kSensorRowPitch, kHalfButtonWidth, kRowHeight + 2);
  button3_ = new QPushButton(this);
  button3_->setObjectName(QStringLiteral("Button3"));
  // Placed from the column's right edge, so the rounding of the half width falls into the gap and
  // the edge stays flush with Button1.
  button3_->setGeometry(kRightColumnLeft + kRightColumnWidth - kHalfButtonWidth, kSensorRowTop + kSensorRowPitch,
                        kHalfButtonWidth, kRowHeight + 2);
  button1_ = new QPushButton(this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(kRightColumnLeft, kSensorRowTop + 3 * kSensorRowPitch, kRightColumnWidth, kRowHeight + 2);

  label(this, QStringLiteral("Temperatur-Log-Datei:"), kMargin, kFileLabelTop, kWideWidth);
  edit5_ = new QLineEdit(this);
  edit5_->setObjectName(QStringLiteral("Edit5"));
  edit5_->setGeometry(kMargin, kFileEditTop, kWideWidth, kRowHeight);
  // The filter is used because leaving the field must be judged by its focus reason, see
  // eventFilter().
  edit5_->installEventFilter(this);

  // Whether readings are written: the brewer must see at a glance when not.
  statusLabel_ = new QLabel(this);
  statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
  statusLabel_->setGeometry(kMargin, kStatusTop, kWideWidth, kStatusHeight);
  statusLabel_->setWordWrap(true);
  statusLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  label(this, QStringLiteral("Device output:"), kMargin, kOutputLabelTop, kWideWidth);
  inputWindow_ = new QPlainTextEdit(this);
  inputWindow_->setObjectName(QStringLiteral("InputWindow"));
  inputWindow_->setGeometry(kMargin, kOutputTop, kWideWidth, kClientSize.height() - kMargin - kOutputTop);
  inputWindow_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  inputWindow_->setLineWrapMode(QPlainTextEdit::NoWrap);
  inputWindow_->setReadOnly(true);
  // The same limit as the form's memo, so the widget drops its oldest lines as the memo does.
  inputWindow_->setMaximumBlockCount(static_cast<int>(MemoControl::kMaxLines));
  inputWindow_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  // Both timers are created stopped; refresh() gives them their interval and starts them through
  // followTimer().
  timer1_ = new QTimer(this);
  appMover_ = new QTimer(this);
}

void HIDtestFormView::connectControls() {
  connect(button1_, &QPushButton::clicked, this, [this] { form_.Button1Click(); });
  connect(button2_, &QPushButton::clicked, this, [this] { form_.Button2Click(); });
  connect(button3_, &QPushButton::clicked, this, [this] { form_.Button3Click(); });
  // textEdited fires for typing only, not for setText(), so refresh() cannot feed the form's own
  // text back to it.
  connect(edit5_, &QLineEdit::textEdited, this, [this](const QString& text) { form_.setEdit5Text(text); });
  connect(comboBox1_, &QComboBox::activated, this, [this](int index) { form_.setComboBox1Index(index); });
  connect(timer1_, &QTimer::timeout, this, [this] { form_.Timer1Timer(); });
  // AppMoverTimer() disables its timer and notifies, so the refresh() inside this call stops the
  // QTimer after one shot.
  connect(appMover_, &QTimer::timeout, this, [this] { form_.AppMoverTimer(); });
}

// Edit5Exit() replaces a path whose file does not exist, so a half-typed path must survive a brief
// switch to another window.
bool HIDtestFormView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit5_ && event->type() == QEvent::FocusOut) {
    // Switching to another window or opening a menu does not leave the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) form_.Edit5Exit();
  }
  // The event is passed on, so the line edit still does its own focus handling.
  return QWidget::eventFilter(watched, event);
}

void HIDtestFormView::showCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
}

// Each decoded report leads to a refresh(). With one report a second, a restart each time would
// keep the 5000 ms tick from ever firing.
void HIDtestFormView::followTimer(QTimer& timer, int intervalMs, bool enabled) {
  // Starting a running timer would restart its interval, so only changes act.
  if (timer.interval() != intervalMs) timer.setInterval(intervalMs);
  if (enabled && !timer.isActive()) timer.start();
  if (!enabled && timer.isActive()) timer.stop();
}

void HIDtestFormView::refresh() {
  const auto setButton = [](QPushButton* button, const ButtonControl& control) {
    button->setText(control.caption);
    button->setEnabled(control.enabled);
  };
  setButton(button1_, form_.Button1());
  setButton(button2_, form_.Button2());
  setButton(button3_, form_.Button3());

  {
    const QSignalBlocker block(edit5_);
    // setText() moves the cursor to the end. Typed text has already reached the form, so it
    // compares equal here and the cursor stays put.
    if (edit5_->text() != form_.Edit5().text) edit5_->setText(form_.Edit5().text);
  }
  {
    const QSignalBlocker block(comboBox1_);
    // Comparing the count is enough, as the form fills its list once in its constructor; in effect
    // this runs at the first refresh.
    if (comboBox1_->count() != form_.ComboBox1().items.size()) {
      comboBox1_->clear();
      comboBox1_->addItems(form_.ComboBox1().items);
    }
    comboBox1_->setCurrentIndex(form_.ComboBox1().itemIndex);
  }
  if (statusLabel_->text() != form_.StatusLabel().caption) statusLabel_->setText(form_.StatusLabel().caption);
  // Set only on a change: a style sheet is parsed anew each time, and reports come often.
  const QString statusStyle =
      form_.StatusLabel().warning ? QStringLiteral("color: #b00000; font-weight: bold;") : QString();
  if (statusLabel_->styleSheet() != statusStyle) statusLabel_->setStyleSheet(statusStyle);
  // The order must match sensorEdits_, where index 0 is sensor 1.
  const std::array<const EditControl*, 4> sensors = {&form_.Edit1(), &form_.Edit2(), &form_.Edit3(), &form_.Edit4()};
  for (std::size_t i = 0; i < sensors.size(); ++i) sensorEdits_[i]->setText(sensors[i]->text);

  appendNewLogLines();
  followTimer(*timer1_, form_.Timer1().intervalMs, form_.Timer1().enabled);
  followTimer(*appMover_, form_.AppMover().intervalMs, form_.AppMover().enabled);

  const WindowPlacement& placement = form_.placement();
  if (placement.left && placement.top && pos() != QPoint(*placement.left, *placement.top)) {
    move(*placement.left, *placement.top);
  }
}

// Appends only what is new, so the log is not rebuilt at each refresh. With 10 lines added and 7
// shown, the last 3 of the memo are appended.
void HIDtestFormView::appendNewLogLines() {
  const MemoControl& memo = form_.InputWindow();
  // The memo may have dropped lines not yet shown: with 12000 added since the last call it holds
  // 10000, and the cap keeps the start index at 0 instead of -2000.
  const qint64 unseen = std::min<qint64>(memo.linesAdded - logLinesShown_, memo.lines.size());
  for (qsizetype i = memo.lines.size() - unseen; i < memo.lines.size(); ++i) inputWindow_->appendPlainText(memo.lines.at(i));
  // Taken from the total rather than raised by unseen, so dropped lines count as shown and are not
  // looked for again.
  logLinesShown_ = memo.linesAdded;
}

}  // namespace fuehlwerk
