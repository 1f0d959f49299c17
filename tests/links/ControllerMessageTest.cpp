/*
 * Checks the binary status message built for a controller, byte by byte. Small builders assemble
 * the inputs, a table pairs each input set with its first eight bytes, and one loop compares them
 * with what controllerMessage returns. A last test goes through controllerInputsOf, so the mapping
 * from the shared state is checked along with the encoding.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "links/ControllerMessage.h"

namespace treberon {
namespace {

// Takes ints because the expected heads contain zero bytes, which would end a string literal
// early, and values above 127, which do not fit a signed char without the cast.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

struct MessageCase {
  const char* name;
  ControllerInputs in;
  std::string head;  // bytes 0..7
};

// Leaves loads and extra functions at their defaults; the zero bytes expected in the table rely on
// those defaults being off.
ControllerInputs inputs(ProcessState state, const char* sensor, Real target, Real actual) {
  ControllerInputs in;
  in.processState = state;
  in.sensorType = sensor;
  in.targetTempC = target;
  in.actualTempC = actual;
  return in;
}

ControllerInputs withLoads(ControllerInputs in, bool heater, bool stirrer, bool fourth, bool alarm) {
  in.heaterOn = heater;
  in.stirrerOn = stirrer;
  in.fourthLoadOn = fourth;
  in.alarmOn = alarm;
  return in;
}

// Function numbers are used directly as indexes, so function 10 needs an eleventh slot in
// extraFunctions.
ControllerInputs withFunctions(ControllerInputs in, std::initializer_list<int> functions) {
  for (int k : functions) in.extraFunctions[static_cast<std::size_t>(k)] = true;
  return in;
}

// Has to stay above kCases: both are initialised in order of definition, and the table copies from
// it.
const ControllerInputs kIdle = inputs(ProcessState::Stopped, "NTC10000", 0, 0);

// In byte 2 the high digit follows the sensor type and the low digit the process state: running
// DS18B20 gives 0x51, stopped NTC10000 gives 0x94. Bytes 4 and 5 hold tenths of a degree, high
// byte first: 65.3 becomes 653, which is 0x028D. Functions 1 to 8 fill byte 6 from the top bit
// down, so 3 and 8 give 0x21; 9 and 10 are 0x02 and 0x01 in byte 7.
const MessageCase kCases[] = {
    {"heater and alarm, running, DS18B20",
     withLoads(inputs(ProcessState::Running, "DS18B20", 65.4L, 23.46L), true, false, false, true),
     bytes({0x43, 0x09, 0x51, 0x41, 0x00, 0xEB, 0, 0})},
    {"actual 65.3", inputs(ProcessState::Running, "DS18B20", 0, 65.3L), bytes({0x43, 0, 0x51, 0, 0x02, 0x8D, 0, 0})},
    {"paused NTC10000", inputs(ProcessState::Paused, "NTC10000", 0, 0), bytes({0x43, 0, 0x92, 0, 0, 0, 0, 0})},
    {"stopped Display", inputs(ProcessState::Stopped, "Display", 0, 0), bytes({0x43, 0, 0x34, 0, 0, 0, 0, 0})},
    {"a typed sensor type counts as NTC10000", inputs(ProcessState::Stopped, "PT100", 0, 0),
     bytes({0x43, 0, 0x94, 0, 0, 0, 0, 0})},
    {"stirrer and fourth load", withLoads(kIdle, false, true, true, false), bytes({0x43, 0x06, 0x94, 0, 0, 0, 0, 0})},
    {"functions 1 and 10", withFunctions(kIdle, {1, 10}), bytes({0x43, 0, 0x94, 0, 0, 0, 0x80, 0x01})},
    {"functions 3, 8 and 9", withFunctions(kIdle, {3, 8, 9}), bytes({0x43, 0, 0x94, 0, 0, 0, 0x21, 0x02})},
    {"target halves go to the even neighbour", inputs(ProcessState::Stopped, "NTC10000", 72.5L, 0),
     bytes({0x43, 0, 0x94, 72, 0, 0, 0, 0})},
    {"target beyond 255 keeps its low byte", inputs(ProcessState::Stopped, "NTC10000", 300, 0),
     bytes({0x43, 0, 0x94, 300 - 256, 0, 0, 0, 0})},
    {"actual tenths round half to even", inputs(ProcessState::Stopped, "NTC10000", 0, 0.25L),
     bytes({0x43, 0, 0x94, 0, 0, 2, 0, 0})},
    {"negative actual keeps the low byte of R", inputs(ProcessState::Stopped, "NTC10000", 0, -1.0L),
     bytes({0x43, 0, 0x94, 0, 0, 0xF6, 0, 0})},
};

TEST(ControllerMessage, TableOfCases) {
  for (const MessageCase& c : kCases) {
    const std::string m = controllerMessage(c.in);
    ASSERT_EQ(m.size(), kControllerMessageSize) << c.name;
    EXPECT_EQ(m.substr(0, 8), c.head) << c.name;
    EXPECT_EQ(m.substr(8), "----------c") << c.name;
  }
}

// Request 3 must arrive as 0x20 in byte 6, and 20 degrees as 200 tenths in byte 5.
TEST(ControllerMessage, TakesTheLoadsAndRequestsFromTheSharedState) {
  SharedState s;
  s.HeaterState = 1;
  s.PumpState = 3;
  s.processState = ProcessState::Running;
  s.TargetTemp = 65;
  s.ActualTemp = 20;
  s.ExtraFunctionRequest[3] = true;
  const std::string m = controllerMessage(controllerInputsOf(s, "DS18B20"));
  EXPECT_EQ(m.substr(0, 8), bytes({0x43, 0x05, 0x51, 65, 0, 200, 0x20, 0}));
}

}  // namespace
}  // namespace treberon
