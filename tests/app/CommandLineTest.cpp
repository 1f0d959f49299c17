// treberon's own arguments: the folder, or a German word on what is wrong.
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace treberon::app {
namespace {

// Runs parseCommandLine over a table of argument lists and compares the folder and the error text
// with the expected pair for each.
TEST(CommandLine, TakesTheFolderAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> folder;
    std::string error;
  };
  // A repeated --folder keeps the last value, so a then b gives "b". An empty value is refused in
  // both spellings, and an empty list yields neither folder nor error.
  const Case cases[] = {
      {{}, std::nullopt, ""},
      {{"--folder", "/srv/brauen"}, "/srv/brauen", ""},
      {{"--folder=Sud 12"}, "Sud 12", ""},
      {{"--folder", "a", "--folder", "b"}, "b", ""},
      {{"--folder"}, std::nullopt, "--folder ohne Ordner."},
      {{"--folder", ""}, std::nullopt, "--folder ohne Ordner."},
      {{"--folder="}, std::nullopt, "--folder ohne Ordner."},
      {{"Rezepte/Weizen.rzt"}, std::nullopt, "Unbekanntes Argument: Rezepte/Weizen.rzt"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.folder, c.folder) << testing::PrintToString(c.args);
    EXPECT_EQ(line.error, c.error) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace treberon::app
