/*
 * Feeds sequences of temperature texts to a ReadingCheck and compares each verdict of accept().
 * The check has memory: a verdict depends on the readings given before it, so the order within a
 * sequence matters. A default-constructed check starts out comparing with 0, while one built with
 * std::nullopt has nothing to compare its first reading with, and forget() takes it back to that
 * state. The table covers the first kind, the separate test the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "links/ReadingCheck.h"

namespace treberon {
namespace {

struct CheckCase {
  const char* name;
  std::vector<std::pair<std::string, bool>> readings;  // text, believed
};

// In the third case 30.0 is refused after 20.0 and becomes the comparison value, so 20.1 is
// refused as 9.9 away, and 20.2 passes as 0.1 from 20.1.
const CheckCase kCases[] = {
    {"the first reading is compared with 0", {{"5.0", true}}},
    {"a first reading above 5 is rejected", {{"21.0", false}}},
    {"a rejected jump becomes the comparison value",
     {{"4.0", true}, {"8.0", true}, {"12.0", true}, {"16.0", true}, {"20.0", true},
      {"30.0", false}, {"20.1", false}, {"20.2", true}}},
    {"0.0 passes, -0.1 is out of range", {{"0.0", true}, {"-0.1", false}}},
    {"109.9 passes, 110 is out of range",
     {{"3", true}, {"8", true}, {"13", true}, {"18", true}, {"23", true}, {"28", true}, {"33", true}, {"38", true},
      {"43", true}, {"48", true}, {"53", true}, {"58", true}, {"63", true}, {"68", true}, {"73", true}, {"78", true},
      {"83", true}, {"88", true}, {"93", true}, {"98", true}, {"103", true}, {"108", true}, {"109.9", true},
      {"110", false}}},
    {"a step of exactly 5 passes both ways", {{"5", true}, {"10", true}, {"5", true}}},
    {"0.0 for ever, a shorted DS18B20, is believed only near the last believed reading",
     {{"4.0", true}, {"8.0", true}, {"0.0", false}, {"0.0", false}, {"7.5", true}, {"3.0", true}, {"0.0", true},
      {"0.00", true}}},
    // Binary floating point puts 34.9 - 29.9 just above 5 and 39.9 - 34.9
    // just below: in tenths both are 50.
    {"a step of exactly 5.0 from 29.9 to 34.9 passes",
     {{"4.9", true}, {"9.9", true}, {"14.9", true}, {"19.9", true}, {"24.9", true}, {"29.9", true}, {"34.9", true}}},
    {"a step of exactly 5.0 from 34.9 to 39.9 passes, and back down",
     {{"4.9", true}, {"9.9", true}, {"14.9", true}, {"19.9", true}, {"24.9", true}, {"29.9", true}, {"34.9", true},
      {"39.9", true}, {"34.9", true}, {"29.9", true}}},
    {"a step of 5.1 is refused both ways",
     {{"4.9", true}, {"10.0", false}, {"4.9", false}, {"9.9", true}, {"15.0", false}}},
    {"a text that is no number is rejected and leaves the comparison value",
     {{"4.5", true}, {"abc", false}, {"", false}, {"2 3", false}, {"nan", false}, {"9.5", true}}},
};

TEST(ReadingCheck, AFileSourceJudgesItsFirstReadingByTheRangeAlone) {
  ReadingCheck check(std::nullopt);
  EXPECT_TRUE(check.accept("57.0"));
  EXPECT_FALSE(check.accept("0.0")) << "the sensor's line shorted";
  EXPECT_FALSE(check.accept("0.0")) << "and again: still no reading";
  EXPECT_TRUE(check.accept("57.5")) << "the short's 0.0 is no comparison value";
  check.forget();
  EXPECT_FALSE(check.accept("0.0")) << "nothing believed yet";
  // 0.3 is believed without a neighbour, as the range is its only test; the 0.0 after it passes
  // because it is 0.3 from a believed reading.
  EXPECT_TRUE(check.accept("0.3")) << "ice water";
  EXPECT_TRUE(check.accept("0.0"));
}

TEST(ReadingCheck, TableOfSequences) {
  for (const CheckCase& c : kCases) {
    // A new check for each case keeps one case's comparison value out of the next.
    ReadingCheck check;
    for (std::size_t i = 0; i < c.readings.size(); ++i) {
      EXPECT_EQ(check.accept(c.readings[i].first), c.readings[i].second)
          << c.name << ", reading " << i << " \"" << c.readings[i].first << "\"";
    }
  }
}

}  // namespace
}  // namespace treberon
