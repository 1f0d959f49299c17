#include <algorithm>
#include <string>
#include <utility>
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
  ms(1000);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().ActualTemp), 4.5);
  EXPECT_EQ(trace().back(), "UDP-IN - 21.12.2026 04:05:07 - 04.5 °C");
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

// Another program holds Port-IN: the link says so once, tries again every
// few seconds, says when the port is open after all, and reads from then on.
TEST_F(ArduinoLan, APortTakenByAnotherProgramIsTracedOnceAndRetriedUntilFree) {
  const auto said = [&](const std::string& line) { return std::count(trace().begin(), trace().end(), line); };
  fx.udp.busyPort = 5001;
  asSensor();
  EXPECT_EQ(fx.udp.listens, 1);
  EXPECT_FALSE(arduino().portInOpen());
  EXPECT_EQ(trace().back(), "Port-IN 5001 kann nicht geöffnet werden");
  ms(4 * ArduinoLink::kPortInRetryMs);
  EXPECT_EQ(fx.udp.listens, 5);
  EXPECT_EQ(said("Port-IN 5001 kann nicht geöffnet werden"), 1);
  fx.udp.deliver("T04.5t");
  EXPECT_EQ(s().ArduinoTempText, "21.0");

  fx.udp.busyPort = 0;
  ms(ArduinoLink::kPortInRetryMs);
  EXPECT_EQ(fx.udp.listening, 5001);
  EXPECT_TRUE(arduino().portInOpen());
  EXPECT_EQ(trace().back(), "Port-IN 5001 geöffnet");
  fx.udp.deliver("T04.5t");
  EXPECT_EQ(s().ArduinoTempText, "04.5");
  ms(3 * ArduinoLink::kPortInRetryMs);
  EXPECT_EQ(fx.udp.listens, 6) << "an open port is not opened again";
  EXPECT_FALSE(arduino().portInRetry().enabled());

  // Another port taken is another failure, said once again.
  fx.udp.busyPort = 5002;
  choose("ComboBox37", "5002");
  ms(ArduinoLink::kSupervisionMs + 2 * ArduinoLink::kPortInRetryMs);
  EXPECT_EQ(said("Port-IN 5002 kann nicht geöffnet werden"), 1);
  EXPECT_FALSE(fx.udp.listening.has_value());
  // Back to a free port: the link listens there and stops retrying.
  choose("ComboBox37", "5001");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_EQ(fx.udp.listening, 5001);
  EXPECT_FALSE(arduino().portInRetry().enabled());
  EXPECT_EQ(said("Port-IN 5001 kann nicht geöffnet werden"), 1);
}

// The retries end with the link: an Arduino no longer in use tries no port.
TEST_F(ArduinoLan, NoPortIsRetriedForALinkNoLongerInUse) {
  fx.udp.busyPort = 5001;
  asSensor();
  choose("ComboBox39", "Textdatei");
  ms(ArduinoLink::kSupervisionMs);
  const int listens = fx.udp.listens;
  ms(3 * ArduinoLink::kPortInRetryMs);
  EXPECT_EQ(fx.udp.listens, listens);
  EXPECT_FALSE(arduino().portInRetry().enabled());
  // Taken into use again, the port still held is a failure said anew.
  asSensor();
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Port-IN 5001 kann nicht geöffnet werden"), 2);
}

// Readings are taken from the Arduino alone: the host of IP-OUT, or, where
// IP-OUT is a broadcast or a group, the first host that sends one.
TEST_F(ArduinoLan, ReadingsAreTakenFromTheArduinosHostOnly) {
  struct Datagram {
    const char* from;
    const char* bytes;
  };
  struct Row {
    const char* name;
    const char* ipOut;
    std::vector<Datagram> datagrams;
    const char* temp;  // ArduinoTempText afterwards
    std::vector<std::string> traced;
  };
  const std::string at = " - 21.12.2026 04:05:07 - ";
  const Row rows[] = {
      {"the IP-OUT host", "192.168.178.20", {{"192.168.178.20", "T04.5t"}}, "04.5", {"UDP-IN" + at + "04.5 °C"}},
      {"the IP-OUT host, written with blanks and zeros", " 192.168.178.020 ",
       {{"192.168.178.20", "T04.5t"}}, "04.5", {"UDP-IN" + at + "04.5 °C"}},
      {"another sender, named once",
       "192.168.178.20",
       {{"192.168.178.30", "T04.5t"}, {"192.168.178.30", "T04.6t"}, {"192.168.178.30", "x"},
        {"192.168.178.20", "T05.0t"}},
       "05.0",
       {"Daten von 192.168.178.30 ignoriert (erwartet 192.168.178.20)", "UDP-IN" + at + "05.0 °C"}},
      {"a subnet broadcast: the first sender",
       "192.168.178.255",
       {{"192.168.178.77", "nonsense"}, {"192.168.178.20", "T04.5t"}, {"192.168.178.30", "T04.6t"},
        {"192.168.178.30", "T04.7t"}, {"192.168.178.20", "T05.0t"}},
       "05.0",
       {"Daten von 192.168.178.20 angenommen", "UDP-IN" + at + "04.5 °C",
        "Daten von 192.168.178.30 ignoriert (erwartet 192.168.178.20)", "UDP-IN" + at + "05.0 °C"}},
      {"the broadcast: the first sender",
       "255.255.255.255",
       {{"10.0.0.9", "T04.5t"}, {"192.168.178.20", "T04.6t"}},
       "04.5",
       {"Daten von 10.0.0.9 angenommen", "UDP-IN" + at + "04.5 °C",
        "Daten von 192.168.178.20 ignoriert (erwartet 10.0.0.9)"}},
      {"a multicast group: the first sender",
       "239.1.2.3",
       {{"192.168.178.20", "T04.5t"}, {"192.168.178.21", "T04.6t"}},
       "04.5",
       {"Daten von 192.168.178.20 angenommen", "UDP-IN" + at + "04.5 °C",
        "Daten von 192.168.178.21 ignoriert (erwartet 192.168.178.20)"}},
      {"no address: nobody",
       "arduino",
       {{"192.168.178.20", "T04.5t"}},
       "21.0",
       {"Daten von 192.168.178.20 ignoriert (erwartet arduino)"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    fakes::ProgramFixture rig;
    rig.scheduler.setWallClock({2026, 12, 21, 4, 5, 6, 0});
    rig.program->FormCreate();
    Form& form = rig.form1();
    for (const auto& [list, item] : {std::pair{"ComboBox38", "LAN / WLAN"}, std::pair{"ComboBox39", "ARDUINO"}}) {
      fakes::chooseItem(form, list, item);
    }
    form.get<Edit>("Edit96").setText(r.ipOut);
    form.get<Edit>("Edit96").leave();
    rig.scheduler.advance(ArduinoLink::kSupervisionMs);
    const std::size_t before = form.get<Memo>("Memo1").lines().size();
    for (const Datagram& d : r.datagrams) rig.udp.deliver(d.bytes, d.from);
    const auto& lines = form.get<Memo>("Memo1").lines();
    EXPECT_EQ(rig.state().ArduinoTempText, r.temp);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()), r.traced);
  }
}

// The Arduino found behind a broadcast stays the one while the settings
// are saved (they leave the address field every second), and is looked for
// anew when the address changes or the link opens again.
TEST_F(ArduinoLan, TheSenderFoundIsKeptUntilTheAddressOrTheLinkChanges) {
  asSensor();
  asRelays();
  fx.udp.deliver("T04.5t", "192.168.178.20");
  ms(5000);
  fx.udp.deliver("T04.6t", "192.168.178.30");
  EXPECT_EQ(s().ArduinoTempText, "04.5");
  EXPECT_EQ(trace().back(), "Daten von 192.168.178.30 ignoriert (erwartet 192.168.178.20)");

  f().get<Edit>("Edit96").setText("192.168.178.30");
  f().get<Edit>("Edit96").leave();
  fx.udp.deliver("T04.6t", "192.168.178.30");
  EXPECT_EQ(s().ArduinoTempText, "04.6");

  f().get<Edit>("Edit96").setText("192.168.178.255");
  f().get<Edit>("Edit96").leave();
  choose("ComboBox37", "5002");
  ms(ArduinoLink::kSupervisionMs);
  fx.udp.deliver("T04.7t", "192.168.178.40");
  EXPECT_EQ(s().ArduinoTempText, "04.7");
  EXPECT_EQ(trace()[trace().size() - 2], "Daten von 192.168.178.40 angenommen");
}

// A flood from many addresses names a few of them and no more.
TEST_F(ArduinoLan, ForeignSendersAreNamedUpToALimit) {
  f().get<Edit>("Edit96").setText("192.168.178.20");
  f().get<Edit>("Edit96").leave();
  asSensor();
  const std::size_t before = trace().size();
  for (int i = 0; i < 200; ++i) fx.udp.deliver("T04.5t", "10.0.0." + std::to_string(i));
  EXPECT_EQ(trace().size() - before, ArduinoLink::kMaxNamedSenders);
  EXPECT_EQ(s().ArduinoTempText, "21.0");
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
// by the brewer or by the setup file, the link is up within the second.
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

// The LAN link is one timer: the supervision, which sends the controller
// message in its own tick; datagrams are read as they come, by the port.
TEST_F(ArduinoLan, TheLinkWakesOnceASecondWithTheMessageInTheSupervisionsTick) {
  asSensor();
  asRelays();
  EXPECT_FALSE(arduino().Tmr_Rcv().enabled());
  EXPECT_TRUE(arduino().ArduinoTimer().enabled());
  EXPECT_EQ(arduino().ArduinoTimer().interval(), 1000U);
  fx.udp.sent.clear();
  const std::int64_t due = arduino().ArduinoTimer().dueMs();
  ms(due - fx.scheduler.nowMs() - 1);
  EXPECT_TRUE(fx.udp.sent.empty());
  ms(1);
  EXPECT_EQ(fx.udp.sent.size(), 1U) << "sent in the supervision's tick";
}

// The Arduino falls silent: said within 5 s in the trace and on the main
// page, and said again when it is heard again; the brew's own pause after
// a minute stays as it is.
TEST_F(ArduinoLan, ASilentArduinoIsSaidLostWithinFiveSecondsAndBackWhenHeard) {
  asSensor();
  Label& label = f().get<Label>("LabelArduinoLink");
  for (int i = 0; i < 5; ++i) {
    fx.udp.deliver("T04.5t");
    ms(1000);
  }
  EXPECT_FALSE(label.visible());
  fx.udp.deliver("T04.5t");
  const std::int64_t last = fx.scheduler.nowMs();
  // Others keep sending: they are not the Arduino.
  while (!arduino().linkLost() && fx.scheduler.nowMs() - last < 10000) {
    fx.udp.deliver("T04.5t", "192.168.178.77");
    ms(100);
  }
  EXPECT_LE(fx.scheduler.nowMs() - last, 5000);
  EXPECT_TRUE(std::find(trace().begin(), trace().end(), "Verbindung zum Arduino verloren (seit 3 s keine Daten)") !=
              trace().end());
  EXPECT_TRUE(label.visible());
  EXPECT_EQ(label.caption(), "Verbindung zum Arduino verloren (seit 3 s keine Daten)");
  ms(20000);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Verbindung zum Arduino verloren (seit 3 s keine Daten)"), 1);

  fx.udp.deliver("T04.6t");
  EXPECT_FALSE(arduino().linkLost());
  EXPECT_FALSE(label.visible());
  EXPECT_EQ(trace()[trace().size() - 2], "Verbindung zum Arduino wieder da");
  EXPECT_EQ(trace().back(), "UDP-IN - 21.12.2026 04:05:35 - 04.6 °C");
}

// Nothing ever came: said as no link, and its first data as the link up.
TEST_F(ArduinoLan, AnArduinoNeverHeardIsSaidAndItsFirstDataToo) {
  asSensor();
  ms(3000);
  EXPECT_EQ(trace().back(), "Keine Verbindung zum Arduino (seit 3 s keine Daten)");
  EXPECT_TRUE(f().get<Label>("LabelArduinoLink").visible());
  fx.udp.deliver("T04.5t");
  EXPECT_EQ(trace()[trace().size() - 2], "Verbindung zum Arduino steht");
  EXPECT_FALSE(f().get<Label>("LabelArduinoLink").visible());
}

// Without readings asked of it (relays only, the sensor type "Display"),
// a silent Arduino is no lost link; a loss said goes with the source.
TEST_F(ArduinoLan, NoReadingsAskedForNoSilenceSaid) {
  asRelays();
  ms(20000);
  EXPECT_FALSE(arduino().linkLost());
  choose("ComboBox35", "Display");
  asSensor();
  ms(20000);
  EXPECT_FALSE(arduino().linkLost());
  choose("ComboBox35", "NTC10000");
  ms(4000);
  EXPECT_TRUE(arduino().linkLost());
  choose("ComboBox39", "Textdatei");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(arduino().linkLost());
  EXPECT_FALSE(f().get<Label>("LabelArduinoLink").visible());
}

TEST_F(ArduinoLan, TheSettingsShowTheFieldsOfTheLinkChosen) {
  const char* lanFields[] = {"Label138", "Edit96", "ComboBox36", "ComboBox37"};
  const char* usbFields[] = {"Label141", "ComboBox40"};
  for (const bool usb : {true, false}) {
    choose("ComboBox38", usb ? "USB" : "LAN / WLAN");
    for (const char* name : lanFields) EXPECT_EQ(f().find(name)->visible(), !usb) << name;
    for (const char* name : usbFields) EXPECT_EQ(f().find(name)->visible(), usb) << name;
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
