/*
 * Runs the on and off timer handlers of the heater, cooler and stirrer through tables, so one loop
 * body checks the same contract for each load. The first test follows a switching into the shared
 * state, the form's picture and the recorded printer port writes. The second looks only at the two
 * timers of a load and at which of them is left enabled.
 */
#include "ControlFixture.h"

namespace treberon {
namespace {

using SwitchedLoadTest = ControlTest;

TEST_F(SwitchedLoadTest, SwitchingOnStoresTheRelayNumberShowsThePictureAndWritesTheRelays) {
  fx.switchRelaysThroughLpt();
  struct Case {
    const char* what;
    std::function<void(AutomaticControl&)> on;
    std::function<void(AutomaticControl&)> off;
    // A pointer to member lets the loop read a different state field per row; the cooler's row
    // reads PumpState.
    int SharedState::*load;
    const char* relayList;
    const char* image;
    const char* onPicture;
    const char* offPicture;
  };
  const Case cases[] = {
      {"heater", [](AutomaticControl& c) { c.heater.TimerHEinTimer(); },
       [](AutomaticControl& c) { c.heater.TimerHAusTimer(); }, &SharedState::HeaterState, "ComboBox9", "Image2",
       "Graphics/Feuer-ein.bmp", "Graphics/Feuer-aus.bmp"},
      {"cooler", [](AutomaticControl& c) { c.cooling.TimerKEinTimer(); },
       [](AutomaticControl& c) { c.cooling.TimerKAusTimer(); }, &SharedState::PumpState, "ComboBox11", "Image4",
       "Graphics/Kühlung-ein.bmp", "Graphics/Kühlung-aus.bmp"},
      {"stirrer", [](AutomaticControl& c) { c.stirrer.TimerREinTimer(); },
       [](AutomaticControl& c) { c.stirrer.TimerRAusTimer(); }, &SharedState::StirrerState, "ComboBox10", "Image3",
       "Graphics/Ruehrwerk-ein.bmp", "Graphics/Ruehrwerk-aus.bmp"},
  };
  for (const Case& c : cases) {
    // Relay "6", then a list with nothing selected: on must not read as off.
    for (const int item : {5, -1}) {
      SCOPED_TRACE(testing::Message() << c.what << ", item " << item);
      f().get<ComboBox>(c.relayList).setItemIndex(item);
      // Counted before the handler runs, so that growth proves this very call wrote, not an
      // earlier round.
      const std::size_t writes = fx.lptWrites().size();
      c.on(control());
      // The stored number is the item index plus one: item 5 gives 6. With item -1 that sum would
      // be 0, which is the off value, so 1 is expected instead.
      EXPECT_EQ(s().*c.load, item == 5 ? 6 : 1);
      EXPECT_EQ(f().get<Image>(c.image).picture(), c.onPicture);
      // Fatal on failure, because back() below needs at least one write.
      ASSERT_GT(fx.lptWrites().size(), writes) << "the relays at once";
      if (item == 5) {
        // Relay 6 is bit 5, and 1 << 5 is 0x20. Only this bit is tested.
        EXPECT_EQ(fx.lptWrites().back().value & 0x20, 0x20);
      }
      c.off(control());
      EXPECT_EQ(s().*c.load, 0);
      EXPECT_EQ(f().get<Image>(c.image).picture(), c.offPicture);
      // Zero means no relay bit is left; this holds because each earlier round also ended with its
      // load off.
      EXPECT_EQ(fx.lptWrites().back().value, 0);
    }
  }
}

TEST_F(SwitchedLoadTest, TheSwitchingTimersHandOverToEachOther) {
  struct Case {
    const char* what;
    Timer* ein;
    Timer* aus;
    std::function<void()> einTimer;
    std::function<void()> ausTimer;
  };
  AutomaticControl& c = control();
  const Case cases[] = {
      {"heater", &timers().TimerHEin, &timers().TimerHAus, [&] { c.heater.TimerHEinTimer(); },
       [&] { c.heater.TimerHAusTimer(); }},
      {"cooler", &timers().TimerKEin, &timers().TimerKAus, [&] { c.cooling.TimerKEinTimer(); },
       [&] { c.cooling.TimerKAusTimer(); }},
      {"stirrer", &timers().TimerREin, &timers().TimerRAus, [&] { c.stirrer.TimerREinTimer(); },
       [&] { c.stirrer.TimerRAusTimer(); }},
  };
  for (const Case& k : cases) {
    k.einTimer();
    EXPECT_FALSE(k.ein->enabled()) << k.what;
    EXPECT_TRUE(k.aus->enabled()) << k.what;
    k.ausTimer();
    EXPECT_TRUE(k.ein->enabled()) << k.what;
    EXPECT_FALSE(k.aus->enabled()) << k.what;
    // The off handler has just enabled this timer again; disabling it keeps it from staying armed
    // while the next load is tested.
    k.ein->setEnabled(false);
  }
}

}  // namespace
}  // namespace treberon
