// The live chart on "Brauprozess": this brew's temperature and target,
// sampled in virtual time, each rest marked where it was reached, ranges
// that hold what was drawn, and a fresh chart for the next brew.
#include <cmath>

#include "logging/BrewChart.h"
#include "process/BrewFixture.h"

namespace treberon {
namespace {

// Reads the chart back from the form by series name. The x values are wall-clock seconds, the unit
// now() returns, so marks can be compared with moments of the test.
class BrewChartTest : public BrewTest {
 protected:
  Chart& chart() { return f().get<Chart>("ChartBrew"); }
  const std::vector<ChartPoint>& points(const char* series) { return chart().series(series).points; }
  double now() { return static_cast<double>(fx.scheduler.wallClock().toCivilMs() / 1000); }
  // The moments at which a rest was marked.
  std::vector<double> marks() {
    std::vector<double> at;
    const auto& p = points("SeriesBrewRests");
    // A mark takes three points: one below 0, one above 150 at the same x, and a NaN that breaks
    // the line. Stepping by three keeps the marks apart.
    for (std::size_t i = 0; i + 2 < p.size(); i += 3) {
      EXPECT_EQ(p[i].x, p[i + 1].x);
      EXPECT_LT(p[i].y, 0);
      EXPECT_GT(p[i + 1].y, 150);
      EXPECT_TRUE(std::isnan(p[i + 2].y)) << "a gap parts one mark from the next";
      at.push_back(p[i].x);
    }
    return at;
  }
};

TEST_F(BrewChartTest, DrawsTheBrewSoFarWithItsRestsMarked) {
  fx.scheduler.setWallClock({2026, 12, 20, 10, 0, 0, 0});
  setTemp(40);
  rest(1, 63, "5");
  rest(2, 72, "5");
  settle();
  EXPECT_TRUE(points("SeriesBrewActual").empty()) << "nothing before the brew";
  start();
  minutes(2);
  const auto& actual = points("SeriesBrewActual");
  // One point per sample interval, none extra at the start. The inner division needs kSampleMs to
  // be at least 1000, or it would divide by zero.
  ASSERT_EQ(actual.size(), 120 / (BrewChart::kSampleMs / 1000));
  for (std::size_t i = 1; i < actual.size(); ++i) EXPECT_GT(actual[i].x, actual[i - 1].x);
  EXPECT_EQ(actual.back().y, 40);
  EXPECT_EQ(points("SeriesBrewTarget").back().y, 63);
  EXPECT_TRUE(marks().empty());
  const double reachedAt = now();
  setTemp(64);
  seconds(10);
  ASSERT_EQ(marks().size(), 1u);
  // The mark may come a little after the temperature is set, since the brew has to notice it
  // first.
  EXPECT_NEAR(marks()[0], reachedAt, 10);
  // The five minutes of rest 1 count from the moment it was reached, so six minutes lead safely
  // into rest 2.
  minutes(6);  // rest 1 over: on to 72
  setTemp(73);
  minutes(1);
  ASSERT_EQ(marks().size(), 2u);
  EXPECT_EQ(points("SeriesBrewTarget").back().y, 72);

  const double first = actual.front().x;
  EXPECT_LE(chart().bottomAxis().min, first);
  // After some nine minutes the time axis still spans its minimum width, counted from the first
  // point.
  EXPECT_GE(chart().bottomAxis().max, first + BrewChart::kLeastSpanSeconds);
  EXPECT_LE(chart().leftAxis().min, 40);
  EXPECT_GE(chart().leftAxis().max, 73);
}

TEST_F(BrewChartTest, TheNextBrewStartsAfreshAndTheLastStaysUntilThen) {
  setTemp(40);
  rest(1, 63, "30");
  start();
  minutes(1);
  // A copy of the count, since points() returns the live series.
  const std::size_t drawn = points("SeriesBrewActual").size();
  ASSERT_GT(drawn, 0u);
  f().get<BitBtn>("BitBtn3").click();  // Stop
  minutes(5);
  EXPECT_EQ(points("SeriesBrewActual").size(), drawn) << "kept after the brew, and nothing added";
  start();
  seconds(10);
  // Two samples fit into ten seconds. More would mean that points of the first brew were still
  // there.
  EXPECT_EQ(points("SeriesBrewActual").size(), 2u);
}

TEST_F(BrewChartTest, TheButtonSwitchesBetweenChartAndTable) {
  struct Step { bool chartShown; const char* caption; };
  const Step steps[] = {{true, BrewChart::kShowTable}, {false, BrewChart::kShowChart}, {true, BrewChart::kShowTable}};
  EXPECT_FALSE(chart().visible());
  // The caption names what the next click brings, so it is the opposite of what is shown now.
  EXPECT_EQ(f().get<Button>("ButtonBrewChart").caption(), BrewChart::kShowChart);
  for (const Step& step : steps) {
    f().get<Button>("ButtonBrewChart").click();
    EXPECT_EQ(chart().visible(), step.chartShown);
    EXPECT_EQ(f().get<Button>("ButtonBrewChart").caption(), step.caption);
  }
}

}  // namespace
}  // namespace treberon
