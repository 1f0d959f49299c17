// A relay channel whose library is missing tells the brewer so, once, from
// its own timer after the write, and only for the channels that are ticked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RelayRig.h"

namespace treberon {
namespace {

// The library taken away in a case: Curl serves the plugs, Ftdi the Denkovi and SainSmart cards,
// HidApi the IO-Warrior.
enum class Missing { Curl, Ftdi, HidApi };

// One row of the table: which channels are ticked, which card is chosen, which library is gone,
// and whether the brewer is to be told.
struct Case {
  const char* name;
  bool wlan;
  bool usb;
  const char* card;
  Missing missing;
  bool told;
};

// A text in a fake's missing field makes the plugs and libftdi count as absent; the HID fake has
// its own flag for that, so it needs both.
void makeMissing(fakes::FakeRelayHardware& hardware, Missing missing, const std::string& message) {
  switch (missing) {
    case Missing::Curl: hardware.plugs.missing = message; break;
    case Missing::Ftdi: hardware.libftdi.missing = message; break;
    case Missing::HidApi:
      hardware.hidapi.libraryPresent = false;
      hardware.hidapi.missing = message;
      break;
  }
}

TEST(MissingLibraries, TheTickedChannelWithoutItsLibraryIsToldOnceAfterTheWrite) {
  const std::vector<Case> cases = {
      {"plugs", true, false, "Denkovi", Missing::Curl, true},
      {"plugs not ticked", false, false, "Denkovi", Missing::Curl, false},
      {"Denkovi", false, true, "Denkovi", Missing::Ftdi, true},
      {"SainSmart", false, true, "SainSmart", Missing::Ftdi, true},
      {"IO-Warrior", false, true, "IO-Warrior-Basis", Missing::HidApi, true},
      {"KMTronic needs no libftdi", false, true, "KMTronic", Missing::Ftdi, false},
      {"IO-Warrior needs no libftdi", false, true, "IO-Warrior-Basis", Missing::Ftdi, false},
      {"Denkovi needs no hidapi", false, true, "Denkovi", Missing::HidApi, false},
      {"USB not ticked", true, false, "Denkovi", Missing::Ftdi, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case, because a notice already told would stay silent in the next one.
    fakes::RelayRig rig;
    rig.build();
    const std::string message = std::string("Die Bibliothek fehlt: ") + c.name;
    makeMissing(rig.hardware, c.missing, message);
    rig.box("WLAN").setChecked(c.wlan);
    // The heater's plug is ticked in every case, so the WLAN box alone decides whether the plugs
    // are in use.
    rig.box("CheckBox46").setChecked(true);
    rig.box("USB").setChecked(c.usb);
    rig.list("ComboBox2").setText(c.card);
    rig.relays->settings().refreshFromControls();
    rig.setLoads(1, 0, 0, 0);
    rig.relays->UpdateRelays();
    EXPECT_TRUE(rig.noticePort.shown().empty()) << "never inside the write";
    // Three more writes, one per repeat period, give a second notice every chance to appear; the
    // 10 ms after them let a notice still waiting on its timer come out.
    for (int i = 0; i < 3; ++i) {
      rig.scheduler.advance(RelaySubsystem::kRepeatMs);
      rig.relays->UpdateRelays();
    }
    rig.scheduler.advance(10);
    std::vector<std::string> shown;
    for (const auto& n : rig.noticePort.shown()) shown.push_back(n.message);
    // The whole list is compared, so a repeated message fails as surely as a missing one.
    EXPECT_EQ(shown, c.told ? std::vector<std::string>{message} : std::vector<std::string>{});
  }
}

TEST(MissingLibraries, AWriteWithoutTheFtdiLibraryStillShowsErrInThePortField) {
  fakes::RelayRig rig;
  rig.build();
  rig.hardware.libftdi.missing = "libftdi fehlt";
  rig.box("USB").setChecked(true);
  // No card is chosen here: the form's default, Denkovi, already needs libftdi.
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  EXPECT_EQ(rig.port(), "Err");
  EXPECT_TRUE(rig.hardware.libftdi.calls.empty()) << "nothing reaches a library that is not there";
}

TEST(MissingLibraries, NoWindowOpensOnTheWayOut) {
  fakes::RelayRig rig;
  rig.build();
  rig.hardware.plugs.missing = "libcurl fehlt";
  rig.box("WLAN").setChecked(true);
  // The channel is ticked and its library gone, as in the told case above, but shutDown must not
  // leave a notice waiting for the timer.
  rig.relays->shutDown();
  rig.scheduler.advance(10);
  EXPECT_TRUE(rig.noticePort.shown().empty());
}

TEST(MissingLibraries, PlugsWithoutTheirLibrarySendNothingAndLeaveNothingPending) {
  fakes::RelayRig rig;
  rig.build();
  rig.hardware.plugs.missing = "libcurl fehlt";
  rig.box("WLAN").setChecked(true);
  rig.box("CheckBox46").setChecked(true);
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  EXPECT_TRUE(rig.hardware.plugs.requests.empty());
  // A command that could not be sent must not count as output still under way.
  EXPECT_FALSE(rig.relays->outputPending());
}

}  // namespace
}  // namespace treberon
