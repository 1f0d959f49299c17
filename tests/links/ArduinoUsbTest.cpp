/*
 * Drives the Arduino link over a fake serial line: bytes are queued on the line, simulated time is
 * advanced, and the results are read from the shared state, the trace and the health label. The
 * port is opened once a supervision period has passed with the link in use, so a test first picks
 * the sensor or ticks the Arduino box and lets that period go by. After that, queued bytes are
 * taken in on read ticks. The line's record of connects and its vanished flag let the tests follow
 * loss, retry and recovery of the port.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "links/ControllerMessage.h"

namespace treberon {
namespace {

class ArduinoUsb : public LinkTest {
 protected:
  // The base SetUp must come first: it runs FormCreate, and the choices below act on that form.
  void SetUp() override {
    LinkTest::SetUp();
    choose("ComboBox38", "USB");
    choose("ComboBox40", "COM4");
  }
  void asSensor() {
    choose("ComboBox39", "ARDUINO");
    ms(ArduinoLink::kSupervisionMs);
  }
  // Only queues the bytes behind those still waiting; the link takes them in when time moves on,
  // usually through readTick.
  void arrive(const std::string& bytes) { line().queue.insert(line().queue.end(), bytes.begin(), bytes.end()); }
  void readTick() { ms(ArduinoLink::kUsbRhythmMs); }
  fakes::FakeReadableSerial::Line& line() { return *fx.serialLine; }
  Label& healthLabel() { return f().get<Label>("LabelArduinoLink"); }
  // Searches the whole trace, for lines that later ones may have followed; where the order
  // matters, the tests look at trace().back() instead.
  bool said(const std::string& text) { return std::find(trace().begin(), trace().end(), text) != trace().end(); }
};

TEST_F(ArduinoUsb, ConnectsAt19200WithEightBitsNoParityOneStop) {
  asSensor();
  EXPECT_EQ(trace().back(), "Connected");
  EXPECT_EQ(line().config, (SerialSettings{.baudRate = 19200, .dataBits = 8, .parity = Parity::None, .stopBits = 1}));
  EXPECT_EQ(arduino().Tmr_Rcv().interval(), ArduinoLink::kUsbRhythmMs);
}

TEST_F(ArduinoUsb, LinesEndAtCarriageReturnLineFeedsAreSkippedACutLineIsDropped) {
  asSensor();
  // The line feeds inside the number vanish, so 4, point and 5 join to 4.5, and the one after the
  // carriage return starts no further reading.
  arrive("4\n.\n5\r\n");
  readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
  EXPECT_EQ(trace().back(), "USB-IN - 21.12.2026 04:05:07 - 4.5 °C");
  arrive("7.5\r8.");  // the rest of the line comes too late for this tick
  readTick();
  arrive("9\r");
  readTick();
  // The leftover "8." went with its tick; had it been kept, this would read 8.9.
  EXPECT_EQ(s().ArduinoTempText, "9");
  ms(1000);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().ActualTemp), 9.0);
}

TEST_F(ArduinoUsb, AnOverlongLineOrTextIsRejected) {
  asSensor();
  arrive("4.5\r" + std::string(5000, '1') + "\r" + "x.y\r");
  // About twenty ticks take it all in; the link falls silent after them.
  for (int i = 0; i < 25; ++i) readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
  // Both of the last two lines are rejections. Many more ticks without data would add the notice
  // of a silent link and push them from the end.
  EXPECT_EQ(trace().back(), "Temperaturwert unplausibel");
  EXPECT_EQ(trace()[trace().size() - 2], "Temperaturwert unplausibel");
}

TEST_F(ArduinoUsb, AFloodOfBytesIsReadAChunkATickAndLinesInItStillCount) {
  asSensor();
  std::string flood;
  while (flood.size() < 100000) flood += "3.5\r\n";
  arrive(flood);
  // The flood is 20000 lines of 5 bytes, far more than three ticks take in, so each tick finds a
  // full chunk waiting.
  for (int tick = 0; tick < 3; ++tick) {
    const int before = line().bytesRead;
    readTick();
    // What waits in the system beyond the chunk taken in waits for later ticks.
    EXPECT_EQ(line().bytesRead - before, static_cast<int>(fakes::FakeReadableSerial::kChunk));
  }
  EXPECT_EQ(s().ArduinoTempText, "3.5");
}

TEST_F(ArduinoUsb, TheSensorTypeDS18B20ReadsOnlyWhatWaitsAndDisplayNothing) {
  choose("ComboBox35", "Display");
  asSensor();
  arrive("4.5\r");
  readTick();
  // Still the text from before any reading: with Display chosen, the queued 4.5 is not taken.
  EXPECT_EQ(s().ArduinoTempText, "21.0");
  choose("ComboBox35", "DS18B20");
  // Nothing new has arrived, so the 4.5 read now is the one that had been left waiting on the
  // line.
  readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
}

// Unplugged: the next read fails, the link says so at once, closes the port
// (so that the board, plugged in again, gets its old name back) and opens it
// again by itself after pauses of 1, 2, 4 ... up to 30 s, saying each.
TEST_F(ArduinoUsb, AnUnpluggedBoardIsSaidLostAndReopenedAfterGrowingPauses) {
  asSensor();
  arrive("4.5\r");
  readTick();
  ASSERT_FALSE(arduino().linkLost());
  line().vanished = true;
  // Queued on a line that is already gone: this value must not show up as a reading, and the text
  // is still 4.5 after all the attempts below.
  arrive("5.0\r");
  readTick();
  const std::int64_t lostAt = fx.scheduler.nowMs();
  EXPECT_TRUE(arduino().linkLost());
  EXPECT_FALSE(arduino().usbConnected());
  EXPECT_FALSE(arduino().Tmr_Rcv().enabled()) << "a closed port is not read";
  EXPECT_TRUE(said("Verbindung zum Arduino verloren (COM4 antwortet nicht)"));
  EXPECT_EQ(trace().back(), "USB: neuer Versuch in 1 s");
  EXPECT_TRUE(healthLabel().visible());
  EXPECT_EQ(healthLabel().caption(), "Verbindung zum Arduino verloren (COM4 antwortet nicht), USB: neuer Versuch in 1 s");

  // The attempts, a second at a time, while the board stays away.
  std::vector<std::int64_t> attempts;
  // Failed attempts are recorded in connects too, so its growth marks an attempt even while the
  // board is away.
  std::size_t connects = line().connects.size();
  while (attempts.size() < 7) {
    ms(1000);
    if (line().connects.size() != connects) attempts.push_back(fx.scheduler.nowMs());
    connects = line().connects.size();
  }
  // The first pause is 1 s; looking only once a second may notice the attempt up to a second late.
  EXPECT_LE(attempts[0] - lostAt, 2000);
  std::vector<std::int64_t> pauses;
  for (std::size_t i = 1; i < attempts.size(); ++i) pauses.push_back(attempts[i] - attempts[i - 1]);
  // Seven attempts give six gaps. The pause doubles from 2 s to 16 s, and then 30 s takes the
  // place of 32 s and stays.
  EXPECT_EQ(pauses, (std::vector<std::int64_t>{2000, 4000, 8000, 16000, 30000, 30000}));
  for (const char* pause : {"2", "4", "8", "16", "30"}) {
    EXPECT_TRUE(said(std::string("USB: neuer Versuch in ") + pause + " s")) << pause;
  }
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "No COM4"), 7);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Verbindung zum Arduino verloren (COM4 antwortet nicht)"), 1)
      << "the loss is said once";
  EXPECT_EQ(s().ArduinoTempText, "4.5");

  // Plugged in again: the next attempt finds it, and its data says it is back.
  line().vanished = false;
  // Drops what was queued while the board was away, so that the reopened port has no data yet and
  // the link still counts as lost.
  line().queue.clear();
  // As long as the longest pause, so an attempt falls within it.
  ms(30000);
  EXPECT_TRUE(arduino().usbConnected());
  EXPECT_TRUE(said("USB: COM4 wird wieder geöffnet"));
  EXPECT_EQ(trace().back(), "Connected");
  EXPECT_TRUE(arduino().linkLost()) << "an open port is not yet the Arduino's data";
  EXPECT_EQ(healthLabel().caption(), "Verbindung zum Arduino verloren (COM4 offen, noch keine Daten)");
  arrive("5.0\r");
  readTick();
  EXPECT_FALSE(arduino().linkLost());
  // The return is traced before the reading that proved it, hence the last line but one.
  EXPECT_EQ(trace()[trace().size() - 2], "Verbindung zum Arduino wieder da");
  EXPECT_EQ(s().ArduinoTempText, "5.0");
  EXPECT_FALSE(healthLabel().visible());

  // The pauses start again from the first.
  line().vanished = true;
  readTick();
  EXPECT_EQ(trace().back(), "USB: neuer Versuch in 1 s");
}

// The same port object opens the port again: another device under the name
// is not taken, until the brewer chooses the port anew.
TEST_F(ArduinoUsb, AnotherDeviceUnderThePortsNameIsNotTakenUntilThePortIsChosen) {
  asSensor();
  arrive("4.5\r");
  readTick();
  line().vanished = true;
  readTick();
  line().vanished = false;
  // The name COM4 is present again, but a different device answers under it.
  line().device = 2;
  // Covers the first pause of 1 s, so one attempt has been made and refused.
  ms(2000);
  EXPECT_TRUE(said("Anderes Gerät an COM4, nicht verbunden"));
  EXPECT_FALSE(arduino().usbConnected());
  EXPECT_TRUE(arduino().reconnectAtMs().has_value()) << "the board itself may still come back";
  choose("ComboBox40", "COM4");
  EXPECT_EQ(trace().back(), "Connected");
  EXPECT_TRUE(arduino().usbConnected());
}

// A write that fails (the board takes nothing) is a lost link as well.
TEST_F(ArduinoUsb, AFailedWriteIsALostLinkAndTheRelayBoardComesBack) {
  // Uses the link without choosing the Arduino as sensor, so here a failing write, not a read,
  // reveals the loss, and the message differs accordingly.
  tick("Arduino", true);
  ms(ArduinoLink::kSupervisionMs);
  ASSERT_TRUE(arduino().usbConnected());
  line().vanished = true;
  readTick();
  EXPECT_TRUE(said("Verbindung zum Arduino verloren (COM4 nimmt nichts an)"));
  line().vanished = false;
  ms(2000);
  EXPECT_TRUE(arduino().usbConnected());
  EXPECT_EQ(trace().back(), "Verbindung zum Arduino wieder da") << "without readings, the open port is the link";
  EXPECT_FALSE(healthLabel().visible());
}

// An open port whose board sends nothing: said within 5 s, not reopened.
TEST_F(ArduinoUsb, ABoardThatFallsSilentIsSaidLostAndItsPortKept) {
  asSensor();
  arrive("4.5\r");
  readTick();
  // Silence is measured from the tick that took in the last reading; the loop gives up after 10 s,
  // so a loss that is never noticed fails the test instead of hanging it.
  const std::int64_t lastData = fx.scheduler.nowMs();
  while (!arduino().linkLost() && fx.scheduler.nowMs() - lastData < 10000) readTick();
  EXPECT_LE(fx.scheduler.nowMs() - lastData, 5000);
  EXPECT_EQ(trace().back(), "Verbindung zum Arduino verloren (seit 3 s keine Daten)");
  EXPECT_TRUE(arduino().usbConnected());
  const std::size_t connects = line().connects.size();
  ms(60000);
  // Unlike after a failed read, a whole minute of silence brings no new connect.
  EXPECT_EQ(line().connects.size(), connects);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Verbindung zum Arduino verloren (seit 3 s keine Daten)"), 1);
  arrive("4.6\r");
  readTick();
  EXPECT_EQ(trace()[trace().size() - 2], "Verbindung zum Arduino wieder da");
}

TEST_F(ArduinoUsb, AMissingPortIsTracedAndTriedAgainByItself) {
  choose("ComboBox40", "COM7");
  asSensor();
  EXPECT_EQ(trace()[trace().size() - 3], "No COM7");
  // The link has never stood, so the wording is "Keine Verbindung" rather than "verloren", and the
  // first data later brings "steht" instead of "wieder da".
  EXPECT_EQ(trace()[trace().size() - 2], "Keine Verbindung zum Arduino (COM7 nicht gefunden)");
  EXPECT_EQ(trace().back(), "USB: neuer Versuch in 1 s");
  EXPECT_TRUE(healthLabel().visible());
  line().presentPorts.insert("COM7");
  ms(1000);
  EXPECT_EQ(trace().back(), "Connected");
  arrive("4.5\r");
  readTick();
  EXPECT_EQ(trace()[trace().size() - 2], "Verbindung zum Arduino steht");
  EXPECT_EQ(s().ArduinoTempText, "4.5");
}

// Typing into "Port:" connects nothing; leaving the field with another
// port, Enter, or a pick from the list connects once.
TEST_F(ArduinoUsb, ThePortIsTakenWhenTheFieldIsLeftOrEnterPressedNotOnEachKeystroke) {
  asSensor();
  ASSERT_EQ(trace().back(), "Connected");
  const std::size_t traced = trace().size();
  const std::size_t connects = line().connects.size();
  line().presentPorts.insert("/dev/ttyACM0");
  const std::string path = "/dev/ttyACM0";
  // The last round types the complete name of a port that is present, and even that connects
  // nothing.
  for (std::size_t n = 1; n <= path.size(); ++n) type("ComboBox40", path.substr(0, n));
  EXPECT_EQ(trace().size(), traced);
  EXPECT_EQ(line().connects.size(), connects);
  ms(2000);
  EXPECT_EQ(line().connects.size(), connects) << "the supervision keeps the port in use";

  ComboBox& port = f().get<ComboBox>("ComboBox40");
  port.leave();
  // The full list of connects: COM4 once from the start, then the new path once, with none of the
  // partly typed names.
  EXPECT_EQ(line().connects, (std::vector<std::string>{"COM4", "/dev/ttyACM0"}));
  EXPECT_EQ(std::vector<std::string>(trace().begin() + static_cast<std::ptrdiff_t>(traced), trace().end()),
            std::vector<std::string>{"Connected"});
  port.leave();
  EXPECT_EQ(line().connects.size(), connects + 1) << "left unchanged, the port stays";

  for (const char* text : {"C", "CO", "COM", "COM4"}) type("ComboBox40", text);
  EXPECT_EQ(line().connects.size(), connects + 1);
  EXPECT_EQ(port.keyPress(U'\r'), 0U) << "Enter is taken";
  EXPECT_EQ(line().connects.back(), "COM4");
  EXPECT_EQ(line().connects.size(), connects + 2);
  EXPECT_EQ(port.keyPress(U'5'), U'5') << "other keys are typed";
  // Enter has already taken COM4, so leaving the field adds no connect.
  port.leave();
  EXPECT_EQ(line().connects.size(), connects + 2);

  choose("ComboBox40", "COM4");
  EXPECT_EQ(line().connects.size(), connects + 3) << "a pick from the list is a choice";
  // One each for the start, leaving the field, Enter and the pick from the list.
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Connected"), 4);
}

TEST_F(ArduinoUsb, TheControllerMessageIsWrittenInTheUsbRhythm) {
  tick("Arduino", true);
  ms(ArduinoLink::kSupervisionMs);
  // Forgets the writes made while connecting, so that the count below covers exactly one second.
  line().writes.clear();
  s().StirrerState = 2;
  ms(1000);
  ASSERT_EQ(line().writes.size(), 1000U / ArduinoLink::kUsbRhythmMs);
  // The last message must carry the StirrerState set above, so it is built from the current state
  // at each write and not kept from the connect.
  EXPECT_EQ(line().writes.back(), controllerMessage(controllerInputsOf(s(), "NTC10000")));
  EXPECT_TRUE(fx.udp.sent.empty());
}

TEST_F(ArduinoUsb, SwitchingToTheLanClosesTheSerialPortAndListens) {
  asSensor();
  ASSERT_TRUE(arduino().usbOpen());
  choose("ComboBox38", "LAN / WLAN");
  // The change of connection is carried out by the supervision, so one period must pass before the
  // port is closed.
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(arduino().usbOpen());
  EXPECT_TRUE(fx.udp.listening.has_value());
  // These bytes reach a line that is no longer read, so the text stays at its starting value.
  arrive("4.5\r");
  ms(2000);
  EXPECT_EQ(s().ArduinoTempText, "21.0");
}

}  // namespace
}  // namespace treberon
