/*
 * Pins the words that go out and come in: a brew status turned into JSON text, and command words
 * turned into commands. The status is compared as one whole string, so key order and number format
 * count as much as the values. String escaping and the reading of command words have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include "remote/BrewStatus.h"
#include "remote/RemoteCommand.h"

namespace treberon::remote {
namespace {

TEST(BrewStatusJson, AllKeysWithTheirValues) {
  BrewStatus s;
  s.temperature = 63.5;
  s.target = 64;
  s.state = BrewState::Paused;
  s.rest = 2;
  s.rests = 4;
  s.remainingS = 1800;
  s.progress = 41;
  s.endTime = "2027-01-03T16:10:00";
  s.loads = {true, false, true, false, true};
  // Each carriage return must come out as a JSON newline escape, so the empty line between the two
  // texts survives.
  s.call = "Rast wurde beendet!\r\rJodprobe";
  s.updated = "2027-01-03T14:05:09";
  EXPECT_EQ(toJson(s),
            "{\"temperature\":63.5,\"target\":64,\"state\":\"paused\",\"rest\":2,\"rests\":4,\"remaining_s\":1800,"
            "\"progress\":41,\"end_time\":\"2027-01-03T16:10:00\",\"loads\":{\"heater\":true,\"cooler\":false,"
            "\"stirrer\":true,\"pump\":false,\"alarm\":true},\"call\":\"Rast wurde beendet!\\n\\nJodprobe\","
            "\"updated\":\"2027-01-03T14:05:09\"}");
}

TEST(BrewStatusJson, WhatIsMissingIsNull) {
  const std::string json = toJson(BrewStatus{});
  for (const char* key : {"\"temperature\":null", "\"end_time\":null", "\"call\":null", "\"updated\":null",
                          "\"state\":\"stopped\""}) {
    EXPECT_NE(json.find(key), std::string::npos) << key;
  }
}

TEST(BrewStatusJson, TextIsEscaped) {
  struct Case { const char* text; const char* json; };
  // The < is escaped so that a text placed inside a script element cannot close it. Umlauts pass
  // unchanged as UTF-8.
  const Case cases[] = {
      {"a\"b", "\"a\\\"b\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"</script>", "\"\\u003c/script>\""},
      {"\x01", "\"\\u0001\""},
      {"Rührwerk", "\"Rührwerk\""},
      {"tab\there", "\"tab\\there\""},
  };
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

TEST(RemoteCommandWords, EachWordIsItsCommandAndNothingElseIs) {
  for (const RemoteCommand c : {RemoteCommand::Acknowledge, RemoteCommand::Pause, RemoteCommand::Resume,
                                RemoteCommand::Stop}) {
    EXPECT_EQ(parseRemoteCommand(commandWord(c)), c);
  }
  EXPECT_EQ(parseRemoteCommand("quittieren"), RemoteCommand::Acknowledge);
  EXPECT_EQ(parseRemoteCommand("fortsetzen"), RemoteCommand::Resume);
  // Words must match to the letter: a capital, a trailing blank or a newline is enough to refuse
  // one.
  for (const char* bad : {"", "start", "Stop", "stop ", "pause\n", "quittieren;stop"}) {
    EXPECT_FALSE(parseRemoteCommand(bad)) << bad;
  }
}

}  // namespace
}  // namespace treberon::remote
