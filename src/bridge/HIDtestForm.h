#pragma once
// The bridge's window without its widgets: controls, start sequence, HID
// scan, report handler, the tick that writes the temperature file.
//
// treberon heats on the last line of that file, so a line is only ever a
// reading that the sensor sent: a tick writes the chosen sensor's reading
// when a report of it came since the previous tick, and nothing otherwise
// (no device, none open, the device lost, or that sensor silent). treberon
// then sees a silent feed and cuts the heater. While no device is open, each
// tick scans again, so a sensor plugged in (again) is taken up; an open device
// silent for kLostAfterSilentTicks ticks is taken as lost and scanned for anew.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "ErrorReporter.h"
#include "FormControls.h"
#include "HidDeviceRecord.h"
#include "HidPort.h"
#include "Timestamp.h"

namespace fuehlwerk {

struct HIDtestFormEnvironment {
  HidPort& hid;
  TimestampSource& clock;
  ErrorReporter& errors;
  QString settingsFolder;          // where Settings.txt lives: the working folder
  QString programDir;              // folder of the program, with a trailing "/"
  QString defaultTemperatureFile;  // Edit5 before any settings are read
};

class HIDtestForm {
 public:
  static inline const QString kSensorProductName = QStringLiteral("AVR Temp Sensor");
  // An open device that sent no report for this many ticks (15 s) is taken as lost.
  static constexpr int kLostAfterSilentTicks = 3;

  // Where the device stands, for the status line.
  enum class DeviceState { NotScanned, NoneFound, OpenFailed, Lost, Open };

  explicit HIDtestForm(HIDtestFormEnvironment environment);
  ~HIDtestForm();  // no report reaches a form that is gone

  HIDtestForm(const HIDtestForm&) = delete;
  HIDtestForm& operator=(const HIDtestForm&) = delete;

  // Start steps after the single-instance check: settings, file reset, handler, scan and open.
  void FormCreate();

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Edit5Exit();
  void Timer1Timer();
  void AppMoverTimer();
  void HIDReport(std::span<const std::uint8_t> report);

  // User edits, taken over by the view.
  void setEdit5Text(const QString& text);
  void setComboBox1Index(int index);

  // Called after every change of a control, so a view can follow.
  void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

  static constexpr QStringView caption() { return u"Fuehlwerk"; }
  const ButtonControl& Button1() const { return button1_; }
  const ButtonControl& Button2() const { return button2_; }
  const ButtonControl& Button3() const { return button3_; }
  const EditControl& Edit5() const { return edit5_; }
  const ComboBoxControl& ComboBox1() const { return comboBox1_; }
  const EditControl& Edit1() const { return sensorEdits_[0]; }
  const EditControl& Edit2() const { return sensorEdits_[1]; }
  const EditControl& Edit3() const { return sensorEdits_[2]; }
  const EditControl& Edit4() const { return sensorEdits_[3]; }
  const MemoControl& InputWindow() const { return inputWindow_; }
  const TimerControl& Timer1() const { return timer1_; }
  const TimerControl& AppMover() const { return appMover_; }
  // Whether lines are written, and if not, why (German, for the window).
  const LabelControl& StatusLabel() const { return statusLabel_; }
  const WindowPlacement& placement() const { return placement_; }

  bool deviceOpen() const { return deviceOpen_; }
  int openDeviceNumber() const { return openDeviceNumber_; }
  DeviceState deviceState() const { return deviceState_; }

 private:
  enum class ScanLog { Full, Quiet };

  bool applySettingsFile();
  // Quiet: a rescan while running, which logs only a device it opens.
  void ScanAndOpen(ScanLog log);
  // At a tick: takes a silent device as lost, and scans while none is open.
  void watchDevice();
  void addInformationBlock(int number);
  std::size_t chosenSensorIndex() const;
  void forgetReadings();
  void updateStatus();
  void notifyChanged();

  HIDtestFormEnvironment env_;

  ButtonControl button1_{QStringLiteral("Speichern"), true};
  ButtonControl button2_{QStringLiteral("Starten"), false};
  ButtonControl button3_{QStringLiteral("Stoppen"), true};
  EditControl edit5_;
  ComboBoxControl comboBox1_;
  std::array<EditControl, 4> sensorEdits_;
  MemoControl inputWindow_;
  TimerControl timer1_{5000, true};
  TimerControl appMover_{20, true};
  LabelControl statusLabel_;
  WindowPlacement placement_;

  HidDeviceList devices_{};
  std::uint8_t deviceCount_ = 0;
  int openDeviceNumber_ = -1;
  bool deviceOpen_ = false;
  DeviceState deviceState_ = DeviceState::NotScanned;
  bool started_ = false;              // the start got as far as the scan
  std::array<bool, 4> newReading_{};  // a report of sensor n+1 came since the last tick
  int silentTicks_ = 0;               // ticks since the open device's last report
  bool wroteLastTick_ = false;

  std::function<void()> changed_;
};

}  // namespace fuehlwerk
