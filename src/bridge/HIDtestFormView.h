#pragma once
// The bridge's window: widgets bound to HIDtestForm, which holds all logic.
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace fuehlwerk {

class HIDtestForm;

class HIDtestFormView : public QWidget {
  Q_OBJECT
 public:
  explicit HIDtestFormView(HIDtestForm& form, QWidget* parent = nullptr);
  ~HIDtestFormView() override;

  // Shows the window in the middle of the screen; AppMover takes it on from there.
  void showCentred();

  static constexpr QSize kClientSize{321, 375};

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void connectControls();
  void refresh();
  void appendNewLogLines();
  static void followTimer(QTimer& timer, int intervalMs, bool enabled);

  HIDtestForm& form_;
  QPushButton* button1_ = nullptr;
  QPushButton* button2_ = nullptr;
  QPushButton* button3_ = nullptr;
  QLineEdit* edit5_ = nullptr;
  QComboBox* comboBox1_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  std::array<QLineEdit*, 4> sensorEdits_{};
  QPlainTextEdit* inputWindow_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTimer* appMover_ = nullptr;
  qint64 logLinesShown_ = 0;
};

}  // namespace fuehlwerk
