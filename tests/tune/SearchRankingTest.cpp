// The order in which the search ranks predicted brews, and which of them
// may replace today's settings.
#include <gtest/gtest.h>

#include "SettingsSearch.h"

namespace treberon::tune {
namespace {

// One rest: reached or not, seconds to reach, overshoot and hold band.
BrewPrediction brew(std::vector<RestFigures> rests) {
  BrewPrediction p;
  int n = 0;
  for (auto& r : rests) r.rest = ++n;
  p.rests = std::move(rests);
  return p;
}
RestFigures rest(bool reached, double seconds, double overshootK, double bandK) {
  RestFigures r;
  r.reached = reached;
  r.secondsToReach = seconds;
  r.overshootK = overshootK;
  r.holdBandK = bandK;
  return r;
}

struct Order {
  const char* name;
  BrewPrediction better;
  BrewPrediction worse;
};

class Ranking : public ::testing::TestWithParam<Order> {};

TEST_P(Ranking, TheBetterComesFirstAndNotTheOtherWayRound) {
  EXPECT_TRUE(ranksBefore(GetParam().better, GetParam().worse));
  EXPECT_FALSE(ranksBefore(GetParam().worse, GetParam().better));
}

INSTANTIATE_TEST_SUITE_P(
    Brews, Ranking,
    ::testing::Values(
        Order{"EveryRestReachedBeforeAnyOvershoot", brew({rest(true, 900, 2.0, 3), rest(true, 600, 2.0, 3)}),
              brew({rest(true, 900, 0, 0), rest(false, 600, 0, 0)})},
        Order{"LessOvershootBeforeFaster", brew({rest(true, 1800, 0.1, 1)}), brew({rest(true, 600, 0.35, 1)})},
        Order{"FasterBeforeANarrowerBand", brew({rest(true, 600, 0.1, 2)}), brew({rest(true, 700, 0.1, 0.2)})},
        Order{"ANarrowerBandWhenAllElseIsAlike", brew({rest(true, 601, 0.11, 0.3)}), brew({rest(true, 605, 0.12, 0.9)})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ranking, DifferencesFinerThanTheStepsAreNone) {
  // 0.01 K and 4 s apart: neither comes first by them, the band decides.
  EXPECT_FALSE(ranksBefore(brew({rest(true, 601, 0.11, 1)}), brew({rest(true, 605, 0.12, 1)})));
  EXPECT_FALSE(ranksBefore(brew({rest(true, 605, 0.12, 1)}), brew({rest(true, 601, 0.11, 1)})));
}

struct Replacement {
  const char* name;
  BrewPrediction today;
  BrewPrediction candidate;
  bool admissible;
};

class Replacing : public ::testing::TestWithParam<Replacement> {};

TEST_P(Replacing, OnlyWhatGivesUpNothingOfTodaysSettings) {
  EXPECT_EQ(admissible(GetParam().candidate, GetParam().today), GetParam().admissible);
}

INSTANTIATE_TEST_SUITE_P(
    Brews, Replacing,
    ::testing::Values(
        // Today's settings overshoot: the candidate may be up to 5 % slower.
        Replacement{"FivePercentSlowerAgainstAnOvershoot", brew({rest(true, 1000, 1.2, 2)}),
                    brew({rest(true, 1049, 0.1, 0.2)}), true},
        Replacement{"TenPercentSlowerAgainstAnOvershoot", brew({rest(true, 1000, 1.2, 2)}),
                    brew({rest(true, 1100, 0.1, 0.2)}), false},
        // Today's settings reach every rest without overshoot: nothing may get worse.
        Replacement{"SlowerAgainstGoodSettings", brew({rest(true, 1000, 0.2, 2)}), brew({rest(true, 1010, 0.1, 0.2)}),
                    false},
        Replacement{"MoreOvershootAgainstGoodSettings", brew({rest(true, 1000, 0.2, 2)}),
                    brew({rest(true, 900, 0.25, 0.2)}), false},
        Replacement{"AWiderBandAgainstGoodSettings", brew({rest(true, 1000, 0.2, 2)}), brew({rest(true, 900, 0.2, 2.1)}),
                    false},
        Replacement{"BetterOnEveryFigure", brew({rest(true, 1000, 0.2, 2)}), brew({rest(true, 900, 0.1, 0.2)}), true},
        Replacement{"ARestNoLongerReached", brew({rest(true, 1000, 1.2, 2)}), brew({rest(false, 900, 0, 0)}), false},
        // A rest today's settings never reach sets no time to beat.
        Replacement{"ReachingWhatTodayNeverReaches", brew({rest(true, 1000, 0, 2), rest(false, 30000, 0, 0)}),
                    brew({rest(true, 900, 0.1, 0.2), rest(true, 1200, 0.1, 0.2)}), true},
        Replacement{"ABrewThatDidNotRun", brew({rest(true, 1000, 1.2, 2)}), BrewPrediction{{}, {}, "kaputt"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace treberon::tune
