/*
 * Gives argument lists to parseArguments and checks both ways it can end: with `arguments` filled,
 * or with `arguments` empty and a German message in `error`.
 */
#include <gtest/gtest.h>

#include "KettleArguments.h"

namespace treberon::kettle {
namespace {

TEST(KettleArguments, PortsKettleAndUsbAsGiven) {
  // `--usb` stands alone while the other options here take the next item as their value, so it
  // must not swallow the `--kettle` behind it.
  const auto r = parseArguments({"--port-out", "6000", "--port-in", "6001", "--usb", "--kettle", "litres=3,lag_s=1",
                                 "--start-temp", "45.5", "--host", "127.0.0.2"});
  ASSERT_TRUE(r.arguments) << r.error;
  EXPECT_EQ(r.arguments->portOut, 6000);
  EXPECT_EQ(r.arguments->portIn, 6001);
  EXPECT_TRUE(r.arguments->usb);
  EXPECT_EQ(r.arguments->kettle.litres, 3);
  EXPECT_EQ(r.arguments->kettle.lagSeconds, 1);
  EXPECT_EQ(r.arguments->startTempC, 45.5);
  EXPECT_EQ(r.arguments->host, "127.0.0.2");
  // An empty list is valid and leaves the defaults, ports 5000 and 5001 without USB.
  const auto defaults = parseArguments({});
  ASSERT_TRUE(defaults.arguments);
  EXPECT_EQ(defaults.arguments->portOut, 5000);
  EXPECT_EQ(defaults.arguments->portIn, 5001);
  EXPECT_FALSE(defaults.arguments->usb);
}

TEST(KettleArguments, WrongArgumentsAreNamed) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--port-out", "x"}, "Kein UDP-Port (1 … 65535) bei --port-out: x"},
      {{"--port-in", "70000"}, "Kein UDP-Port (1 … 65535) bei --port-in: 70000"},
      {{"--port-out", "5001"}, "Port-OUT und Port-IN müssen verschieden sein."},
      {{"--start-temp", "warm"}, "Keine Zahl bei --start-temp: warm"},
      {{"--kettle", "litres=0"}, "litres muss größer als 0 sein."},
      {{"--host"}, "Wert fehlt nach --host"},
      {{"--fast", "1"}, "Unbekannte Angabe: --fast"},
  };
  // `--port-out 5001` is a valid port by itself; it fails because Port-IN keeps its default of
  // 5001. The messages are compared in full, so a change of wording must be made here too.
  for (const auto& c : cases) {
    const auto r = parseArguments(c.args);
    EXPECT_FALSE(r.arguments) << c.message;
    EXPECT_EQ(r.error, c.message);
  }
}

}  // namespace
}  // namespace treberon::kettle
