// The search on kettles fitted from their logs: the recommended settings,
// tried on the true kettle, overshoot no rest by more than half a kelvin
// and reach each rest no later than the shipped settings do plus 5 %.
#include <gtest/gtest.h>

#include <thread>

#include "KettleFit.h"
#include "SettingsSearch.h"
#include "TuneFixture.h"

namespace treberon::tune {
namespace {

using testing::KettleCase;
using testing::kettle;

// The suite runs tests side by side: a search here takes three cores (and
// says so to ctest), not every one.
constexpr unsigned kSearchThreads = 3;

class Tuning : public ::testing::TestWithParam<KettleCase> {
 protected:
  BrewSetup setupFor(const sim::KettleParameters& k) const {
    BrewSetup s;
    s.programDir = program.path().string();
    s.recipe = recipe;
    s.kettle = k;
    s.startTempC = k.ambientC;
    return s;
  }
  Tuning() { testing::copyShippedProgramFolder(program.path()); }
  fakes::TempDir program;
  std::string recipe = testing::threeRestRecipe(program.path());
};

TEST_P(Tuning, TheRecommendationHoldsOnTheTrueKettle) {
  const KettleCase& c = GetParam();
  const LogReadResult read = parseBrewLog(testing::brewLogOf(c.kettle, recipe));
  ASSERT_TRUE(read.series) << read.problem;
  const FitOutcome fit = fitKettle(*read.series);
  ASSERT_TRUE(fit.fit) << fit.problem;
  const CurrentSettings shipped = readCurrentSettings(program.path().string(), recipe);
  ASSERT_TRUE(shipped.settings) << shipped.problem;
  ASSERT_EQ(shipped.restTargetsC.size(), 3u);

  SearchControl control;
  const SearchResult result =
      searchHeaterSettings(setupFor(kettleFor(*fit.fit, c.kettle.litres).kettle), *shipped.settings, control,
                           kSearchThreads);
  ASSERT_TRUE(result.problem.empty()) << result.problem;
  EXPECT_GT(result.runs, 300);
  EXPECT_EQ(control.done.load(), result.runs);

  const BrewPrediction today = simulateBrew(setupFor(c.kettle), *shipped.settings, false);
  const BrewPrediction tuned = simulateBrew(setupFor(c.kettle), result.recommended, false);
  ASSERT_EQ(tuned.rests.size(), 3u);
  ASSERT_EQ(today.rests.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const RestFigures& t = tuned.rests[i];
    SCOPED_TRACE("rest " + std::to_string(t.rest));
    EXPECT_TRUE(t.reached);
    EXPECT_LE(t.overshootK, kOvershootGoalK);
    if (today.rests[i].reached) {
      EXPECT_LE(t.secondsToReach, today.rests[i].secondsToReach * 1.05);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kettles, Tuning,
    ::testing::Values(KettleCase{"Small20L2kW", kettle(20, 2000, 10)}, KettleCase{"Medium50L3500W", kettle(50, 3500, 30)},
                      KettleCase{"Large100L9kW", kettle(100, 9000, 60)},
                      KettleCase{"HighLosses", kettle(25, 3000, 10, 40)},
                      KettleCase{"SensorLagging90s", kettle(25, 3000, 90)}),
    [](const auto& info) { return std::string(info.param.name); });

// On the kettle the shipped settings are made for, the recommendation is at
// least as good on every figure of every rest.
TEST_F(Tuning, OnTheDefaultKettleNothingGetsWorse) {
  const sim::KettleParameters k = kettle(25, 3000, 10);
  const CurrentSettings shipped = readCurrentSettings(program.path().string(), recipe);
  ASSERT_TRUE(shipped.settings) << shipped.problem;
  SearchControl control;
  const SearchResult result = searchHeaterSettings(setupFor(k), *shipped.settings, control, kSearchThreads);
  ASSERT_TRUE(result.problem.empty()) << result.problem;
  const BrewPrediction today = simulateBrew(setupFor(k), *shipped.settings, false);
  const BrewPrediction tuned = simulateBrew(setupFor(k), result.recommended, false);
  ASSERT_EQ(tuned.rests.size(), today.rests.size());
  for (std::size_t i = 0; i < today.rests.size(); ++i) {
    SCOPED_TRACE("rest " + std::to_string(today.rests[i].rest));
    EXPECT_TRUE(tuned.rests[i].reached);
    EXPECT_LE(tuned.rests[i].overshootK, today.rests[i].overshootK);
    EXPECT_LE(tuned.rests[i].secondsToReach, today.rests[i].secondsToReach);
    EXPECT_LE(tuned.rests[i].holdBandK, today.rests[i].holdBandK);
  }
  // The search's own prediction is the brew that the settings give.
  EXPECT_EQ(result.recommendedPrediction.totalSecondsToReach(), tuned.totalSecondsToReach());
}

TEST_F(Tuning, ACancelledSearchRecommendsNothing) {
  const CurrentSettings shipped = readCurrentSettings(program.path().string(), recipe);
  ASSERT_TRUE(shipped.settings);
  SearchControl control;
  control.cancel = true;
  const SearchResult result = searchHeaterSettings(setupFor(kettle(25, 3000, 10)), *shipped.settings, control);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.improved);
  EXPECT_EQ(result.recommended, *shipped.settings);
  EXPECT_LE(control.done.load(), 1) << "no candidate ran";
}

// Engines on several threads share nothing: the same brews give the same
// figures whether they run one after another or all at once.
TEST_F(Tuning, BrewsOnSeveralThreadsGiveWhatTheyGiveAlone) {
  const CurrentSettings shipped = readCurrentSettings(program.path().string(), recipe);
  ASSERT_TRUE(shipped.settings);
  const std::vector<sim::KettleParameters> kettles{kettle(20, 2000, 10), kettle(100, 9000, 60),
                                                   kettle(25, 3000, 90), kettle(25, 3000, 10, 40)};
  std::vector<BrewPrediction> alone;
  for (const auto& k : kettles) alone.push_back(simulateBrew(setupFor(k), *shipped.settings, false));
  std::vector<BrewPrediction> together(kettles.size() * 3);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < together.size(); ++i) {
    threads.emplace_back([&, i] { together[i] = simulateBrew(setupFor(kettles[i % kettles.size()]), *shipped.settings, false); });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < together.size(); ++i) {
    const BrewPrediction& a = alone[i % kettles.size()];
    const BrewPrediction& b = together[i];
    ASSERT_EQ(a.rests.size(), b.rests.size()) << b.problem;
    for (std::size_t r = 0; r < a.rests.size(); ++r) {
      EXPECT_EQ(a.rests[r].secondsToReach, b.rests[r].secondsToReach);
      EXPECT_EQ(a.rests[r].overshootK, b.rests[r].overshootK);
      EXPECT_EQ(a.rests[r].holdBandK, b.rests[r].holdBandK);
    }
  }
  // The kettles differ, so the comparison could fail.
  EXPECT_NE(alone[0].totalSecondsToReach(), alone[1].totalSecondsToReach());
}

}  // namespace
}  // namespace treberon::tune
