#pragma once
// A brew in virtual time, seen from the manual panel: the brewer presses
// only what is enabled, and the relays are watched on the LPT port.
#include <string>

#include "process/BrewFixture.h"

namespace treberon {

class ManualTest : public BrewTest {
 protected:
  void SetUp() override {
    BrewTest::SetUp();
    fx.switchRelaysThroughLpt();
  }

  Button& button(const std::string& name) { return f().get<Button>(name); }
  std::string caption(const std::string& name) { return f().find(name)->caption(); }
  bool enabled(const std::string& name) { return f().find(name)->enabled(); }
  std::string picture(const std::string& image) { return f().get<Image>(image).picture(); }
  // A disabled button does not react to the brewer.
  void press(const std::string& name) {
    Control& c = *f().find(name);
    ASSERT_TRUE(c.enabled()) << name << " is locked";
    c.click();
  }
  void manualView() { press("BitBtn10"); }
  void automaticView() { press("BitBtn11"); }
  void pumpRole() { f().get<ComboBox>("ComboBox28").select(1); }
  // The byte last written to the LPT port: bit 0 heater, 1 stirrer, 2 the
  // fourth load, 3 alarm with the default relay lists.
  int lpt() { return fx.lptWrites().empty() ? -1 : fx.lptWrites().back().value; }
  bool heaterRelayOn() { return (lpt() & 1) != 0; }
};

}  // namespace treberon
