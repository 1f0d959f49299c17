/*
 * Joins the sensor links to the temperature source the brewer picks: one change handler shows the
 * matching groups and starts or stops the DIGITEMP measurement. The constructor builds the parts
 * and hooks that handler to the source list. Loading the settings takes a second path, which holds
 * measuring at its start and, at its end, sets the groups before releasing it.
 */
#include "links/SensorLinks.h"

namespace treberon {

// Members are built in the order the class declares them, so w1 must stay declared before batches,
// which takes a reference to it.
SensorLinks::SensorLinks(Scheduler& scheduler, Form& form1, Form& form4, SharedState& state, NoticeWindow& notice,
                         LinkPorts ports, std::function<void(bool)> mainWindowEnabled)
    : arduino(scheduler, form1, state, ArduinoPorts{std::move(ports.newSerialPort), ports.udp}),
      w1(scheduler, form1, state, notice, ports.w1),
      batches(scheduler, form1, state, notice, ports.processes, w1),
      extraFunctions(form1, form4, std::move(mainWindowEnabled)),
      source_(form1),
      textFileGroup_(form1.get<GroupBox>("GroupBox20")),
      digitempGroup_(form1.get<GroupBox>("GroupBox21")),
      w1Group_(form1.get<GroupBox>("GroupBoxW1")),
      sensorSelector_(form1.get<UpDown>("UpDown1")),
      displayLabel_(form1.get<Label>("Label63")) {
  source_.list().onChange = [this] { ComboBox39Change(); };
  // A running Externe_Sensorsoftware.bat takes up the brewer's new choice.
  w1.setChangeFollower([this] { batches.restartIfRunning(3); });
}

void SensorLinks::ComboBox39Change() {
  const bool digitemp = source_.is(TemperatureSource::Digitemp);
  arduino.showTab();
  showSourceGroups();
  if (digitemp) {
    batches.ComboBox76Change();
    batches.startMeasuring();
  } else {
    // Drops the sensor number that UpDown1Click writes here, as in "IST S2".
    displayLabel_.setCaption("IST");
    batches.stopMeasuring();
  }
}

void SensorLinks::showSourceGroups() {
  const TemperatureSource source = source_.source();
  textFileGroup_.setVisible(source == TemperatureSource::TextFile);
  w1Group_.setVisible(source == TemperatureSource::TextFile);
  digitempGroup_.setVisible(source == TemperatureSource::Digitemp);
  sensorSelector_.setVisible(source == TemperatureSource::Digitemp);
}

void SensorLinks::settingsLoading(bool loading) {
  // A SetupFile without the line of the source leaves the form's default.
  if (!loading) showSourceGroups();
  batches.holdMeasuring(loading);
}

}  // namespace treberon
