// Random brews in virtual time: the brewer presses whatever he likes in
// whatever order, answers windows late, the sensor feed dies and returns,
// and he closes the program. After every step the safety rules must hold:
// - no brew (or the program closing): no controller or alarm timer runs,
//   and every load that is not in the brewer's hand is off;
// - a load in the brewer's hand follows its switch;
// - once the close has begun, every load is off and every relay write is
//   all off.
// A step that does not come back (a loop in a handler) is reported with
// its seed instead of hanging the run.
//
// CI runs a fixed set of seeds; TREBERON_SCENARIO_SEEDS and
// TREBERON_SCENARIO_FIRST_SEED run more (scripts/scenario-soak.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "actuators/ActuatorTexts.h"
#include "core/Numbers.h"
#include "fakes/ProgramFixture.h"

namespace treberon {
namespace {

constexpr int kStepsPerSeed = 250;

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr) return fallback;
  const auto n = numbers::parseInt(v);
  return n && *n > 0 ? static_cast<int>(*n) : fallback;
}

// Aborts the run with the seed and step when one step takes far longer
// than any step can: the program would be frozen with its loads as they are.
class HangDetector {
 public:
  HangDetector() : thread_([this] { watch(); }) {}
  ~HangDetector() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void stepBegins(std::string where) {
    std::lock_guard<std::mutex> lock(mutex_);
    where_ = std::move(where);
    ++step_;
    wake_.notify_all();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      const std::uint64_t step = step_;
      if (!wake_.wait_for(lock, std::chrono::seconds(60), [&] { return done_ || step_ != step; })) {
        std::fprintf(stderr, "A step did not come back: %s\n", where_.c_str());
        std::abort();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::string where_;
  std::uint64_t step_ = 0;
  bool done_ = false;
  std::thread thread_;
};

enum class Hand { Off, On, Unknown };
using FakeAnswer = fakes::FakeNoticeWindow::Answer;

class Scenario {
 public:
  explicit Scenario(std::uint32_t seed) : seed_(seed), rng_(seed), sensor_(fx_.scheduler, "kettle", 1000) {}

  void run(HangDetector& hang) {
    setUp();
    for (step_ = 0; step_ < kStepsPerSeed && !::testing::Test::HasFatalFailure(); ++step_) {
      hang.stepBegins("seed " + std::to_string(seed_) + ", step " + std::to_string(step_));
      const auto endsBefore = endMessages();
      const bool wasActive = brewActive();
      auto toggles = togglesNow();
      const int action = act();
      // The toggles as they stand when the brew may end: a Stop ends it
      // before its own hand-back resets them.
      if (action == kToggleAction) toggles = togglesNow();
      fx_.scheduler.advance(pick(0, 20000));
      const bool stopPressed = action == kStopClick || action == kStopMouseUp;
      if (stopPressed || endMessages() > endsBefore || (wasActive && !brewActive())) takeBackLoads(toggles);
      checkInvariants();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "seed " << seed_ << ", step " << step_ << ":\n" << trace_.str();
        return;
      }
    }
  }

 private:
  static constexpr const char* kManualSwitch[4] = {"Button9", "Button8", "Button10", "Button11"};
  static constexpr const char* kToggle[4] = {"Button13", "Button14", "Button15", "Button16"};

  Form& f() { return fx_.form1(); }
  SharedState& s() { return fx_.state(); }
  ControllerTimers& timers() { return fx_.program->controllerTimers(); }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  bool coolerRole() { return s().Relais4Role == "Kühlung"; }
  bool brewActive() { return s().processState != ProcessState::Stopped; }
  bool manualToggle(int load) { return f().find(kToggle[load])->caption() == ManualOperation::kOffersAutomatic; }
  int& stateOf(int load) { return actuatorState(s(), kActuators[static_cast<std::size_t>(load)]); }

  void setUp() {
    std::filesystem::create_directories(fx_.dir / "log");
    fx_.program->FormCreate();
    fx_.switchRelaysThroughLpt();
    fx_.notice.setResponder([this](const NoticeLayout& n) { return respond(n); });
    sensor_.setOnTimer([this] { kettleSecond(); });
    sensor_.setEnabled(true);
    const int rests = pick(1, 4);
    const char* modes[] = {"Bei Rasttemperaturüberschreitung", "Temperaturunabhängig",
                           "Bei Rasttemperaturunterschreitung"};
    for (int n = 1; n <= rests; ++n) {
      const std::string k = std::to_string(n);
      f().get<CheckBox>("Rastwahl" + k).setChecked(true);
      f().get<Edit>("Solltempwahl" + k).setText(std::to_string(pick(40, 78)));
      f().get<Edit>("Solldauerwahl" + k).setText(std::to_string(pick(0, 3)));
      f().find("RastTypBtn" + k)->setCaption(modes[pick(0, 2)]);
      f().get<CheckBox>("Brauerrufwahl" + k).setChecked(chance(40));
      f().get<CheckBox>("RuehrwerkWahl" + k).setChecked(chance(60));
      f().get<Edit>("RWEinWahl" + k).setText(std::to_string(pick(0, 30)));
      f().get<Edit>("RWAusWahl" + k).setText(std::to_string(pick(0, 30)));
    }
    for (const char* box : {"CheckBox42", "CheckBox43", "CheckBox33", "CheckBox41", "CheckBox34"}) {
      f().get<CheckBox>(box).setChecked(chance(50));
    }
    if (chance(50)) chooseRole(1);
    log("rests " + std::to_string(rests));
  }

  // The mash: the heater warms it, the cooler and the room cool it; the
  // sensor writes a line each second while it lives.
  void kettleSecond() {
    if (s().HeaterState != 0) tempC_ += 0.25;
    if (coolerRole() && s().PumpState != 0) tempC_ -= 0.2;
    tempC_ -= 0.02;
    tempC_ = std::clamp(tempC_, 10.0, 99.0);
    if (!feedAlive_) return;
    fx_.writeTemperatureFile("01.01.24 10:00:00;" + std::to_string(++line_) + ";" +
                             numbers::formatFixed(static_cast<Real>(tempC_), 18, 1) + "\r\n");
  }

  FakeAnswer respond(const NoticeLayout& n) {
    FakeAnswer a;
    a.button = pick(-1, static_cast<int>(n.buttons.size()) - 1);
    // Windows over windows: only the outer ones stand open for long.
    if (depth_ < 2) {
      const int openMs = pick(0, 90000);
      a.whileOpen = [this, openMs] {
        ++depth_;
        fx_.scheduler.advance(openMs);
        --depth_;
      };
    }
    log("  window \"" + n.message.substr(0, 30) + "\" -> " + std::to_string(a.button));
    return a;
  }

  void click(const char* name) {
    Control* c = f().find(name);
    if (c == nullptr || !c->enabled()) return;
    log(name);
    c->click();
  }

  void chooseRole(int index) {
    ComboBox& role = f().get<ComboBox>("ComboBox28");
    if (role.itemIndex() == index) return;
    log(index == 0 ? "role cooling" : "role pump");
    role.select(index);
    // During a brew, who holds the relay after a change of role depends on
    // who switched it last (a retired cooler lets go only of what it
    // switched on); the next hand action or end tells again.
    if (brewActive()) hand_[2] = Hand::Unknown;
  }

  static constexpr int kStopClick = 3;
  static constexpr int kStopMouseUp = 4;
  static constexpr int kToggleAction = 10;

  // One thing the brewer does; which, by its number.
  int act() {
    const int action = pick(0, 17);
    switch (action) {
      case 0:
      case 1: click("BitBtn1"); break;
      case 2: click("BitBtn2"); break;
      case 3: click("BitBtn3"); break;
      case 4:
        log("stop, mouse up");
        f().get<BitBtn>("BitBtn3").mouseUp();
        break;
      case 5: click("BitBtn5"); break;
      case 6: click("BitBtn4"); break;
      case 7: click(chance(50) ? "BitBtn6" : "BitBtn7"); break;
      case 8:
      case 9: {
        const int load = pick(0, 3);
        Control* sw = f().find(kManualSwitch[load]);
        if (!sw->enabled()) break;
        const bool turnsOn = sw->caption() == onCaption(kActuators[static_cast<std::size_t>(load)], s().Relais4Role);
        click(kManualSwitch[load]);
        hand_[load] = turnsOn ? Hand::On : Hand::Off;
        break;
      }
      case 10: {
        const int load = pick(0, 3);
        if (!f().find(kToggle[load])->enabled()) break;
        click(kToggle[load]);
        hand_[load] = Hand::Off;
        break;
      }
      case 11: chooseRole(pick(0, 1)); break;
      case 12: click("Button1"); break;
      case 13:
        feedAlive_ = !feedAlive_;
        log(feedAlive_ ? "feed returns" : "feed dies");
        break;
      case 14: tempC_ = pick(20, 90); break;
      case 15:
        if (chance(20)) close();
        break;
      default: break;  // time only
    }
    return action;
  }

  // The end of a brew, and Stop without one, take back every load but a
  // pump left in the brewer's hand.
  void takeBackLoads(const std::array<bool, 4>& manualToggles) {
    for (int load = 0; load < 4; ++load) {
      const bool pumpInHand = load == 2 && !coolerRole() && !manualToggles[2];
      if (!pumpInHand) hand_[load] = Hand::Off;
    }
  }

  void close() {
    log("close");
    if (fx_.program->FormCloseQuery()) {
      log("  closing");
      closing_ = true;
      writesAtClose_ = fx_.lptWrites().size();
    }
  }

  std::array<bool, 4> togglesNow() {
    std::array<bool, 4> manual{};
    for (int load = 0; load < 4; ++load) manual[static_cast<std::size_t>(load)] = manualToggle(load);
    return manual;
  }

  std::size_t endMessages() {
    std::size_t count = 0;
    for (const auto& n : fx_.notice.shown()) {
      if (n.message.rfind("Brauvorgang wurde beendet", 0) == 0) ++count;
    }
    return count;
  }

  void checkInvariants() {
    if (closing_ || !brewActive()) {
      EXPECT_FALSE(timers().anyRunning()) << "a controller or alarm timer runs without a brew";
      EXPECT_FALSE(fx_.program->sequencer().Timer2().enabled());
      EXPECT_FALSE(s().BrewerCallPending);
    }
    if (closing_) {
      for (int load = 0; load < 4; ++load) EXPECT_EQ(stateOf(load), 0) << "load " << load << " after the close";
      for (std::size_t i = writesAtClose_; i < fx_.lptWrites().size(); ++i) {
        EXPECT_EQ(fx_.lptWrites()[i].value, 0) << "relay write " << i << " after the close";
      }
      return;
    }
    for (int load = 0; load < 4; ++load) {
      if (hand_[load] == Hand::Unknown) continue;
      // During a brew the automatic control has the loads not taken by hand,
      // except a pump, which stays in the brewer's hand.
      const bool automatic = !manualToggle(load) && (load != 2 || coolerRole());
      if (brewActive() && automatic) continue;
      EXPECT_EQ(stateOf(load) != 0, hand_[load] == Hand::On)
          << "load " << load << (brewActive() ? " during the brew" : " without a brew");
    }
    if (s().processState == ProcessState::Paused) {
      if (!manualToggle(0)) {
        EXPECT_EQ(s().HeaterState, 0) << "the heater in a pause";
      }
      // A relay that became the cooler during the brew keeps its free
      // switch: what the brewer switched on with it is his.
      if (coolerRole() && !manualToggle(2) && hand_[2] == Hand::Off) {
        EXPECT_EQ(s().PumpState, 0) << "the cooler in a pause";
      }
    }
  }

  void log(const std::string& what) {
    trace_ << "[" << step_ << " @" << fx_.scheduler.nowMs() / 1000 << " s] " << what << "\n";
  }

  std::uint32_t seed_;
  std::mt19937 rng_;
  fakes::ProgramFixture fx_;
  Timer sensor_;
  double tempC_ = 45.0;
  bool feedAlive_ = true;
  int line_ = 0;
  int depth_ = 0;
  int step_ = 0;
  bool closing_ = false;
  std::size_t writesAtClose_ = 0;
  Hand hand_[4] = {Hand::Off, Hand::Off, Hand::Off, Hand::Off};
  std::ostringstream trace_;
};

// The seeds run in blocks, so that the test runner spreads them over cores.
constexpr int kBlocks = 6;

class RandomBrews : public ::testing::TestWithParam<int> {};

TEST_P(RandomBrews, NoLoadOutlivesTheBrewOrTheProgram) {
  const int first = envInt("TREBERON_SCENARIO_FIRST_SEED", 1);
  const int count = envInt("TREBERON_SCENARIO_SEEDS", 24);
  const int block = GetParam();
  HangDetector hang;
  for (int seed = first + count * block / kBlocks; seed < first + count * (block + 1) / kBlocks; ++seed) {
    Scenario scenario(static_cast<std::uint32_t>(seed));
    scenario.run(hang);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBrews, ::testing::Range(0, kBlocks));

}  // namespace
}  // namespace treberon
