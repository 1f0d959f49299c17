/*
 * Runs the USB relay card type IO-Warrior-Basis against a fake HID library that records calls and
 * reports. UpdateRelays loads the library, looks for a device, opens it and writes a report in
 * which a cleared bit means a load that is on. The handle is kept between writes and dropped when
 * one fails, after which the next write searches again. On closing, the all-off report goes out
 * before the device is released.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/ProgramFixture.h"
#include "fakes/RelayRig.h"

namespace treberon {
namespace {

using Calls = std::vector<std::string>;

class IoWarriorCard : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.build();
    rig.box("USB").setChecked(true);
    rig.list("ComboBox2").setText("IO-Warrior-Basis");
    // Copies the chosen card type into the settings, which otherwise start with "Denkovi".
    rig.relays->settings().refreshFromControls();
  }
  fakes::FakeHidApi& hid() { return rig.hardware.hidapi; }
  fakes::RelayRig rig;
};

TEST_F(IoWarriorCard, WithoutTheLibraryNothingIsCalledAndTheMissingLibraryIsToldOnce) {
  hid().libraryPresent = false;
  hid().plugIn(0x1501);
  rig.relays->UpdateRelays();
  rig.relays->UpdateRelays();
  rig.scheduler.advance(10);
  EXPECT_EQ(hid().calls, (Calls{"init", "init"})) << "loading is tried again, nothing else is called";
  EXPECT_EQ(rig.port(), "0");
  ASSERT_EQ(rig.noticePort.shown().size(), 1u);
  EXPECT_EQ(rig.noticePort.shown()[0].message, hid().missing);
}

TEST_F(IoWarriorCard, WithoutADeviceEachWriteLooksAgainSilently) {
  rig.relays->UpdateRelays();
  rig.relays->UpdateRelays();
  EXPECT_EQ(hid().calls, (Calls{"init", "enumerate", "enumerate"}));
  hid().plugIn(0x1501);
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  // The heater is bit 0 of the first data byte: ff without 01 is fe.
  EXPECT_EQ(hid().writes, (Calls{"00 fe ff"}));
  EXPECT_EQ(rig.port(), "0");
}

TEST_F(IoWarriorCard, TheDeviceStaysOpenAndTakesTheActiveLowReportOfItsProduct) {
  hid().plugIn(0x1501);
  rig.relays->UpdateRelays();
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  EXPECT_EQ(hid().writes, (Calls{"00 ff ff", "00 fe ff"}));
  EXPECT_EQ(hid().calls, (Calls{"init", "enumerate", "open usb-0-0"})) << "opened once, on its pin interface";
  EXPECT_EQ(hid().openDevices, 1);
}

TEST_F(IoWarriorCard, AnUnpluggedDeviceIsFoundAgainWhenItIsBack) {
  hid().plugIn(0x1500);
  rig.relays->UpdateRelays();
  hid().unplugAll();
  rig.relays->UpdateRelays();  // the write fails: the dead handle is let go
  EXPECT_EQ(hid().openDevices, 0);
  hid().plugIn(0x1503);
  // Each product has its own report length: four data bytes for 0x1500, seven for 0x1503. The
  // alarm is bit 3, here in the last byte: ff without 08 is f7.
  rig.setLoads(0, 0, 0, 4);
  rig.relays->UpdateRelays();
  EXPECT_EQ(hid().writes, (Calls{"00 ff ff ff ff", "00 ff ff ff ff ff ff f7"}));
}

TEST_F(IoWarriorCard, AProductWeCannotDriveGetsNoReport) {
  hid().plugIn(0x1504);
  rig.relays->UpdateRelays();
  EXPECT_TRUE(hid().writes.empty());
}

TEST(IoWarriorShutdown, TheDeviceIsReleasedAfterTheLastWriteWithAllLoadsOff) {
  fakes::ProgramFixture fx;
  fx.relayHardware.hidapi.plugIn(0x1501);
  fx.program->FormCreate();
  fx.form1().get<CheckBox>("USB").setChecked(true);
  fx.form1().get<ComboBox>("ComboBox2").setText("IO-Warrior-Basis");
  fx.program->relays().settings().refreshFromControls();
  // With the heater on first, the later "ff ff" can come only from switching off.
  fx.state().HeaterState = 1;
  fx.program->relays().UpdateRelays();
  auto& hid = fx.relayHardware.hidapi;
  // Drops the records of opening and of the first write, so what remains belongs to closing.
  hid.calls.clear();
  hid.writes.clear();
  fx.notice.answer(0);  // "OK"
  ASSERT_TRUE(fx.program->FormCloseQuery());
  EXPECT_EQ(hid.writes, (Calls{"00 ff ff"}));
  EXPECT_EQ(hid.calls, (Calls{"close", "exit"}));
  EXPECT_EQ(hid.openDevices, 0);
}

}  // namespace
}  // namespace treberon
