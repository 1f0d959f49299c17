/*
 * Runs the Arduino link over a fake serial line. Bytes put into the line's queue wait there until
 * a read tick, one USB rhythm long, takes them in; the tests then look at the temperature text,
 * the trace and the bytes written back. The port has to be chosen and the Arduino taken into use
 * before anything is read.
 */
#include <string>

#include "LinkRig.h"
#include "links/ControllerMessage.h"

namespace treberon {
namespace {

class ArduinoUsb : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    choose("ComboBox38", "USB");
    choose("ComboBox40", "COM4");
  }
  void asSensor() {
    choose("ComboBox39", "ARDUINO");
    ms(ArduinoLink::kSupervisionMs);
  }
  // Just queues the bytes; nothing reaches the program before the next readTick().
  void arrive(const std::string& bytes) { line().queue.insert(line().queue.end(), bytes.begin(), bytes.end()); }
  void readTick() { ms(ArduinoLink::kUsbRhythmMs); }
  fakes::FakeReadableSerial::Line& line() { return *fx.serialLine; }
};

TEST_F(ArduinoUsb, ConnectsAt19200WithEightBitsNoParityOneStop) {
  asSensor();
  EXPECT_EQ(trace().back(), "Connected");
  EXPECT_EQ(line().config, (SerialSettings{.baudRate = 19200, .dataBits = 8, .parity = Parity::None, .stopBits = 1}));
  EXPECT_EQ(arduino().Tmr_Rcv().interval(), ArduinoLink::kUsbRhythmMs);
}

TEST_F(ArduinoUsb, LinesEndAtCarriageReturnLineFeedsAreSkippedACutLineIsDropped) {
  asSensor();
  // Line feeds are dropped even inside a number, so these bytes give "4.5" at the carriage return.
  arrive("4\n.\n5\r\n");
  readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
  EXPECT_EQ(trace().back(), "USB-IN - 21.12.2026 04:05:06 - 4.5 °C");
  arrive("7.5\r8.");  // the rest of the line comes too late for this tick
  readTick();
  arrive("9\r");
  readTick();
  // The "8." left over from the tick before is gone; joined to the late "9" it would have given
  // "8.9".
  EXPECT_EQ(s().ArduinoTempText, "9");
  ms(1000);
  EXPECT_DOUBLE_EQ(static_cast<double>(s().ActualTemp), 9.0);
}

TEST_F(ArduinoUsb, AnOverlongLineOrTextIsRejected) {
  asSensor();
  arrive("4.5\r" + std::string(5000, '1') + "\r" + "x.y\r");
  // Enough ticks to take in the 5000 digits and the line behind them. The overlong line and "x.y"
  // leave one trace line each, and 4.5 stays.
  for (int i = 0; i < 40; ++i) readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
  EXPECT_EQ(trace().back(), "Temperaturwert unplausibel");
  EXPECT_EQ(trace()[trace().size() - 2], "Temperaturwert unplausibel");
}

TEST_F(ArduinoUsb, AFloodOfBytesIsReadAChunkATickAndLinesInItStillCount) {
  asSensor();
  std::string flood;
  while (flood.size() < 100000) flood += "3.5\r\n";
  arrive(flood);
  // However much is waiting, a tick takes one chunk, so a flood cannot hold up the program.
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
  EXPECT_EQ(s().ArduinoTempText, "21.0");
  // Under "Display" the line was left in the queue, so the same bytes are read once the sensor
  // type changes.
  choose("ComboBox35", "DS18B20");
  readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
}

TEST_F(ArduinoUsb, AVanishedPortGivesNoComnAndRecoversWhenChosenAgain) {
  asSensor();
  arrive("4.5\r");
  readTick();
  line().vanished = true;  // unplugged mid-connection
  arrive("5.0\r");
  for (int i = 0; i < 5; ++i) readTick();
  EXPECT_EQ(s().ArduinoTempText, "4.5");
  // Choosing the port again is what tries to open it. The first attempt still fails; the second
  // succeeds, and the 5.0 that waited in the queue is then read.
  choose("ComboBox40", "COM4");
  EXPECT_EQ(trace().back(), "No COM4");
  line().vanished = false;
  choose("ComboBox40", "COM4");
  EXPECT_EQ(trace().back(), "Connected");
  readTick();
  EXPECT_EQ(s().ArduinoTempText, "5.0");
}

TEST_F(ArduinoUsb, AMissingPortIsTracedAndTheLinkKeepsTrying) {
  choose("ComboBox40", "COM7");
  asSensor();
  EXPECT_EQ(trace().back(), "No COM7");
  // The receive timer keeps running although no port is open.
  EXPECT_TRUE(arduino().Tmr_Rcv().enabled());
  for (int i = 0; i < 5; ++i) readTick();
  line().presentPorts.insert("COM7");
  choose("ComboBox40", "COM4");
  choose("ComboBox40", "COM7");
  EXPECT_EQ(trace().back(), "Connected");
}

TEST_F(ArduinoUsb, TheControllerMessageIsWrittenInTheUsbRhythm) {
  tick("Arduino", true);
  ms(ArduinoLink::kSupervisionMs);
  // Drops what was written while connecting, so that the count is one message per USB tick.
  line().writes.clear();
  s().StirrerState = 2;
  ms(1000);
  ASSERT_EQ(line().writes.size(), 1000U / ArduinoLink::kUsbRhythmMs);
  EXPECT_EQ(line().writes.back(), controllerMessage(controllerInputsOf(s(), "NTC10000")));
  EXPECT_TRUE(fx.udp.sent.empty());
}

TEST_F(ArduinoUsb, SwitchingToTheLanClosesTheSerialPortAndListens) {
  asSensor();
  ASSERT_TRUE(arduino().usbOpen());
  choose("ComboBox38", "LAN / WLAN");
  ms(ArduinoLink::kSupervisionMs);
  EXPECT_FALSE(arduino().usbOpen());
  EXPECT_TRUE(fx.udp.listening.has_value());
  // Bytes on the serial line after the switch must go unread, so the text stays at 21.0.
  arrive("4.5\r");
  ms(2000);
  EXPECT_EQ(s().ArduinoTempText, "21.0");
}

}  // namespace
}  // namespace treberon
