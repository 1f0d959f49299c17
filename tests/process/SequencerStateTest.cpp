// The sequencer decides from its own state: the rest plan it took and the
// remaining times it keeps. These cases follow a brew by that state alone.
#include <functional>
#include <string>
#include <vector>

#include "BrewFixture.h"

namespace treberon {
namespace {

// The rests a brew worked on, in order, and the second it last ended (-1:
// it runs on), sampled once a second from the sequencer's state.
struct Trace {
  std::vector<int> rests;
  int stoppedAtS = -1;
  // Equality covers both the rests and the stop second, so one comparison is enough to tell two
  // brews apart.
  bool operator==(const Trace&) const = default;
};

// Must stay in the namespace of Trace: the test framework finds it by argument-dependent lookup
// and uses it to print both traces when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Trace& t) {
  os << "rests";
  for (int r : t.rests) os << " " << r;
  return os << ", stopped at " << t.stoppedAtS << " s";
}

using Step = std::function<void(BrewRig&)>;

// Runs `seconds` seconds from the start, calling `at[s]` before second s.
Trace follow(BrewRig& rig, int seconds, const std::vector<std::pair<int, Step>>& at = {},
             const Step& everySecond = {}) {
  Trace t;
  // The brew starts here, so the caller must have begun the rig and entered the rests beforehand.
  rig.start();
  for (int s = 0; s < seconds; ++s) {
    // Steps for the same second run in the order listed. A step set at or beyond `seconds` does
    // not run.
    for (const auto& [when, step] : at) {
      if (when == s) step(rig);
    }
    // The default argument is an empty function, and calling that would throw.
    if (everySecond) everySecond(rig);
    rig.seconds(1);
    const int current = rig.s().CurrentRest;
    // Only a change of rest is recorded. A rest begun again straight after itself therefore
    // appears once, while a return to an earlier rest would add a further entry.
    if (current > 0 && (t.rests.empty() || t.rests.back() != current)) t.rests.push_back(current);
    // A pause counts as not stopped, and a new start wipes an earlier stop. What remains at the
    // end is the start of the last unbroken stop.
    if (rig.s().processState != ProcessState::Stopped) {
      t.stoppedAtS = -1;
    } else if (t.stoppedAtS < 0) {
      // Second s has already run at this point, so a brew that stops during second 299 is noted as
      // 300.
      t.stoppedAtS = s + 1;
    }
  }
  return t;
}

void off(BrewRig& rig, int n) { rig.f().get<CheckBox>("Rastwahl" + std::to_string(n)).setChecked(false); }

TEST(SequencerState, DecidesTheNextRestAndTheEndFromItsOwnState) {
  struct Case {
    const char* what;
    Step setup;
    std::vector<std::pair<int, Step>> at;
    std::vector<int> rests;
    int endMinute;  // the brew ends in the first seconds of this minute
  };
  // End minutes are sums of the phases. In the pause case 3 minutes run, the pause lasts from
  // second 180 to 480, which is 5 minutes, and the new 20 minutes less the 3 already spent leave
  // 17: 25 in all.
  const Case cases[] = {
      {"a rest not ticked is passed over",
       [](BrewRig& r) {
         // 2 + 3 minutes give the end at 5; counting the unticked rest would make it 10.
         r.rest(1, 20, "2", BrewRig::kAny);
         r.rest(2, 20, "5", BrewRig::kAny);
         off(r, 2);
         r.rest(3, 20, "3", BrewRig::kAny);
       },
       {}, {1, 3}, 5},
      {"a hold point waits for its temperature",
       [](BrewRig& r) {
         // At 50 degrees rest 2 holds until second 240, when 60 is set. Rest 3 then takes one
         // minute, so the end falls at second 300 instead of near minute 2.
         r.rest(1, 20, "1", BrewRig::kAny);
         r.rest(2, 60, "0", BrewRig::kAbove);
         r.rest(3, 20, "1", BrewRig::kAny);
       },
       {{240, [](BrewRig& r) { r.setTemp(60); }}}, {1, 2, 3}, 5},
      {"a rest of no length is worked on once",
       [](BrewRig& r) {
         r.rest(1, 20, "00", BrewRig::kAny);
         r.rest(2, 20, "1", BrewRig::kAny);
       },
       {}, {1, 2}, 1},
      {"a duration edited in the pause takes effect at the resume",
       [](BrewRig& r) { r.rest(1, 20, "10", BrewRig::kAny); },
       {{180, [](BrewRig& r) { r.f().get<BitBtn>("BitBtn2").click(); }},
        {181, [](BrewRig& r) { r.f().get<Edit>("Solldauerwahl1").setText("20"); }},
        {480, [](BrewRig& r) { r.start(); }}},
       {1}, 3 + 5 + 17},
      {"a stop and a new start begin the rests afresh",
       [](BrewRig& r) {
         // The stop after 4 minutes discards the progress of rest 1, hence the full 10 + 2
         // afterwards. Resuming it would end the brew near minute 12.
         r.rest(1, 20, "10", BrewRig::kAny);
         r.rest(2, 20, "2", BrewRig::kAny);
       },
       {{240, [](BrewRig& r) { r.f().get<BitBtn>("BitBtn3").click(); }},
        {241, [](BrewRig& r) { r.start(); }}},
       {1, 2}, 4 + 10 + 2},
  };
  for (const Case& c : cases) {
    BrewRig rig;
    rig.begin();
    rig.setTemp(50);
    rig.settle();
    c.setup(rig);
    // Runs a minute past the expected end. A brew still going then keeps -1 and fails the lower
    // bound below.
    const Trace t = follow(rig, (c.endMinute + 1) * 60, c.at);
    EXPECT_EQ(t.rests, c.rests) << c.what;
    EXPECT_GE(t.stoppedAtS, c.endMinute * 60) << c.what;
    EXPECT_LE(t.stoppedAtS, c.endMinute * 60 + 5) << c.what;
  }
}

TEST(SequencerState, KeepsEachRestsRemainingTimeInMilliseconds) {
  BrewRig rig;
  rig.begin();
  rig.rest(1, 20, "3", BrewRig::kAny);
  rig.rest(2, 20, "4", BrewRig::kAny);
  rig.start();
  EXPECT_EQ(rig.seq().restTime(2).remainingMs, 4 * 60000) << "a rest not begun has its whole duration";
  EXPECT_TRUE(rig.seq().restTime(2).open);
  rig.seconds(61);
  const auto& first = rig.seq().restTime(1);
  // One second of slack for the tick: after 61 s between 119000 and 120000 ms must be left, and
  // both round up to 2 minutes.
  EXPECT_GE(first.remainingMs, 3 * 60000 - 61000);
  EXPECT_LE(first.remainingMs, 3 * 60000 - 60000);
  EXPECT_EQ(first.remainingUnits, 2) << "rounded up to whole minutes";
  EXPECT_EQ(rig.seq().remainingRestTotal(), 2 + 4);
}

// The remaining fields and gauges only show the state: written behind the
// sequencer's back (no brewer can type there), they change nothing.
TEST(SequencerState, ARemainingFieldChangedBehindItsBackDoesNotChangeTheBrew) {
  const auto setup = [](BrewRig& r) {
    r.rest(1, 20, "3", BrewRig::kAny);
    r.rest(2, 20, "4", BrewRig::kAny);
    r.rest(3, 20, "2", BrewRig::kAny);
  };
  // A back jump in rest 2 goes by the rest's progress.
  const std::vector<std::pair<int, Step>> at = {{300, [](BrewRig& r) { r.f().get<BitBtn>("BitBtn4").click(); }}};
  BrewRig plain;
  plain.begin();
  setup(plain);
  const Trace expected = follow(plain, 20 * 60, at);
  // Without these two checks, two brews that did nothing or never ended would compare equal. The
  // click at second 300 falls in rest 2, which spans seconds 180 to 420, and must not lead back to
  // rest 1.
  ASSERT_EQ(expected.rests, (std::vector<int>{1, 2, 3}));
  ASSERT_GT(expected.stoppedAtS, 0);

  BrewRig tampered;
  tampered.begin();
  setup(tampered);
  int second = 0;
  const Trace seen = follow(tampered, 20 * 60, at, [&second](BrewRig& r) {
    // Alternates between the two extremes, so a sequencer reading the fields would see a rest as
    // finished in one second and as barely begun in the next.
    const bool odd = ++second % 2 != 0;
    for (int n = 1; n <= 10; ++n) {
      r.f().get<Edit>("Edit" + std::to_string(20 + n)).setText(odd ? "0" : "99");
      r.f().get<Gauge>("Gauge" + std::to_string(n)).setPosition(odd ? 0 : 100);
    }
  });
  EXPECT_EQ(seen, expected);
}

// The edits the screen allows during a brew take effect at once, as the
// brewer expects.
TEST(SequencerState, EditsTheScreenAllowsDuringABrewTakeEffect) {
  struct Case {
    const char* what;
    Step setup;
    Step edit;
    // Must be false 30 seconds into the brew and true after the edit; otherwise the case proves
    // nothing.
    std::function<bool(BrewRig&)> tookEffect;
  };
  // The rig stands at 60 degrees, so a target of 70 is not reached, but one lowered to 55 is at
  // once.
  const auto heatingTo70 = [](BrewRig& r) { r.rest(1, 70, "10", BrewRig::kAbove); };
  const auto pause = [](BrewRig& r) { r.f().get<BitBtn>("BitBtn2").click(); };
  const auto reached = [](BrewRig& r) { return r.s().RestReached[1]; };
  const Case cases[] = {
      {"the target by UpDown2 while running", heatingTo70,
       [](BrewRig& r) {
         UpDown& step = r.f().get<UpDown>("UpDown2");
         step.setPosition(55);
         step.click();
       },
       reached},
      {"the target in the pause", heatingTo70,
       [pause](BrewRig& r) {
         pause(r);
         r.f().get<Edit>("Solltempwahl1").setText("55");
         r.start();
       },
       reached},
      {"the default start mode while running", heatingTo70,
       [](BrewRig& r) { r.choose("ComboBox31", "Temperaturunabhängig"); }, reached},
      {"an extra function while running", [](BrewRig& r) { r.rest(1, 20, "10", BrewRig::kAny); },
       [](BrewRig& r) { r.f().get<ComboBox>("ZF_RA1").select(3); },
       [](BrewRig& r) { return r.s().ExtraFunctionRequest[3]; }},
      {"the brewer call in the pause", [](BrewRig& r) { r.rest(1, 20, "2", BrewRig::kAny); },
       [pause](BrewRig& r) {
         pause(r);
         r.f().get<CheckBox>("Brauerrufwahl1").setChecked(true);
         r.start();
         // About 30 of the rest's 120 seconds have passed, so two more minutes carry the brew
         // beyond its end, where the call is looked for.
         r.minutes(2);
       },
       [](BrewRig& r) {
         for (const auto& n : r.fx.notice.shown()) {
           if (n.callsBrewer) return true;
         }
         return false;
       }},
      {"the rest time unit while running", [](BrewRig& r) { r.rest(1, 20, "2", BrewRig::kAny); },
       [](BrewRig& r) {
         r.choose("ComboBox30", "Stunden");
         // Counted in minutes, the rest of 2 would be over by now; in hours it has most of its 120
         // minutes left, so the brew must still be running.
         r.minutes(10);
       },
       [](BrewRig& r) { return r.seq().TimeUnitFactor() == 60 && r.s().processState == ProcessState::Running; }},
  };
  for (const Case& c : cases) {
    BrewRig rig;
    rig.begin();
    rig.setTemp(60);
    rig.settle();
    c.setup(rig);
    rig.start();
    rig.seconds(30);
    // Ends the whole test, not just this case, when the effect is there too early.
    ASSERT_FALSE(c.tookEffect(rig)) << c.what << ": already before the edit";
    c.edit(rig);
    rig.seconds(2);
    EXPECT_TRUE(c.tookEffect(rig)) << c.what;
  }
}

}  // namespace
}  // namespace treberon
