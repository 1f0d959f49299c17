// The temperature file through the whole tick: the displays, the settings
// save and the relay output behind it, inside and outside a brew.
#include <filesystem>

#include "FuzzInput.h"
#include "fakes/ProgramFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  fuzz::useMemoryTempFolder();
  fakes::ProgramFixture fx;
  std::filesystem::create_directories(fx.dir / "log");
  fx.program->FormCreate();
  fx.switchRelaysThroughLpt();
  const std::string bytes = fuzz::bytesOf(data, size);
  fx.writeTemperatureFile(bytes);
  fx.scheduler.advance(1000);
  // The same line once more in a brew that heats.
  Form& f = fx.form1();
  f.get<CheckBox>("CheckBox33").setChecked(false);
  f.get<CheckBox>("Rastwahl1").setChecked(true);
  f.get<Edit>("Solltempwahl1").setText("63");
  f.get<Edit>("Solldauerwahl1").setText("10");
  f.get<BitBtn>("BitBtn1").click();
  fx.writeTemperatureFile(bytes);
  fx.scheduler.advance(3000);
  const auto temp = fx.state().ActualTemp;
  fuzz::require(temp == temp, "the temperature is a number");
  f.get<BitBtn>("BitBtn3").click();
  fx.scheduler.advance(1000);
  fuzz::require(fx.state().HeaterState == 0, "after the stop the heater is off");
  return 0;
}
