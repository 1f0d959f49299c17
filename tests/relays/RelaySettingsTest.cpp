/*
 * Checks how the relay settings follow the form. They start with the defaults of the controls, and
 * refreshFromControls copies the texts again; a number field whose text does not convert keeps its
 * former value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/RelayRig.h"

namespace treberon {
namespace {

TEST(RelaySettings, StartAsTheFormDefaults) {
  fakes::RelayRig rig;
  const RelaySettings& s = rig.build().settings();
  EXPECT_EQ(s.LptPortAddress, 888);
  EXPECT_EQ(s.UsbCardType, "Denkovi");
  EXPECT_EQ(s.UsbComPort, "");
  EXPECT_EQ(s.UsbDeviceIndex, 0);
  EXPECT_EQ((std::vector<int>{s.UsbRelayHeizung, s.UsbRelayRuehrwerk, s.UsbRelayPumpe, s.UsbRelayAlarm}),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.BatchAlarmAus, "C:\\Treberon\\Batch\\Alarm-Aus.bat");
  EXPECT_EQ(s.PlugUserName[2], "admin");
}

TEST(RelaySettings, RefreshTakesWhatConvertsAndKeepsTheRest) {
  // The copy function turns a setting into text, so numbers and strings fit into one table.
  struct Case {
    const char* control;
    std::string text;
    std::function<std::string(const RelaySettings&)> copy;
    std::string expected;
  };
  auto lpt = [](const RelaySettings& s) { return std::to_string(s.LptPortAddress); };
  auto index = [](const RelaySettings& s) { return std::to_string(s.UsbDeviceIndex); };
  auto heater = [](const RelaySettings& s) { return std::to_string(s.UsbRelayHeizung); };
  // A port may be typed freely: "36856" is taken though the list ends at 36855, while "abc",
  // "70000" and an empty text leave 888. For a relay the word "Code" converts to 19.
  const std::vector<Case> cases = {
      {"ComboBox8", "632", lpt, "632"},
      {"ComboBox8", "36856", lpt, "36856"},
      {"ComboBox8", "abc", lpt, "888"},
      {"ComboBox8", "70000", lpt, "888"},
      {"ComboBox8", "", lpt, "888"},
      {"ComboBox16", "3", index, "3"},
      {"ComboBox16", "", index, "0"},
      {"ComboBox3", "Code", heater, "19"},
      {"ComboBox3", "8", heater, "8"},
      {"ComboBox3", "", heater, "1"},
      {"ComboBox7", "COM7", [](const RelaySettings& s) { return s.UsbComPort; }, "COM7"},
      {"ComboBox2", "KMTronic", [](const RelaySettings& s) { return s.UsbCardType; }, "KMTronic"},
      {"Edit57", "/home/b/an aus.sh", [](const RelaySettings& s) { return s.BatchRuehrwerkAus; }, "/home/b/an aus.sh"},
      {"Edit100", "10.0.0.9", [](const RelaySettings& s) { return s.PlugAddress[3]; }, "10.0.0.9"},
      {"Edit101", "ich", [](const RelaySettings& s) { return s.PlugUserName[0]; }, "ich"},
  };
  // Each case gets a new rig, so the value kept after a refused text is the default and not a
  // leftover of the row before.
  for (const auto& c : cases) {
    fakes::RelayRig rig;
    rig.build();
    rig.form1.get<Control>(c.control).setText(c.text);
    rig.relays->settings().refreshFromControls();
    EXPECT_EQ(c.copy(rig.relays->settings()), c.expected) << c.control << " = " << c.text;
  }
}

}  // namespace
}  // namespace treberon
