/*
 * Checks how a write to the KMTronic card ends when its serial port fails. Each case puts one
 * fault into a new rig, and the counts of sent and attempted commands show where the write
 * stopped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/RelayRig.h"

namespace treberon {
namespace {

TEST(KmtronicCard, AFailedSetupStillSendsButAStalledLineEndsTheWrite) {
  struct Case {
    const char* what;
    std::function<void(fakes::FakeSerialPort&)> fault;
    std::size_t sent;
    int attempts;
  };
  // A full write is eight commands. A failed setup still lets all eight go out; a stall after
  // three makes the fourth attempt fail and ends the write, so 3 are sent in 4 attempts.
  const std::vector<Case> cases = {
      {"setup fails", [](fakes::FakeSerialPort& s) { s.configFails = true; }, 8, 8},
      {"the line stalls after three commands", [](fakes::FakeSerialPort& s) { s.stallsAfter = 3; }, 3, 4},
      {"the line stalls at once", [](fakes::FakeSerialPort& s) { s.stallsAfter = 0; }, 0, 1},
  };
  for (const Case& c : cases) {
    fakes::RelayRig rig;
    rig.build();
    rig.box("USB").setChecked(true);
    rig.list("ComboBox2").setText("KMTronic");
    rig.list("ComboBox7").setText("COM3");
    rig.relays->settings().refreshFromControls();
    auto& serial = rig.hardware.serial;
    c.fault(serial);
    rig.setLoads(1, 0, 0, 0);
    rig.relays->UpdateRelays();
    EXPECT_EQ(rig.port(), "Err") << c.what;
    EXPECT_EQ(serial.sent.size(), c.sent) << c.what;
    EXPECT_EQ(serial.sendAttempts, c.attempts) << c.what;
    // The port must be closed exactly once, even when the write breaks off early.
    EXPECT_EQ(serial.closes, 1) << c.what;
  }
}

}  // namespace
}  // namespace treberon
