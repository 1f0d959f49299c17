#pragma once
// The sensor and controller links together: the Arduino link, the sensor
// batch files, the DS18B20 of the shipped script and the Arduino's extra
// functions, and the choice of the temperature source that shows and
// starts them.
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/ArduinoLink.h"
#include "links/ExtraFunctions.h"
#include "links/SensorBatches.h"
#include "links/W1SensorSetup.h"
#include "links/W1Sensors.h"
#include "core/TemperatureSource.h"

namespace treberon {

// What the links need of the machine.
struct LinkPorts {
  UdpPort& udp;
  // A fresh serial port object for each USB connection of the Arduino.
  std::function<std::unique_ptr<ReadableSerialPort>()> newSerialPort;
  ProcessStarter& processes;
  // The DS18B20 on the kernel's 1-Wire bus, read away from the UI.
  W1SensorScanner& w1;
};

class SensorLinks {
 public:
  // `mainWindowEnabled` enables or disables the main window around the
  // naming dialog.
  SensorLinks(Scheduler& scheduler, Form& form1, Form& form4, SharedState& state, NoticeWindow& notice,
              LinkPorts ports, std::function<void(bool)> mainWindowEnabled);

  // The temperature source chosen (ComboBox39).
  void ComboBox39Change();
  // The settings begin to load (true) or have loaded (false).
  void settingsLoading(bool loading);

  ArduinoLink arduino;
  W1SensorSetup w1;
  SensorBatches batches;
  ExtraFunctions extraFunctions;

 private:
  // The groups of the settings page that belong to the source.
  void showSourceGroups();

  TemperatureSourceChoice source_;
  GroupBox& textFileGroup_;
  GroupBox& digitempGroup_;
  GroupBox& w1Group_;
  UpDown& sensorSelector_;
  Label& displayLabel_;
};

}  // namespace treberon
