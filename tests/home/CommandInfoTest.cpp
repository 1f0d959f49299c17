/*
 * Checks a table of argument lists against the answer infoAsked gives for them: help, version or
 * nothing. The option may stand behind others, the earlier of two wins, and --helpme shows that a
 * mere prefix does not count.
 */
#include <gtest/gtest.h>

#include "home/CommandInfo.h"

namespace treberon::home {
namespace {

TEST(CommandInfo, HelpAndVersionAnywhereTheFirstCounts) {
  struct Case {
    std::vector<std::string> args;
    InfoAsked expected;
  };
  const Case cases[] = {
      {{}, InfoAsked::Nothing},
      {{"--folder", "/x"}, InfoAsked::Nothing},
      {{"--help"}, InfoAsked::Help},
      {{"-h"}, InfoAsked::Help},
      {{"--version"}, InfoAsked::Version},
      {{"-V"}, InfoAsked::Version},
      {{"--dir", "x", "--version", "--help"}, InfoAsked::Version},
      {{"--helpme"}, InfoAsked::Nothing},
  };
  for (const auto& c : cases) EXPECT_EQ(infoAsked(c.args), c.expected) << testing::PrintToString(c.args);
}

}  // namespace
}  // namespace treberon::home
