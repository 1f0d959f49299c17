// Random brews in virtual time: the brewer presses whatever he likes in
// whatever order, answers windows late, the sensor feed dies and returns,
// and he closes the program. After every step the safety rules must hold:
// - no brew (or the program closing): no controller or alarm timer runs,
//   and every load that is not in the brewer's hand is off;
// - a load in the brewer's hand follows its switch;
// - once the close has begun, every load is off and every relay write is
//   all off;
// - no automatic heater or cooler runs on a reading that the test did not
//   feed as a plausible one within the last 65 s (the test judges what it
//   fed itself, by the rule: 0 <= t < 110, at most 5 K from the previous
//   reading of the same check);
// - a recipe of the Multistart queue leaves it only by being brewed (once),
//   by a Stop by hand that ends the chain, or because its file is gone;
// - after a start of the program (a kill before it), nothing runs until
//   the brewer starts or answers the journal's question with "Fortsetzen",
//   which takes up the cut brew and the recipes its queue had left.
// The brewer also queues recipes, sets a scheduled start, kills and starts
// the program again, and ends it by a signal; the sensor is the file or the
// Arduino over UDP or USB, which fall silent, burst, return and send
// readings out of range.
// A step that does not come back (a loop in a handler) is reported with
// its seed instead of hanging the run.
//
// CI runs a fixed set of seeds; TREBERON_SCENARIO_SEEDS and
// TREBERON_SCENARIO_FIRST_SEED run more (scripts/scenario-soak.sh);
// TREBERON_SCENARIO_TRACE prints the steps of one seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "actuators/ActuatorTexts.h"
#include "core/Numbers.h"
#include "fakes/ChooseItem.h"
#include "fakes/ProgramFixture.h"
#include "process/StartCountdown.h"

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
enum class Source { File, Udp, Usb };
using FakeAnswer = fakes::FakeNoticeWindow::Answer;

// The plausibility rule applied by the test to what it fed one check of
// the program (the file's, or the Arduino link's): 0 <= t < 110 and at most
// 5 K from the previous reading that check received, believed or not.
struct FedReadings {
  std::optional<Real> previous;
  std::optional<std::int64_t> acceptedMs;

  bool judge(const std::string& text, std::int64_t nowMs) {
    const auto value = numbers::parseReal(text);
    if (!value) return false;
    const std::optional<Real> before = previous;
    previous = *value;
    const bool inRange = *value >= 0 && *value < 110;
    const bool noJump = !before || (*value - *before >= -5 && *value - *before <= 5);
    if (inRange && noJump) acceptedMs = nowMs;
    return inRange && noJump;
  }
};

// A recipe the test put into the queue; its first rest's target tells it.
struct QueuedRecipe {
  std::string path;
  std::string targetC;
  bool gone = false;  // its file deleted: it cannot load
};

class Scenario {
 public:
  explicit Scenario(std::uint32_t seed)
      : seed_(seed),
        rng_(seed),
        sensor_(fx_.scheduler, "kettle", 1000),
        queueWatch_(fx_.scheduler, "queue watch", 1000) {}

  void run(HangDetector& hang) {
    setUp();
    for (step_ = 0; step_ < kStepsPerSeed && !::testing::Test::HasFatalFailure(); ++step_) {
      hang.stepBegins("seed " + std::to_string(seed_) + ", step " + std::to_string(step_));
      const auto endsBefore = endMessages();
      const bool wasActive = brewActive();
      auto toggles = togglesNow();
      minAdvanceMs_ = 0;
      scheduledEnded_ = false;
      const int action = act();
      watchQueue();
      // The toggles as they stand when the brew may end: a Stop ends it
      // before its own hand-back resets them.
      if (action == kToggleAction) toggles = togglesNow();
      fx_.scheduler.advance(std::max(minAdvanceMs_, pick(0, 20000)));
      watchQueue();
      const bool stopPressed = action == kStopClick || action == kStopMouseUp;
      if (stopPressed || scheduledEnded_ || endMessages() > endsBefore || (wasActive && !brewActive())) takeBackLoads(toggles);
      checkInvariants();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "seed " << seed_ << ", step " << step_ << ":\n" << trace_.str();
        return;
      }
    }
    // TREBERON_SCENARIO_TRACE=<seed> shows the steps of a seed that passes.
    if (envInt("TREBERON_SCENARIO_TRACE", 0) == static_cast<int>(seed_)) std::fprintf(stderr, "%s", trace_.str().c_str());
  }

 private:
  static constexpr const char* kManualSwitch[4] = {"Button9", "Button8", "Button10", "Button11"};
  static constexpr const char* kToggle[4] = {"Button13", "Button14", "Button15", "Button16"};
  static constexpr const char* kModes[3] = {"Bei Rasttemperaturüberschreitung", "Temperaturunabhängig",
                                            "Bei Rasttemperaturunterschreitung"};
  static constexpr const char* kQueueAdd[5] = {"Button1", "Button4", "Button5", "Button8", "Button10"};
  static constexpr std::int64_t kDeadAfterMs = 65000;

  Form& f() { return fx_.form1(); }
  SharedState& s() { return fx_.state(); }
  ControllerTimers& timers() { return fx_.program->controllerTimers(); }
  ArduinoLink& arduino() { return fx_.program->links().arduino; }
  MultiBrewQueue& queue() { return fx_.program->multiBrew(); }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(int percent) { return pick(1, 100) <= percent; }
  bool coolerRole() { return s().fourthRelay() == FourthRelayRole::Cooling; }
  bool brewActive() { return s().processState != ProcessState::Stopped; }
  bool manualToggle(int load) { return f().find(kToggle[load])->caption() == ManualOperation::kOffersAutomatic; }
  int& stateOf(int load) { return actuatorState(s(), kActuators[static_cast<std::size_t>(load)]); }
  FedReadings& fed() { return source_ == Source::File ? fileFed_ : arduinoFed_; }

  void setUp() {
    std::filesystem::create_directories(fx_.dir / "log");
    std::filesystem::create_directories(fx_.dir / "Rezepte");
    const int kind = pick(0, 3);
    source_ = kind == 2 ? Source::Udp : kind == 3 ? Source::Usb : Source::File;
    startProgram();
    fx_.notice.setResponder([this](const NoticeLayout& n) { return respond(n); });
    sensor_.setOnTimer([this] { kettleSecond(); });
    sensor_.setEnabled(true);
    queueWatch_.setOnTimer([this] { watchQueue(); });
    queueWatch_.setEnabled(true);
    const int rests = pick(1, 4);
    fillRests(rests, std::to_string(pick(40, 78)), 0);
    for (const char* box : {"CheckBox42", "CheckBox43", "CheckBox33", "CheckBox41", "CheckBox34"}) {
      f().get<CheckBox>(box).setChecked(chance(50));
    }
    if (chance(50)) chooseRole(1);
    log("rests " + std::to_string(rests) + ", source " +
        (source_ == Source::File ? "file" : source_ == Source::Udp ? "Arduino UDP" : "Arduino USB"));
  }

  // The rest rows: the first `rests` on, the first with `firstTargetC`;
  // durations from `minDuration` minutes up.
  void fillRests(int rests, const std::string& firstTargetC, int minDuration) {
    for (int n = 1; n <= 10; ++n) {
      const std::string k = std::to_string(n);
      f().get<CheckBox>("Rastwahl" + k).setChecked(n <= rests);
      if (n > rests) continue;
      f().get<Edit>("Solltempwahl" + k).setText(n == 1 ? firstTargetC : std::to_string(pick(40, 78)));
      f().get<Edit>("Solldauerwahl" + k).setText(std::to_string(pick(minDuration, 3)));
      f().find("RastTypBtn" + k)->setCaption(kModes[pick(0, 2)]);
      f().get<CheckBox>("Brauerrufwahl" + k).setChecked(chance(40));
      f().get<CheckBox>("RuehrwerkWahl" + k).setChecked(chance(60));
      f().get<Edit>("RWEinWahl" + k).setText(std::to_string(pick(0, 30)));
      f().get<Edit>("RWAusWahl" + k).setText(std::to_string(pick(0, 30)));
    }
  }

  // The program's startup on the folder, with the relays on the LPT port
  // and the sensor of this seed (the setup file keeps it across a restart).
  void startProgram() {
    fx_.program->FormCreate();
    fx_.switchRelaysThroughLpt();
    if (source_ == Source::File) return;
    if (f().get<ComboBox>("ComboBox39").text() != "ARDUINO") fakes::chooseItem(f(), "ComboBox39", "ARDUINO");
    const char* port = source_ == Source::Udp ? "LAN / WLAN" : "USB";
    if (f().get<ComboBox>("ComboBox38").text() != port) fakes::chooseItem(f(), "ComboBox38", port);
  }

  // The mash: the heater warms it, the cooler and the room cool it; the
  // sensor sends a reading each second while it lives (an Arduino a few
  // in a burst), now and then one out of range or a jump.
  void kettleSecond() {
    if (s().HeaterState != 0) tempC_ += 0.25;
    if (coolerRole() && s().PumpState != 0) tempC_ -= 0.2;
    tempC_ -= 0.02;
    tempC_ = std::clamp(tempC_, 10.0, 99.0);
    if (!feedAlive_) return;
    int readings = 1;
    if (burstSeconds_ > 0) {
      --burstSeconds_;
      if (source_ != Source::File) readings = pick(2, 8);
    }
    for (int i = 0; i < readings; ++i) {
      double c = tempC_ + (i > 0 ? pick(-3, 3) / 10.0 : 0.0);
      if (badSeconds_ > 0) c = badC_;
      feed(c);
    }
    if (badSeconds_ > 0) --badSeconds_;
  }

  // One reading to the program by the seed's source, judged as it goes.
  void feed(double c) {
    const bool wild = c < 0 || c >= 100;
    const std::int64_t now = fx_.scheduler.nowMs();
    switch (source_) {
      case Source::File: {
        std::string text = wild ? numbers::formatFixed(static_cast<Real>(c), 18, 2)
                                : numbers::formatFixed(static_cast<Real>(c), 18, 1);
        // A DS18B20's 85 °C has a rule of its own; the kettle never reads it.
        if (text == "85.0") text = "85.1";
        fx_.writeTemperatureFile("01.01.24 10:00:00;" + std::to_string(++line_) + ";" + text + "\r\n");
        fileFed_.judge(text, now);
        break;
      }
      case Source::Udp: {
        // A socket receives only once the link listens.
        if (!arduino().udpReady()) return;
        const std::string text = udpText(c);
        // From the host the link expects ("IP-OUT:").
        arduino().IdUDPServer1UDPRead("T" + text + "t", fx_.form1().get<Edit>("Edit96").text());
        arduinoFed_.judge(text, now);
        break;
      }
      case Source::Usb: {
        if (!arduino().usbOpen() || fx_.serialLine->vanished) return;
        const std::string text = wild ? numbers::formatFixed(static_cast<Real>(c), 18, 2)
                                      : numbers::formatFixed(static_cast<Real>(c), 18, 1);
        const std::string bytes = text + "\r\n";
        fx_.serialLine->queue.insert(fx_.serialLine->queue.end(), bytes.begin(), bytes.end());
        arduinoFed_.judge(text, now);
        break;
      }
    }
  }

  // The LAN datagram's four characters.
  static std::string udpText(double c) {
    if (c < 0) return "-127";
    if (c >= 100) return numbers::formatInt(static_cast<std::int64_t>(c)) + ".";
    const std::string t = numbers::formatFixed(static_cast<Real>(c), 18, 1);
    return t.size() < 4 ? "0" + t : t;
  }

  bool journalQuestion(const NoticeLayout& n) { return n.message.rfind("Der Brauvorgang \"", 0) == 0; }

  FakeAnswer respond(const NoticeLayout& n) {
    FakeAnswer a;
    a.button = pick(-1, static_cast<int>(n.buttons.size()) - 1);
    if (journalQuestion(n)) return answerJournal(n, a.button);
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

  // The journal's question stands open a while; nothing may run under it.
  FakeAnswer answerJournal(const NoticeLayout& n, int button) {
    FakeAnswer a;
    a.button = button;
    const int openMs = pick(0, 300000);
    log("  journal question \"" + n.message.substr(0, 40) + "\" open " + std::to_string(openMs / 1000) + " s -> " +
        (button == 0 ? "Fortsetzen" : button == 1 ? "Neu" : "closed"));
    a.whileOpen = [this, openMs] {
      ++depth_;
      fx_.scheduler.advance(openMs);
      --depth_;
      EXPECT_EQ(s().processState, ProcessState::Stopped) << "a brew under the journal's question";
      EXPECT_FALSE(timers().anyRunning()) << "a controller timer under the journal's question";
    };
    if (button == 0) {
      quietSinceStart_ = false;
      resumeAnswered_ = true;
    }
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

  static constexpr int kStartClick = 0;
  static constexpr int kStopClick = 3;
  static constexpr int kStopMouseUp = 4;
  static constexpr int kToggleAction = 10;

  // One thing the brewer does; which, by its number.
  int act() {
    const int action = pick(0, 25);
    switch (action) {
      case 0:
      case 1:
        if (f().find("BitBtn1")->enabled()) quietSinceStart_ = false;
        click("BitBtn1");
        break;
      case 2: click("BitBtn2"); break;
      case 3:
        stopByHand_ = true;
        click("BitBtn3");
        break;
      case 4:
        log("stop, mouse up");
        stopByHand_ = true;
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
      case 13: toggleFeed(); break;
      case 14: tempC_ = pick(20, 90); break;
      case 15:
        if (chance(20)) close();
        break;
      case 16: badReadings(); break;
      case 17:
        burstSeconds_ = pick(1, 10);
        log("readings burst for " + std::to_string(burstSeconds_) + " s");
        break;
      case 18:
        if (chance(40)) fillQueue();
        break;
      case 19:
        if (chance(40)) scheduleStart();
        break;
      case 20:
        if (closing_ || chance(25)) killAndStartAgain();
        break;
      case 21:
        if (chance(10)) endBySignal();
        break;
      case 22:
        if (chance(20)) removeQueuedFile();
        break;
      default: break;  // time only
    }
    return action;
  }

  bool scheduledStartPending() {
    return fx_.program->scheduledStart().TimerTimer().enabled() || fx_.program->Timer3().enabled();
  }

  void toggleFeed() {
    feedAlive_ = !feedAlive_;
    // The USB Arduino may also be unplugged; bytes already sent are read first.
    auto& line = *fx_.serialLine;
    if (source_ == Source::Usb && !feedAlive_ && line.queue.empty() && chance(50)) {
      line.vanished = true;
      log("Arduino unplugged");
      return;
    }
    if (feedAlive_) line.vanished = false;
    log(feedAlive_ ? "feed returns" : "feed dies");
  }

  void badReadings() {
    const double kinds[4] = {-127.0, 0.0, 130.0, tempC_ + (chance(50) ? 1 : -1) * pick(6, 15)};
    badC_ = kinds[pick(0, 3)];
    badSeconds_ = pick(1, 90);
    log("readings of " + numbers::formatFixed(static_cast<Real>(badC_), 18, 1) + " for " +
        std::to_string(badSeconds_) + " s");
  }

  // "Multistart": 1 to 5 recipes saved by the program, put into slots of
  // the dialog, mostly confirmed.
  void fillQueue() {
    // The program's window is gone once the close has begun.
    if (closing_ || brewActive() || !f().find("BitBtn17")->enabled() || !f().find("BitBtn9")->enabled()) return;
    const int count = pick(1, 5);
    std::vector<QueuedRecipe> recipes;
    for (int i = 0; i < count; ++i) {
      const std::string path = (fx_.dir / "Rezepte" / ("Q" + std::to_string(++recipes_) + ".rzt")).string();
      const std::string target = std::to_string(20 + recipes_ % 80);
      // A queued brew runs a minute at least, so that the queue's watch sees it.
      fillRests(pick(1, 3), target, 1);
      f().find("RastTypBtn1")->setCaption(kModes[1]);
      fx_.files.choose(path);
      click("BitBtn9");
      recipes.push_back({path, target});
    }
    log("Multistart with " + std::to_string(count));
    click("BitBtn17");
    Form& dialog = fx_.program->form3();
    if (!dialog.visible()) return;
    std::vector<int> slots = {1, 2, 3, 4, 5};
    std::shuffle(slots.begin(), slots.end(), rng_);
    for (int i = 0; i < count; ++i) {
      const int slot = slots[static_cast<std::size_t>(i)];
      fx_.files.choose(recipes[static_cast<std::size_t>(i)].path);
      dialog.get<Button>(kQueueAdd[slot - 1]).click();
      queued_[static_cast<std::size_t>(slot - 1)] = recipes[static_cast<std::size_t>(i)];
      known_[recipes[static_cast<std::size_t>(i)].path] = recipes[static_cast<std::size_t>(i)];
      log("  slot " + std::to_string(slot) + ": target " + recipes[static_cast<std::size_t>(i)].targetC);
    }
    const bool ok = chance(85);
    log(ok ? "  OK" : "  Abbrechen");
    dialog.get<BitBtn>(ok ? "BitBtn1" : "BitBtn2").click();
  }

  void removeQueuedFile() {
    auto& slot = queued_[static_cast<std::size_t>(pick(0, 4))];
    if (!slot || slot->gone) return;
    std::filesystem::remove(slot->path);
    slot->gone = true;
    known_[slot->path].gone = true;
    log("recipe " + slot->targetC + " deleted");
  }

  // "Timer-Steuerung": a start up to ten minutes ahead with a lead time.
  void scheduleStart() {
    if (closing_) return;
    click("BitBtn16");
    Form& dialog = fx_.program->form2();
    if (!dialog.visible()) return;
    const LocalDateTime at =
        LocalDateTime::fromCivilMs(fx_.scheduler.wallClock().toCivilMs() + std::int64_t{1000} * pick(0, 600));
    dialog.get<Edit>("DateTimePicker1").setText(formatPickerDate(at));
    dialog.get<Edit>("DateTimePicker2").setText(formatPickerTime(at));
    const std::string lead = chance(10) ? "x" : std::to_string(pick(0, 99));
    dialog.get<Edit>("Edit2").setText(lead);
    dialog.get<Edit>("Edit2").leave();
    const bool ok = chance(85);
    log("  scheduled start at " + formatPickerTime(at) + ", lead " + lead + (ok ? ", OK" : ", Abbrechen"));
    dialog.get<BitBtn>(ok ? "BitBtn1" : "BitBtn2").click();
    if (ok) quietSinceStart_ = false;
  }

  // A kill: the program is gone without a word, and started again on the
  // same folder. The relays keep what they last got until it writes.
  void killAndStartAgain() {
    const bool journal = std::filesystem::exists(fx_.dir / Program::kJournalFile);
    log(std::string("kill, start again") + (journal ? " (journal)" : ""));
    fx_.restart();
    closing_ = false;
    for (Hand& h : hand_) h = Hand::Off;
    // The queue and the readings were the old run's.
    for (auto& slot : queued_) slot.reset();
    queueArmedBefore_ = false;
    resumeAnswered_ = false;
    wasBrewing_ = false;
    scheduledWas_ = false;
    fileFed_ = FedReadings{};
    arduinoFed_ = FedReadings{Real{0}, std::nullopt};
    quietSinceStart_ = true;
    startProgram();
    // The far end's bytes that wait in the system are the new link's first.
    rejudgeWaitingUsbLines();
    // The question comes a second after the startup, before anything else.
    minAdvanceMs_ = 1500;
  }

  void rejudgeWaitingUsbLines() {
    if (source_ != Source::Usb) return;
    std::string line;
    for (const char c : fx_.serialLine->queue) {
      if (c == '\r') {
        arduinoFed_.judge(line, fx_.scheduler.nowMs());
        line.clear();
      } else if (c != '\n') {
        line.push_back(c);
      }
    }
  }

  // SIGTERM, SIGINT, SIGHUP or the loss of the display: no question.
  void endBySignal() {
    if (closing_) return;
    log("signal");
    fx_.program->Shutdown();
    beganClosing();
  }

  void beganClosing() {
    closing_ = true;
    writesAtClose_ = fx_.lptWrites().size();
    // The queue ends with the program.
    for (auto& slot : queued_) slot.reset();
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
      beganClosing();
    }
  }

  // Every recipe that left its slot since the last look: brewed (once),
  // ended with the chain by a Stop by hand, or gone with its file.
  void watchQueue() {
    // The scheduled start begins with a Stop, which takes back what it
    // takes back; so does any other Stop that ends its countdown.
    const bool scheduled = scheduledStartPending();
    if (scheduledWas_ && !scheduled) scheduledEnded_ = true;
    scheduledWas_ = scheduled;
    if (closing_) return;
    const bool armed = queue().armed();
    // A resume brings back the slots the cut brew's queue had left: they
    // are watched again from here.
    for (int n = 1; n <= MultiBrewQueue::kSlots; ++n) {
      auto& slot = queued_[static_cast<std::size_t>(n - 1)];
      const auto known = known_.find(queue().slot(n));
      if (!slot && known != known_.end()) {
        EXPECT_TRUE(resumeAnswered_) << "slot " << n << " filled by itself with " << queue().slot(n);
        slot = known->second;
      }
    }
    const std::string brewingTarget = brewActive() ? f().get<Edit>("Solltempwahl1").text() : std::string();
    bool taken = false;
    for (int n = 1; n <= MultiBrewQueue::kSlots; ++n) {
      auto& slot = queued_[static_cast<std::size_t>(n - 1)];
      if (!slot || queue().slot(n) == slot->path) continue;
      taken = true;
      if (!queue().slot(n).empty()) {
        ADD_FAILURE() << "slot " << n << " changed by itself to " << queue().slot(n);
      } else if (!brewingTarget.empty() && brewingTarget == slot->targetC) {
        log("  recipe " + slot->targetC + " brews");
        EXPECT_TRUE(brewed_.insert(slot->path).second) << "recipe " << slot->targetC << " brewed twice";
      } else if (!slot->gone && !(stopByHand_ && !armed)) {
        ADD_FAILURE() << "recipe " << slot->targetC << " (slot " << n << ") left the queue unbrewed";
      }
      slot.reset();
    }
    // A brew that begins from an armed queue takes its recipe's slot.
    // The brew taken up from the journal is the cut one, not the queue's next.
    if (queueArmedBefore_ && !wasBrewing_ && brewActive() && !taken && !resumeAnswered_) {
      ADD_FAILURE() << "a brew began from the queue without taking a slot (target " << brewingTarget << ")";
    }
    queueArmedBefore_ = armed;
    if (brewActive()) resumeAnswered_ = false;
    wasBrewing_ = brewActive();
    stopByHand_ = false;
  }

  std::array<bool, 4> togglesNow() {
    std::array<bool, 4> manual{};
    for (int load = 0; load < 4; ++load) manual[static_cast<std::size_t>(load)] = manualToggle(load);
    return manual;
  }

  std::size_t endMessages() {
    std::size_t count = 0;
    for (const auto& n : fx_.notice.shown()) {
      // The end of a queue's chain is a Stop too.
      if (n.message.rfind("Brauvorgang wurde beendet", 0) == 0 || n.message.rfind("Multi-Brauvorgang wurde beendet", 0) == 0) ++count;
    }
    return count;
  }

  // The heater and the cooler may run by themselves only on a reading that
  // the test fed as a plausible one within the last 65 s.
  void checkReadingGate() {
    const auto& accepted = fed().acceptedMs;
    const bool live = accepted && fx_.scheduler.nowMs() - *accepted <= kDeadAfterMs;
    const std::string age =
        accepted ? std::to_string((fx_.scheduler.nowMs() - *accepted) / 1000) + " s old" : "none fed";
    if (!manualToggle(0) && s().HeaterState != 0) {
      EXPECT_TRUE(live) << "the heater runs on a reading " << age;
      EXPECT_TRUE(s().ActualTemp >= 0 && s().ActualTemp < 110) << "the heater on " << s().ActualTemp << " °C";
    }
    if (coolerRole() && !manualToggle(2) && hand_[2] == Hand::Off && s().PumpState != 0) {
      EXPECT_TRUE(live) << "the cooler runs on a reading " << age;
      EXPECT_TRUE(s().ActualTemp >= 0 && s().ActualTemp < 110) << "the cooler on " << s().ActualTemp << " °C";
    }
  }

  // The sequencer's plan follows the screen, and the remaining fields show
  // the sequencer's remaining times.
  void checkScreenShowsTheSequencer() {
    ProcessSequencer& seq = fx_.program->sequencer();
    EXPECT_TRUE(seq.plan() == seq.screen().readPlan()) << "the rest plan has drifted from the screen";
    EXPECT_EQ(seq.TimeUnitFactor(), seq.screen().readTimeUnitFactor());
    for (int n = 1; n <= SharedState::kRests; ++n) {
      const std::string& shown = seq.screen().rest(n).remaining.text();
      EXPECT_EQ(shown != "0", seq.restTime(n).open) << "rest " << n << " shows " << shown;
      // As the sequencer reads a number: none is 0, a huge one is clamped.
      const std::int64_t units = std::clamp<std::int64_t>(numbers::parseInt(shown).value_or(0), INT32_MIN, INT32_MAX);
      EXPECT_EQ(units, seq.restTime(n).remainingUnits)
          << "rest " << n << " shows " << shown;
    }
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
    if (quietSinceStart_) {
      EXPECT_EQ(s().processState, ProcessState::Stopped) << "a brew the brewer did not start or resume";
    }
    checkScreenShowsTheSequencer();
    if (brewActive()) checkReadingGate();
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
  Timer queueWatch_;
  Source source_ = Source::File;
  double tempC_ = 45.0;
  bool feedAlive_ = true;
  int burstSeconds_ = 0;
  int badSeconds_ = 0;
  double badC_ = 0;
  FedReadings fileFed_;
  FedReadings arduinoFed_{Real{0}, std::nullopt};  // the link's check starts from 0
  int line_ = 0;
  int depth_ = 0;
  int step_ = 0;
  int minAdvanceMs_ = 0;
  bool closing_ = false;
  bool quietSinceStart_ = true;
  std::size_t writesAtClose_ = 0;
  Hand hand_[4] = {Hand::Off, Hand::Off, Hand::Off, Hand::Off};
  int recipes_ = 0;
  std::array<std::optional<QueuedRecipe>, MultiBrewQueue::kSlots> queued_;
  std::set<std::string> brewed_;
  // Every recipe ever queued, by its path.
  std::map<std::string, QueuedRecipe> known_;
  // "Fortsetzen" was answered and its brew has not begun yet.
  bool resumeAnswered_ = false;
  bool stopByHand_ = false;
  bool queueArmedBefore_ = false;
  bool wasBrewing_ = false;
  bool scheduledWas_ = false;
  bool scheduledEnded_ = false;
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
