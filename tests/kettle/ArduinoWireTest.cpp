// The board reads what the program's link writes, and the program takes
// what the board sends.
#include <gtest/gtest.h>

#include "ArduinoWire.h"
#include "ControllerStream.h"
#include "links/ControllerMessage.h"
#include "links/ReadingCheck.h"

namespace treberon::kettle {
namespace {

// One row of the table below: what the program's link is given, and the command the board must
// read out of the message made from it.
struct MessageCase {
  const char* name;
  ControllerInputs in;
  ControllerCommand expected;
};

// The four switches come in the order heater, stirrer, fourth load, alarm, the same order in which
// the expected commands list them. The sensor type is the same for all cases.
ControllerInputs inputs(bool heater, bool stirrer, bool fourth, bool alarm, ProcessState p, Real target, Real actual) {
  ControllerInputs in;
  in.heaterOn = heater;
  in.stirrerOn = stirrer;
  in.fourthLoadOn = fourth;
  in.alarmOn = alarm;
  in.processState = p;
  in.sensorType = "DS18B20";
  in.targetTempC = target;
  in.actualTempC = actual;
  return in;
}

// Each case goes through the message and back, so the expected values show what the format keeps.
// The target arrives in whole degrees (65.4 becomes 65, 99.5 becomes 100), the actual temperature
// with one decimal (23.46 becomes 23.5, -0.04 becomes 0). The process state arrives as 1 for
// running, 2 for paused and 4 for stopped.
TEST(ArduinoWire, TheBoardReadsTheProgramsControllerMessage) {
  const MessageCase cases[] = {
      {"heater and alarm, running", inputs(true, false, false, true, ProcessState::Running, 65.4, 23.46),
       {true, false, false, true, 1, 65, 23.5}},
      {"stirrer and pump, paused", inputs(false, true, true, false, ProcessState::Paused, 72, 65.3),
       {false, true, true, false, 2, 72, 65.3}},
      {"all off, stopped, below zero", inputs(false, false, false, false, ProcessState::Stopped, 0, -0.04),
       {false, false, false, false, 4, 0, 0}},
      {"hot target", inputs(true, true, true, true, ProcessState::Running, 99.5, 99.9),
       {true, true, true, true, 1, 100, 99.9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = decodeControllerMessage(controllerMessage(c.in));
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->heater, c.expected.heater);
    EXPECT_EQ(got->stirrer, c.expected.stirrer);
    EXPECT_EQ(got->fourthLoad, c.expected.fourthLoad);
    EXPECT_EQ(got->alarm, c.expected.alarm);
    EXPECT_EQ(got->processBits, c.expected.processBits);
    EXPECT_EQ(got->targetC, c.expected.targetC);
    EXPECT_DOUBLE_EQ(got->actualC, c.expected.actualC);
  }
}

TEST(ArduinoWire, BytesThatAreNoMessageCommandNothing) {
  // Index 18 holds the end mark, so 18 bytes are one too few and an added "x" is one too many. The
  // other variants keep the length and spoil just one mark, or are a reading, which travels the
  // other way.
  const std::string good = controllerMessage(inputs(true, false, false, false, ProcessState::Running, 60, 50));
  std::string badStart = good;
  badStart[0] = 'c';
  std::string badEnd = good;
  badEnd[18] = 'C';
  for (const std::string& bytes : {std::string(), good.substr(0, 18), good + "x", badStart, badEnd,
                                   std::string("T23.5t")}) {
    EXPECT_FALSE(decodeControllerMessage(bytes).has_value()) << bytes;
  }
}

TEST(ArduinoWire, AMessageIsFoundInPiecesAndBehindNoise) {
  const std::string on = controllerMessage(inputs(true, false, false, false, ProcessState::Running, 60, 50));
  const std::string off = controllerMessage(inputs(false, false, false, false, ProcessState::Stopped, 60, 50.5));
  ControllerStream stream;
  // The lone "C" in the noise looks like a start and must not swallow the real message, of which
  // just seven bytes have come. The next feed completes it and adds the second behind two more
  // stray "C"s; next() then hands them out one per call, in order.
  stream.feed("C\r\nxx" + on.substr(0, 7));
  EXPECT_FALSE(stream.next().has_value());
  stream.feed(on.substr(7) + "CC" + off);
  const auto first = stream.next();
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->heater);
  const auto second = stream.next();
  ASSERT_TRUE(second.has_value());
  EXPECT_FALSE(second->heater);
  EXPECT_DOUBLE_EQ(second->actualC, 50.5);
  EXPECT_FALSE(stream.next().has_value());
}

TEST(ArduinoWire, ReadingsAreWhatTheProgramAccepts) {
  struct Case {
    double tempC;
    const char* datagram;
    const char* line;
  };
  const Case cases[] = {
      {23.46, "T23.5t", "23.5\r\n"}, {4.5, "T04.5t", "4.5\r\n"}, {-3, "T00.0t", "0.0\r\n"},
      {100, "T99.9t", "100.0\r\n"},  {0.04, "T00.0t", "0.0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tempC);
    // The datagram has a fixed width, so 4.5 is padded to "04.5", -3 is raised to "00.0" and 100
    // is capped at "99.9". The USB line is neither padded nor capped at 99.9.
    const std::string datagram = udpReading(c.tempC);
    EXPECT_EQ(datagram, c.datagram);
    EXPECT_EQ(usbReading(c.tempC), c.line);
    // The program takes characters 2 to 5; from 0 every reading of up to
    // 5 degrees passes its check.
    ASSERT_EQ(datagram.size(), 6u);
    EXPECT_EQ(datagram[5], 't');
    ReadingCheck check;
    check.accept("2.5");
    check.accept(std::string(datagram.substr(1, 4)));
    // The tolerance is half of the last decimal: 23.46 is sent as 23.5, which is 0.04 off.
    EXPECT_NEAR(static_cast<double>(check.lastValue()), std::min(99.9, std::max(0.0, c.tempC)), 0.05);
  }
}

}  // namespace
}  // namespace treberon::kettle
