/*
 * Runs the Arduino link over a fake UDP port. The tests set the link up through the form's
 * controls, let the supervision interval pass so that the link opens or closes, then deliver
 * datagrams or look at what was sent. Results are read from the shared state, the form and the
 * trace. A second fixture runs a whole brew on the same link to see what happens when the readings
 * stop.
 */
#include <string>
#include <vector>

#include "LinkRig.h"
#include "links/ControllerMessage.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

class ArduinoLan : public LinkTest {
 protected:
  // Fills in the LAN settings but takes nothing into use yet; a test does that with asSensor() or
  // asRelays().
  void SetUp() override {
    LinkTest::SetUp();
    choose("ComboBox38", "LAN / WLAN");
    choose("ComboBox36", "5000");
    choose("ComboBox37", "5001");
    f().get<Edit>("Edit96").setText("192.168.178.255");
    f().get<Edit>("Edit96").leave();
  }
  // Makes the Arduino the temperature source and waits one supervision interval, after which the
  // port is expected to be open.
  void asSensor() {
    choose("ComboBox39", "ARDUINO");
    ms(ArduinoLink::kSupervisionMs);
  }
  // The other way to take the link into use: the Arduino switches the loads, while the temperature
  // source stays as it was.
  void asRelays() {
    tick("Arduino", true);
    ms(ArduinoLink::kSupervisionMs);
  }
};

TEST_F(ArduinoLan, ReadingsReachTheTemperatureTickAndTheTrace) {
  asSensor();
  ASSERT_EQ(fx.udp.listening, 5001);
  EXPECT_TRUE(f().get<TabSheet>("TabSheet8").visible());
  fx.udp.deliver("T04.5t");
  EXPECT_EQ(s().ArduinoTempText, "04.5");
  // The datagram changes the text at once, with its leading zero; the actual temperature follows
  // with the temperature tick, so a second has to pass.
  ms(1000);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().ActualTemp), 4.5);
  EXPECT_EQ(trace().back(), "UDP-IN - 21.12.2026 04:05:06 - 04.5 °C");
}

TEST_F(ArduinoLan, ImplausibleUnreadableAndForeignDatagramsLeaveTheTemperature) {
  asSensor();
  // Sets the value that must survive. It also makes 30.0 a jump, from 4.5.
  fx.udp.deliver("T04.5t");
  const std::size_t traced = trace().size();
  // Rejected: a jump, a text that is no number.
  for (const std::string& rejected : {std::string("T30.0t"), std::string("Tab.ct"), std::string("T\0\0\0\0t", 6)}) {
    fx.udp.deliver(rejected);
  }
  // Ignored: not of the reading's form, of any length.
  for (const std::string& ignored :
       {std::string("T100.0t"), std::string(), std::string("T"), std::string("T04.5"), std::string("x04.5t"),
        std::string(70000, 'T')}) {
    fx.udp.deliver(ignored);
  }
  ms(1000);
  EXPECT_EQ(s().ArduinoTempText, "04.5");
  EXPECT_DOUBLE_EQ(static_cast<double>(s().ActualTemp), 4.5);
  // Exactly three new lines means one for each rejected text and none for the ignored datagrams.
  EXPECT_EQ(std::vector<std::string>(trace().begin() + static_cast<std::ptrdiff_t>(traced), trace().end()),
            std::vector<std::string>(3, "Temperaturwert unplausibel"));
}

TEST_F(ArduinoLan, TheSensorTypeDisplayReadsNothing) {
  choose("ComboBox35", "Display");
  asSensor();
  fx.udp.deliver("T04.5t");
  // 21.0 is the text from before the datagram.
  EXPECT_EQ(s().ArduinoTempText, "21.0");
}

TEST_F(ArduinoLan, TheControllerMessageGoesOutEverySecondToTheAddressGiven) {
  asRelays();
  s().HeaterState = 1;
  s().TargetTemp = 65;
  // Messages already sent while the link came up would spoil the count of one per second.
  fx.udp.sent.clear();
  ms(5000);
  ASSERT_EQ(fx.udp.sent.size(), 5U);
  for (const auto& sent : fx.udp.sent) {
    EXPECT_EQ(sent.host, "192.168.178.255");
    EXPECT_EQ(sent.port, 5000);
  }
  EXPECT_EQ(fx.udp.sent.back().bytes, controllerMessage(controllerInputsOf(s(), "NTC10000")));
  // With the heater as the one load switched on, the byte after the start mark is 1.
  EXPECT_EQ(fx.udp.sent.back().bytes[1], 0x01);

  f().get<Edit>("Edit96").setText("127.0.0.1");
  f().get<Edit>("Edit96").leave();
  ms(1000);
  EXPECT_EQ(fx.udp.sent.back().host, "127.0.0.1");
}

TEST_F(ArduinoLan, ASendErrorIsTraced) {
  asRelays();
  fx.udp.failSends = true;
  ms(1000);
  EXPECT_EQ(trace().back(), "IP antwortet nicht");
}

TEST_F(ArduinoLan, APortThatIsNoNumberLeavesTheLinkDownAndIsRetried) {
  type("ComboBox37", "50x1");
  asSensor();
  EXPECT_FALSE(arduino().udpReady());
  EXPECT_FALSE(fx.udp.listening.has_value());
  // The link stays down for as long as the text is wrong. Once it is corrected, the next
  // supervision opens the port without the Arduino being chosen again.
  ms(2000);
  EXPECT_FALSE(arduino().udpReady());
  type("ComboBox37", "5003");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_TRUE(arduino().udpReady());
  EXPECT_EQ(fx.udp.listening, 5003);
  // The empty entry at the end of Port-OUT is no port either.
  type("ComboBox36", "");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(arduino().udpReady());
}

TEST_F(ArduinoLan, APortTakenByAnotherProgramIsTracedOnceAndAnotherPortRetried) {
  fx.udp.busyPort = 5001;
  asSensor();
  ms(5000);
  // Five seconds cover several supervision intervals, yet the port is asked for once: a refused
  // port is not tried again until the setting changes, which also keeps the trace from filling up.
  EXPECT_EQ(fx.udp.listens, 1);
  EXPECT_EQ(trace().back(), "Port-IN 5001 kann nicht geöffnet werden");
  choose("ComboBox37", "5002");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_EQ(fx.udp.listening, 5002);
}

TEST_F(ArduinoLan, ALinkNoLongerInUseIsClosed) {
  asSensor();
  choose("ComboBox39", "Textdatei");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(fx.udp.listening.has_value());
  EXPECT_FALSE(arduino().Tmr_Rcv().enabled());
  EXPECT_FALSE(f().get<TabSheet>("TabSheet8").visible());
}

// An idle program is not woken for an Arduino nobody uses; taken into use
// by the brewer or by the setup file, the link is up within the half second.
TEST_F(ArduinoLan, TheSupervisionSleepsWhileNoArduinoIsInUse) {
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(arduino().ArduinoTimer().enabled());
  // Each round takes the Arduino into use in one of the two ways and lets it go again. Either way
  // alone must wake the supervision timer, and letting go must both close the port and stop the
  // timer.
  for (const bool sensor : {true, false}) {
    if (sensor) {
      asSensor();
    } else {
      asRelays();
    }
    EXPECT_EQ(fx.udp.listening, 5001) << sensor;
    EXPECT_TRUE(arduino().ArduinoTimer().enabled()) << sensor;
    if (sensor) {
      choose("ComboBox39", "Textdatei");
    } else {
      tick("Arduino", false);
    }
    ms(ArduinoLink::kSupervisionMs);
    EXPECT_FALSE(fx.udp.listening.has_value()) << sensor;
    EXPECT_FALSE(arduino().ArduinoTimer().enabled()) << sensor;
  }
  asSensor();
  ms(1000);  // the setup file is saved
  // After the restart no control is touched, so the open port can come just from the saved
  // settings.
  fx.restart();
  fx.program->FormCreate();
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_EQ(fx.udp.listening, 5001);
}

TEST_F(ArduinoLan, TheSettingsShowTheFieldsOfTheLinkChosen) {
  const char* lanFields[] = {"Label138", "Edit96", "ComboBox36", "ComboBox37"};
  const char* usbFields[] = {"Label141", "ComboBox40"};
  // USB comes first because SetUp() has already chosen the LAN; this way both rounds are a real
  // change. The receive timer's interval must follow the choice even though the Arduino is not in
  // use.
  for (const bool usb : {true, false}) {
    choose("ComboBox38", usb ? "USB" : "LAN / WLAN");
    for (const char* name : lanFields) EXPECT_EQ(f().find(name)->visible(), !usb) << name;
    for (const char* name : usbFields) EXPECT_EQ(f().find(name)->visible(), usb) << name;
    EXPECT_EQ(arduino().Tmr_Rcv().interval(), usb ? ArduinoLink::kUsbRhythmMs : ArduinoLink::kLanRhythmMs);
  }
}

TEST_F(ArduinoLan, TheSourceShowsItsGroupsAndTheArduinoTab) {
  struct Row {
    const char* source;
    bool relays;
    bool tab, textFile, digitemp;
    const char* label;
  };
  // The tab shows when the Arduino is the source or switches the loads, as the second row proves
  // with a text file as source. The groups and the label depend on the source alone.
  const Row rows[] = {{"Textdatei", false, false, true, false, "IST"},
                      {"Textdatei", true, true, true, false, "IST"},
                      {"DIGITEMP", false, false, false, true, "IST S1"},
                      {"ARDUINO", false, true, false, false, "IST"}};
  for (const Row& r : rows) {
    tick("Arduino", r.relays);
    choose("ComboBox39", r.source);
    EXPECT_EQ(f().get<TabSheet>("TabSheet8").visible(), r.tab) << r.source << r.relays;
    EXPECT_EQ(f().get<GroupBox>("GroupBox20").visible(), r.textFile) << r.source;
    EXPECT_EQ(f().get<GroupBox>("GroupBox21").visible(), r.digitemp) << r.source;
    EXPECT_EQ(f().get<UpDown>("UpDown1").visible(), r.digitemp) << r.source;
    EXPECT_EQ(f().get<Label>("Label63").caption(), r.label) << r.source;
  }
}

}  // namespace
}  // namespace treberon

namespace treberon {
namespace {

// A brew on the Arduino as its only sensor.
class SilentArduino : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override {
    fx.program->FormCreate();
    f().get<ComboBox>("ComboBox39").select(2);  // "ARDUINO"
    fx.scheduler.advance(ArduinoLink::kSupervisionMs);
  }
  // Delivers the same reading once a second, so the text never changes while the feed is alive.
  void readingsFor(int secondsLong, const char* datagram) {
    for (int i = 0; i < secondsLong; ++i) {
      fx.udp.deliver(datagram);
      seconds(1);
    }
  }
};

TEST_F(SilentArduino, ALinkThatFallsSilentIsNoticedThoughItsTextStays) {
  // With "Sensor überwachen" off and on: the watchdog compares file lines
  // and never looks at the Arduino, so the cut must not wait for it.
  for (const bool sensorCheck : {false, true}) {
    SCOPED_TRACE(sensorCheck);
    f().get<CheckBox>("CheckBox33").setChecked(sensorCheck);
    rest(1, 4, "30", kAny);
    // The brew starts with a reading already taken, not with an empty feed.
    readingsFor(2, "T04.0t");
    start();
    // The steady feed lasts longer than the 61 seconds of silence that follow. If the link judged
    // by changes of the text, the brew would already be paused here.
    readingsFor(90, "T04.0t");
    ASSERT_EQ(s().processState, ProcessState::Running) << "a steady temperature is a live feed";
    seconds(61);
    // Silence pauses the brew and switches the heater off, although the last text is still "04.0"
    // and looks like a valid reading.
    EXPECT_EQ(s().processState, ProcessState::Paused);
    EXPECT_EQ(s().HeaterState, 0);
    EXPECT_EQ(s().ArduinoTempText, "04.0");
    f().get<BitBtn>("BitBtn3").click();
  }
}

}  // namespace
}  // namespace treberon
