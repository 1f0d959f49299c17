/*
 * Joins the Arduino link, the sensor batches and the extra functions, and switches between
 * temperature sources. A change of ComboBox39 shows the controls that belong to the new source and
 * starts or stops the DIGITEMP measurement.
 */
#include "links/SensorLinks.h"

namespace treberon {

// Only newSerialPort is moved out of ports; its udp and processes members are references and stay
// usable for the initialisers that follow.
SensorLinks::SensorLinks(Scheduler& scheduler, Form& form1, Form& form4, SharedState& state, NoticeWindow& notice,
                         LinkPorts ports, std::function<double()> windowScale,
                         std::function<void(bool)> mainWindowEnabled)
    : arduino(scheduler, form1, state, ArduinoPorts{std::move(ports.newSerialPort), ports.udp}),
      batches(scheduler, form1, state, notice, ports.processes),
      extraFunctions(form1, form4, std::move(windowScale), std::move(mainWindowEnabled)),
      source_(form1.get<ComboBox>("ComboBox39")),
      textFileGroup_(form1.get<GroupBox>("GroupBox20")),
      digitempGroup_(form1.get<GroupBox>("GroupBox21")),
      sensorSelector_(form1.get<UpDown>("UpDown1")),
      displayLabel_(form1.get<Label>("Label63")) {
  source_.onChange = [this] { ComboBox39Change(); };
}

void SensorLinks::ComboBox39Change() {
  const std::string& source = source_.text();
  const bool digitemp = source == "DIGITEMP";
  arduino.showTab();
  textFileGroup_.setVisible(source == "Textdatei");
  digitempGroup_.setVisible(digitemp);
  sensorSelector_.setVisible(digitemp);
  if (digitemp) {
    // Brings selector and label in line with the chosen sensor before measuring starts: index 2
    // shows "IST S2".
    batches.ComboBox76Change();
    batches.startMeasuring();
  } else {
    displayLabel_.setCaption("IST");
    batches.stopMeasuring();
  }
}

}  // namespace treberon
