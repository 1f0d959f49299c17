#pragma once
// The sensor and controller links together: the Arduino link, the sensor
// batch files and the Arduino's extra functions, and the choice of the
// temperature source that shows and starts them.
#include "core/Form.h"
#include "core/NoticeWindow.h"
#include "core/Scheduler.h"
#include "core/SharedState.h"
#include "links/ArduinoLink.h"
#include "links/ExtraFunctions.h"
#include "links/SensorBatches.h"

namespace treberon {

// What the links need of the machine.
struct LinkPorts {
  UdpPort& udp;
  // A fresh serial port object for each USB connection of the Arduino.
  std::function<std::unique_ptr<ReadableSerialPort>()> newSerialPort;
  ProcessStarter& processes;
};

class SensorLinks {
 public:
  // `windowScale` gives the window scale factor; `mainWindowEnabled`
  // enables or disables the main window around the naming dialog.
  SensorLinks(Scheduler& scheduler, Form& form1, Form& form4, SharedState& state, NoticeWindow& notice,
              LinkPorts ports, std::function<double()> windowScale, std::function<void(bool)> mainWindowEnabled);

  // The temperature source chosen (ComboBox39).
  void ComboBox39Change();

  ArduinoLink arduino;
  SensorBatches batches;
  ExtraFunctions extraFunctions;

 private:
  ComboBox& source_;
  GroupBox& textFileGroup_;
  GroupBox& digitempGroup_;
  UpDown& sensorSelector_;
  Label& displayLabel_;
};

}  // namespace treberon
