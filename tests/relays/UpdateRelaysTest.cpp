/*
 * Drives UpdateRelays on a rig of fake controls, fake devices and virtual time, and compares the
 * exact log of what reached the hardware. A test calls build() first, then changes boxes and
 * lists, then sets the loads and writes. Some choices go through the settings and need a refresh
 * before the write. The log gives order and bytes, while rig.status() and rig.port() give what the
 * brewer reads. Later tests let the scheduler run so that the USB timer repeats the write by
 * itself, and check what a new card type does to the page.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fakes/RelayRig.h"

namespace treberon {
namespace {

using fakes::RelayLog;

// Builds the serial log of one KMTronic write, highest relay first. "00001001" gives 01 for relays
// 4 and 1 and 00 for the other six. The text must hold eight characters, since the loop reads
// bits[0] to bits[7].
std::vector<std::string> kmtronic(const char* bits) {
  // bits: relay 8 first, '1' on.
  std::vector<std::string> out;
  for (int i = 0; i < 8; ++i) out.push_back(std::string("serial ff 0") + std::to_string(8 - i) + (bits[i] == '1' ? " 01" : " 00"));
  return out;
}

// The order of the arguments matters: b's entries follow a's, and the comparison with the hardware
// log goes by position.
RelayLog join(RelayLog a, const RelayLog& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(UpdateRelays, WritesEveryTickedChannelInTheFixedOrder) {
  fakes::RelayRig rig;
  auto& relays = rig.build();
  for (const char* box : {"USB", "WLAN", "BATCH", "LPT", "CheckBox46", "CheckBox49"}) rig.box(box).setChecked(true);
  rig.setLoads(1, 0, 0, 4);
  relays.UpdateRelays();
  // The default names the install folder: the file started lies in the program folder.
  const std::string batch = rig.state.ProgramDir + "Batch/";
  // LPT, then the first batch file, the plugs, and the Denkovi card (relay 1: 2, relay 4: 128).
  EXPECT_EQ(rig.hardware.log, (RelayLog{"lpt 888 9", "batch " + batch + "Ruehrwerk-Aus.bat", "plug 0 ON.xml",
                                        "plug 3 ON.xml", "ftdi 82"}));
  // The status adds one bit per relay: relay 1 gives 1 and relay 4 gives 8, so 9. The Denkovi byte
  // 82 has other bits for the same relays and does not show here.
  EXPECT_EQ(rig.status(), "9");
  EXPECT_EQ(rig.port(), "888");
  rig.scheduler.advance(150);
  // The first five entries were compared above. One batch file starts within the call, and the
  // other three follow while the clock runs.
  EXPECT_EQ(std::vector<std::string>(rig.hardware.log.begin() + 5, rig.hardware.log.end()),
            (RelayLog{"batch " + batch + "Heizung-Ein.bat", "batch " + batch + "Alarm-Ein.bat",
                      "batch " + batch + "Pumpe-Aus.bat"}));
}

TEST(UpdateRelays, StatusFieldsAndBytesOfTheCardsAndPorts) {
  struct Case {
    const char* what;
    std::function<void(fakes::RelayRig&)> setup;
    LoadStates loads;
    // The LPT port, the card's index or its COM port, or Err when the card fails. Beside LPT a
    // working card leaves the LPT port standing, but a failing one replaces it.
    std::string port;
    // Follows the LPT relay lists even where LPT is not ticked: Denkovi with code 256 in its own
    // list still shows 1.
    std::string status;
    RelayLog log;
  };
  // The boxes are ticked when the setup runs, not here, because the rig of a case does not exist
  // yet while the table is built.
  auto tick = [](std::initializer_list<const char*> names) {
    // A copy: the list's own array ends with the full expression.
    return [boxes = std::vector<std::string>(names.begin(), names.end())](fakes::RelayRig& r) {
      for (const auto& b : boxes) r.box(b.c_str()).setChecked(true);
    };
  };
  // Runs a before b on the same rig, so b has the last word. Both are captured by value, as the
  // parameters end when this lambda returns.
  auto then = [](std::function<void(fakes::RelayRig&)> a, std::function<void(fakes::RelayRig&)> b) {
    return [a, b](fakes::RelayRig& r) { a(r); b(r); };
  };
  // The refresh carries type and COM port from the lists into the settings before the write. COM3
  // is set for the other types too, but the port field shows it for KMTronic only.
  auto card = [](const char* type) {
    return [type](fakes::RelayRig& r) {
      r.list("ComboBox2").setText(type);
      r.list("ComboBox7").setText("COM3");
      r.relays->settings().refreshFromControls();
    };
  };
  // Codes are added, not ORed: two loads on relay 1 give 1 + 1 = 2. The byte sent keeps the low
  // eight bits, so 256 goes out as 0 to LPT and Denkovi, while the status shows the full 256 for
  // LPT. KMTronic differs: there 256 switches all eight relays on. IO-Warrior gets its bits
  // inverted, so relay 1 gives fe, the complement of 01.
  const std::vector<Case> cases = {
      {"nothing ticked", [](fakes::RelayRig&) {}, {1, 0, 0, 4}, "0", "9", {}},
      {"LPT, heater on relay 1 and stirrer on relay 2", tick({"LPT"}), {1, 2, 0, 0}, "888", "3", {"lpt 888 3"}},
      {"LPT, two loads on relay 1", then(tick({"LPT"}), [](auto& r) { r.list("ComboBox10").setText("1"); }),
       {1, 1, 0, 0}, "888", "2", {"lpt 888 2"}},
      {"LPT, code 256 alone gives 0",
       then(tick({"LPT"}), [](auto& r) { r.list("ComboBox9").setText("Code"); r.list("ComboBox50").setText("256"); }),
       {1, 0, 0, 0}, "888", "256", {"lpt 888 0"}},
      {"LPT at another port", then(tick({"LPT"}), [](auto& r) { r.setAndRefresh("ComboBox8", "632"); }),
       {0, 0, 0, 4}, "632", "8", {"lpt 632 8"}},
      {"Denkovi, heater on relay 1", tick({"USB"}), {1, 0, 0, 0}, "0", "1", {"ftdi 02"}},
      {"SainSmart, heater on relay 1", then(tick({"USB"}), card("SainSmart")), {1, 0, 0, 0}, "0", "1", {"ftdi 01"}},
      {"Denkovi, code 256 alone gives 0",
       then(tick({"USB"}), [](auto& r) { r.setAndRefresh("ComboBox3", "Code"); r.list("ComboBox46").setText("256"); }),
       {1, 0, 0, 0}, "0", "1", {"ftdi 00"}},
      {"Denkovi at device index 2", then(tick({"USB"}), [](auto& r) {
         // The index counts from 0, so index 2 needs three boards. The port field then shows that
         // index.
         r.hardware.libftdi.boards = 3;
         r.setAndRefresh("ComboBox16", "2");
       }), {0, 2, 0, 0}, "2", "2", {"ftdi 08"}},
      {"KMTronic, heater on relay 1 and alarm on relay 4", then(tick({"USB"}), card("KMTronic")), {1, 0, 0, 4},
       "COM3", "9", kmtronic("00001001")},
      {"KMTronic beside LPT keeps the LPT port shown", then(tick({"USB", "LPT"}), card("KMTronic")), {1, 0, 0, 4},
       "888", "9", join({"lpt 888 9"}, kmtronic("00001001"))},
      {"KMTronic with code 256", then(then(tick({"USB"}), card("KMTronic")), [](auto& r) {
         // Only the switch to Code is followed by a refresh. The 256 is set after it and still
         // counts in the write.
         r.setAndRefresh("ComboBox4", "Code");
         r.list("ComboBox47").setText("256");
       }), {0, 2, 0, 0}, "COM3", "2", kmtronic("11111111")},
      {"KMTronic on a port that does not open", then(then(tick({"USB", "LPT"}), card("KMTronic")),
                                                     [](auto& r) { r.hardware.serial.present.clear(); }),
       {1, 0, 0, 4}, "Err", "9", {"lpt 888 9"}},
      {"FTDI card missing: LPT still written, first", then(tick({"USB", "LPT"}), [](auto& r) {
         // LPT is written before the card is tried, so a missing card costs only the card's own
         // log entry.
         r.hardware.libftdi.boards = 0;
       }), {1, 0, 0, 0}, "Err", "1", {"lpt 888 1"}},
      {"IO-Warrior leaves the port field alone", then(then(tick({"USB"}), card("IO-Warrior-Basis")),
                                                      [](auto& r) { r.hardware.hidapi.plugIn(0x1501); }),
       {1, 0, 0, 0}, "0", "1", {"iow 00 fe ff"}},
      {"a card type the list does not hold writes no card", then(tick({"USB"}), card("bogus")), {1, 0, 0, 0}, "0",
       "1", {}},
  };
  // A fresh rig per case keeps the ticks, lists and log of one row out of the next.
  for (const auto& c : cases) {
    fakes::RelayRig rig;
    auto& relays = rig.build();
    c.setup(rig);
    rig.setLoads(c.loads.heater, c.loads.stirrer, c.loads.pump, c.loads.alarm);
    relays.UpdateRelays();
    EXPECT_EQ(rig.port(), c.port) << c.what;
    EXPECT_EQ(rig.status(), c.status) << c.what;
    EXPECT_EQ(rig.hardware.log, c.log) << c.what;
  }
}

TEST(UpdateRelays, AFailingCardShowsErrAtEveryWriteAndRecoversWhenItIsBack) {
  fakes::RelayRig rig;
  auto& relays = rig.build();
  rig.box("USB").setChecked(true);
  rig.hardware.libftdi.boards = 0;  // unplugged mid-brew
  rig.setLoads(1, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    // Put back each round, so that Err must come from this very call and cannot be left over from
    // the last one.
    rig.field("Edit51").setText("0");
    relays.UpdateRelays();
    EXPECT_EQ(rig.port(), "Err") << i;
  }
  // Nothing is reset or chosen anew in between: the next write has to find the card by itself.
  rig.hardware.libftdi.boards = 1;  // plugged in again
  relays.UpdateRelays();
  EXPECT_EQ(rig.port(), "0");
  EXPECT_EQ(rig.hardware.libftdi.pins, (std::vector<std::uint8_t>{0x02}));
}

// Starts with one write already done: the stirrer on relay 2 through KMTronic. The order counts:
// the settings are refreshed before the write, and the write leaves the codes that the timer
// repeats. The log is cleared last, so that what a test finds in it came from the timer.
class UsbUpdateTimer : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.build();
    rig.box("USB").setChecked(true);
    rig.list("ComboBox2").setText("KMTronic");
    rig.list("ComboBox7").setText("COM3");
    rig.relays->settings().refreshFromControls();
    rig.setLoads(0, 2, 0, 0);
    rig.relays->UpdateRelays();
    rig.relays->setUpdateTimers(true, false);
    rig.hardware.log.clear();
  }
  fakes::RelayRig rig;
};

TEST_F(UsbUpdateTimer, RepeatsTheLastWriteEveryFiveSecondsAndShowsOnlyErr) {
  rig.setLoads(1, 0, 0, 0);  // not yet written: the repeat sends the codes of the last write
  // A text that no write would show, so any change of the field is noticed.
  rig.field("Edit51").setText("x");
  rig.scheduler.advance(4999);
  EXPECT_TRUE(rig.hardware.log.empty());
  rig.scheduler.advance(1);
  // Relay 2 alone is the stirrer from SetUp; the heater set above would give 00000001.
  EXPECT_EQ(rig.hardware.log, kmtronic("00000010"));
  EXPECT_EQ(rig.port(), "x") << "the repeat does not show the port";
  rig.hardware.serial.present.clear();
  rig.scheduler.advance(5000);
  EXPECT_EQ(rig.port(), "Err");
}

TEST_F(UsbUpdateTimer, StopsItselfWhenUsbIsNotTicked) {
  rig.box("USB").setChecked(false);
  // One full period, so that the timer gets to find the box unticked, send nothing and switch
  // itself off.
  rig.scheduler.advance(5000);
  EXPECT_FALSE(rig.relays->USB_Update_Tmr().enabled());
  EXPECT_TRUE(rig.hardware.log.empty());
  rig.box("USB").setChecked(true);
  rig.scheduler.advance(20000);
  EXPECT_TRUE(rig.hardware.log.empty()) << "only the settings start it again";
}

// The last code is 2, KMTronic's bit for relay 2. The repeat sends it unchanged to the FTDI cards,
// so Denkovi gets 02 although a fresh write for relay 2 gives it 08. IO-Warrior gets the
// complement, fd. KMTronic's first command is for relay 8, which is off.
TEST_F(UsbUpdateTimer, RepeatsByTypeAndAnyOtherTypeAsKmtronic) {
  struct Case { const char* type; std::string first; };
  rig.hardware.hidapi.plugIn(0x1501);
  const std::vector<Case> cases = {{"Denkovi", "ftdi 02"}, {"SainSmart", "ftdi 02"},
                                   {"IO-Warrior-Basis", "iow 00 fd ff"}, {"", "serial ff 08 00"}};
  for (const auto& c : cases) {
    rig.relays->settings().UsbCardType = c.type;  // the codes stay those of the last write
    rig.hardware.log.clear();
    rig.scheduler.advance(5000);
    ASSERT_FALSE(rig.hardware.log.empty()) << c.type;
    EXPECT_EQ(rig.hardware.log.front(), c.first) << c.type;
  }
}

TEST(ComboBox2Change, ResetsTheRelayListsAndShowsThePortOrTheIndexOfTheType) {
  struct Case { const char* chosen; const char* cardType; bool comPort; bool deviceIndex; };
  const std::vector<Case> cases = {{"KMTronic", "KMTronic", true, false},
                                   {"Denkovi", "Denkovi", false, true},
                                   {"SainSmart", "SainSmart", false, true},
                                   {"IO-Warrior-Basis", "IO-Warrior-Basis", false, false},
                                   {"", "IO-Warrior-Basis", false, false}};
  for (const auto& c : cases) {
    fakes::RelayRig rig;
    rig.build();
    // No list starts at its reset value, so the 1, 2, 3 and 4 checked at the end must come from
    // the handler.
    for (const auto& [list, text] : {std::pair{"ComboBox3", "Code"}, {"ComboBox4", "8"}, {"ComboBox5", "1"},
                                     {"ComboBox6", "Code"}}) {
      rig.list(list).setText(text);
    }
    auto& type = rig.list("ComboBox2");
    const auto& items = type.items();
    const auto it = std::find(items.begin(), items.end(), c.chosen);
    if (it != items.end()) {
      type.select(static_cast<int>(it - items.begin()));  // the brewer's choice fires the handler
    } else {
      // With no item to select, the handler is called directly. The type then falls back to
      // IO-Warrior-Basis, and neither COM port nor device index is shown.
      type.setItemIndex(-1);
      rig.relays->ComboBox2Change();
    }
    EXPECT_EQ(rig.relays->settings().UsbCardType, c.cardType) << c.chosen;
    EXPECT_EQ(rig.form1.get<Label>("LabelUsbComPort").visible(), c.comPort) << c.chosen;
    EXPECT_EQ(rig.list("ComboBox7").visible(), c.comPort) << c.chosen;
    EXPECT_EQ(rig.form1.get<Label>("LabelUsbDeviceIndex").visible(), c.deviceIndex) << c.chosen;
    EXPECT_EQ(rig.list("ComboBox16").visible(), c.deviceIndex) << c.chosen;
    for (const auto& [list, text] : {std::pair{"ComboBox3", "1"}, {"ComboBox4", "2"}, {"ComboBox5", "3"},
                                     {"ComboBox6", "4"}}) {
      EXPECT_EQ(rig.list(list).text(), text) << c.chosen << " " << list;
    }
  }
}

TEST(RelayRole, TheCaptionsOfTheFourthLoadNameItsRole) {
  fakes::RelayRig rig;
  // The role goes in front of fixed endings. Label78 and Label83 carry the same text and must
  // change together.
  rig.build().showFourthLoadRole("Kühlung");
  EXPECT_EQ(rig.box("CheckBox48").caption(), "Kühlung");
  EXPECT_EQ(rig.form1.get<Label>("Label69").caption(), "Kühlung Ein:");
  EXPECT_EQ(rig.form1.get<Label>("Label70").caption(), "Kühlung Aus:");
  EXPECT_EQ(rig.form1.get<Label>("Label78").caption(), "Kühlung Relais:");
  EXPECT_EQ(rig.form1.get<Label>("Label83").caption(), "Kühlung Relais:");
}

}  // namespace
}  // namespace treberon
