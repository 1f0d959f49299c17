#pragma once
// A whole brew on the engine in virtual time: the temperature comes from the
// simulation slider, the rests are entered in their rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakes/ChooseItem.h"
#include "fakes/ProgramFixture.h"

namespace treberon {

// The program with its helpers; also made fresh for each case of a table.
struct BrewRig {
  static constexpr const char* kAbove = "Bei Rasttemperaturüberschreitung";
  static constexpr const char* kAny = "Temperaturunabhängig";
  static constexpr const char* kBelow = "Bei Rasttemperaturunterschreitung";

  // The startup, with the simulation supplying the temperature.
  void begin() {
    std::filesystem::create_directories(fx.dir / "log");
    fx.program->FormCreate();
    f().get<Button>("Button20").click();
  }

  Form& f() { return fx.form1(); }
  SharedState& s() { return fx.state(); }
  ProcessSequencer& seq() { return fx.program->sequencer(); }

  // Takes effect at the next temperature tick.
  void setTemp(double c) { f().get<TrackBar>("TrackBar1").setPosition(static_cast<int>(1000 - c * 10 + 0.5)); }
  void rest(int n, int tempC, const std::string& duration, const char* mode = kAbove, bool brewerCall = false) {
    const std::string k = std::to_string(n);
    f().get<CheckBox>("Rastwahl" + k).setChecked(true);
    f().get<Edit>("Solltempwahl" + k).setText(std::to_string(tempC));
    f().get<Edit>("Solldauerwahl" + k).setText(duration);
    f().find("RastTypBtn" + k)->setCaption(mode);
    f().get<CheckBox>("Brauerrufwahl" + k).setChecked(brewerCall);
  }
  void start() { f().get<BitBtn>("BitBtn1").click(); }
  void choose(const char* list, const std::string& item) { fakes::chooseItem(f(), list, item); }
  std::string remaining(int n) { return f().get<Edit>("Edit" + std::to_string(20 + n)).text(); }
  int gauge(int n) { return f().get<Gauge>("Gauge" + std::to_string(n)).position(); }
  void seconds(int n) { fx.scheduler.advance(static_cast<std::int64_t>(n) * 1000); }
  void minutes(int n) { seconds(60 * n); }
  // Runs until the temperature tick has read the slider.
  void settle() { seconds(1); }
  bool endMessageShown() {
    for (const auto& n : fx.notice.shown()) {
      if (n.message == "Brauvorgang wurde beendet \r- mit OK fortsetzen!") return true;
    }
    return false;
  }

  fakes::ProgramFixture fx;
};

class BrewTest : public ::testing::Test, protected BrewRig {
 protected:
  void SetUp() override { begin(); }
};

}  // namespace treberon
