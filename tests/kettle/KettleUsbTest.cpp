// The board's USB port: the program's Arduino link on its real serial
// adapter opens the pseudo-terminal that treberon-kettle names.
#include <gtest/gtest.h>

#include "KettleProcess.h"
#include "core/Form.h"
#include "core/Numbers.h"
#include "core/forms/Forms.h"
#include "links/ArduinoLink.h"
#include "platform/PosixSerialPort.h"
#include "platform/QtUdpPort.h"
#include "platform/SchedulerDriver.h"

namespace treberon::kettle {
namespace {

TEST(KettleOverUsb, ReadingsComeInAndTheHeaterBitHeatsUntilTheProgramFallsSilent) {
  KettleProcess board({"--usb", "--port-out", std::to_string(freeUdpPort()), "--port-in",
                       std::to_string(freeUdpPort()), "--start-temp", "40", "--kettle", "litres=1,lag_s=0"});
  const std::string device = board.valueAfter("USB: ", 5000);
  ASSERT_FALSE(device.empty()) << "no device named";

  Scheduler scheduler;
  platform::SchedulerDriver driver(scheduler);
  Form form(forms::form1());
  SharedState state;
  platform::QtUdpPort udp;
  ArduinoLink link(scheduler, form, state,
                   ArduinoPorts{[] { return std::make_unique<platform::PosixSerialPort>(); }, udp});
  const auto set = [&](const char* name, const std::string& text) {
    form.find(name)->setText(text);
    if (form.find(name)->onChange) form.find(name)->onChange();
  };
  set("ComboBox39", "ARDUINO");
  set("ComboBox38", "USB");
  set("ComboBox40", device);
  form.get<CheckBox>("Arduino").setChecked(true);

  // The first reading is compared with 0 and refused; the next is taken.
  ASSERT_TRUE(spinUntil([&] { return state.ArduinoTempText == "40.0"; }, 6000)) << state.ArduinoTempText;
  EXPECT_EQ(form.get<Memo>("Memo1").lines().front(), "Connected");
  EXPECT_TRUE(board.saysFromNow("Heizung aus", 3000));

  state.HeaterState = 1;
  EXPECT_TRUE(board.saysFromNow("Heizung an", 3000));
  EXPECT_TRUE(spinUntil([&] { return numbers::parseReal(state.ArduinoTempText).value_or(0) >= 41; }, 6000))
      << state.ArduinoTempText;

  // The program lets the board go: the board drops the heater.
  set("ComboBox39", "Textdatei");
  form.get<CheckBox>("Arduino").setChecked(false);
  EXPECT_TRUE(spinUntil([&] { return !link.usbOpen(); }, 2000));
  EXPECT_TRUE(board.saysFromNow("keine Steuerung", 8000));
}

}  // namespace
}  // namespace treberon::kettle
