/*
 * Checks the commands that a relay write hands to the smart plugs while WLAN is ticked. Every
 * ticked plug gets one request per write, with its own address, user name and password and with
 * ON.xml or OFF.xml as the body, depending on its load. A fake records the requests, so the tests
 * read them back without a network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RelayRig.h"
#include "fakes/TempDir.h"

namespace treberon {
namespace {

class SmartPlugs : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.state.ProgramDir = "/opt/brew/";
    rig.build();
    rig.box("WLAN").setChecked(true);
  }
  const std::vector<PlugRequest>& requests() { return rig.hardware.plugs.requests; }
  fakes::RelayRig rig;
};

TEST_F(SmartPlugs, OnlyTickedPlugsAreSentTheirLoadsCommand) {
  rig.box("CheckBox47").setChecked(true);
  rig.field("Edit98").setText("192.168.1.77");
  rig.field("Edit102").setText("brauer");
  rig.field("Edit106").setText("geheim");
  rig.relays->settings().refreshFromControls();
  // The second load has index 1, and its plug owns CheckBox47, Edit98, Edit102 and Edit106. Any
  // state other than 0 counts as on, hence ON.xml for the 2.
  rig.setLoads(0, 2, 0, 0);
  rig.relays->UpdateRelays();
  ASSERT_EQ(requests().size(), 1u);
  const PlugRequest& r = requests()[0];
  EXPECT_EQ(r.load, 1);
  EXPECT_EQ(r.url, "http://192.168.1.77:10000/smartplug.cgi");
  EXPECT_EQ(r.userName, "brauer");
  EXPECT_EQ(r.password, "geheim");
  EXPECT_EQ(r.bodyFile, "/opt/brew/curl/ON.xml");
  rig.relays->UpdateRelays();
  EXPECT_EQ(requests().size(), 2u) << "every write sends the whole state again";
}

TEST_F(SmartPlugs, EachPlugGetsOnOrOffInTheOrderOfTheLoads) {
  for (const char* box : {"CheckBox46", "CheckBox47", "CheckBox48", "CheckBox49"}) rig.box(box).setChecked(true);
  rig.setLoads(1, 0, 3, 0);
  rig.relays->UpdateRelays();
  std::vector<std::string> sent;
  for (const auto& r : requests()) {
    sent.push_back(std::to_string(r.load) + " " + r.bodyFile.filename().string() + (r.on ? " on" : " off"));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"0 ON.xml on", "1 OFF.xml off", "2 ON.xml on", "3 OFF.xml off"}));
}

TEST_F(SmartPlugs, NothingIsSentWhileWlanIsNotTicked) {
  rig.box("CheckBox46").setChecked(true);
  rig.box("WLAN").setChecked(false);
  rig.relays->UpdateRelays();
  EXPECT_TRUE(requests().empty());
}

TEST_F(SmartPlugs, EachPlugIsSentThePasswordOfItsOwnField) {
  const char* boxes[] = {"CheckBox46", "CheckBox47", "CheckBox48", "CheckBox49"};
  const char* passwords[] = {"Edit105", "Edit106", "Edit107", "Edit108"};
  for (int load = 0; load < 4; ++load) {
    rig.box(boxes[load]).setChecked(true);
    rig.field(passwords[load]).setText("geheim-" + std::to_string(load));
  }
  // No refreshFromControls before this write: the passwords typed above must reach the requests
  // without it.
  rig.relays->UpdateRelays();
  ASSERT_EQ(requests().size(), 4u);
  for (const PlugRequest& r : requests()) EXPECT_EQ(r.password, "geheim-" + std::to_string(r.load));
  EXPECT_EQ(requests()[3].userName, "admin");
}

TEST_F(SmartPlugs, TheCommandFileIsFoundWhateverTheCaseOfItsName) {
  fakes::TempDir dir;
  // Folder and file both differ in case from the curl/ON.xml that is asked for, and the request
  // must carry the name as it stands on disk.
  dir.write("Curl/on.XML", "<on/>");
  // Set after build and still effective, so the folder is not fixed when the rig is built.
  rig.state.ProgramDir = dir.dir();
  rig.box("CheckBox46").setChecked(true);
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].bodyFile, dir.path() / "Curl/on.XML");
}

}  // namespace
}  // namespace treberon
