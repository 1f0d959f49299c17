// The kettle's topics: which `Thema` can be the root of them, and its node
// id for Home Assistant, which must differ for every two topics.
#include <gtest/gtest.h>

#include <set>

#include "remote/MqttTopics.h"

namespace treberon::remote::mqtt {
namespace {

TEST(MqttThema, OnlyAUsableRootIsTaken) {
  struct Case {
    std::string thema;
    std::optional<std::string> problem;
  };
  const Case cases[] = {
      {"treberon", std::nullopt},
      {"brauerei/kessel_1", std::nullopt},
      {"Sudhaus 2", std::nullopt},
      {"", "Das MQTT-Thema darf nicht leer sein."},
      {"brauerei/#", "Das MQTT-Thema \"brauerei/#\" darf die Zeichen \"#\" und \"+\" nicht enthalten."},
      {"a/+/b", "Das MQTT-Thema \"a/+/b\" darf die Zeichen \"#\" und \"+\" nicht enthalten."},
      {"/treberon", "Das MQTT-Thema \"/treberon\" darf nicht mit \"/\" beginnen."},
      {"treberon/", "Das MQTT-Thema \"treberon/\" darf nicht mit \"/\" enden."},
      {"$SYS/kessel", "Das MQTT-Thema \"$SYS/kessel\" darf nicht mit \"$\" beginnen."},
      {std::string("kes\0sel", 7), "Das MQTT-Thema darf keine Steuerzeichen enthalten."},
      {"kessel\n", "Das MQTT-Thema darf keine Steuerzeichen enthalten."},
      {std::string(201, 'k'), "Das MQTT-Thema \"" + std::string(201, 'k') + "\" ist zu lang (höchstens 200 Zeichen)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thema);
    EXPECT_EQ(themaProblem(c.thema), c.problem);
  }
}

TEST(MqttThema, TopicsHangBelowTheThema) {
  EXPECT_EQ(statusTopic("brauerei/kessel1"), "brauerei/kessel1/status");
  EXPECT_EQ(availabilityTopic("brauerei/kessel1"), "brauerei/kessel1/availability");
  EXPECT_EQ(commandTopic("brauerei/kessel1"), "brauerei/kessel1/befehl");
}

TEST(MqttThema, NodeIdsAreHomeAssistantsCharactersAndNeverShared) {
  const std::string themas[] = {"treberon", "kessel_1", "kessel/1", "kessel_2f1", "kessel__1", "kessel 1",
                                "Kessel1",  "kessel1",  "kessel-1", "kessel_5f1", "Küche/kessel"};
  std::set<std::string> ids;
  for (const std::string& thema : themas) {
    const std::string id = nodeId(thema);
    SCOPED_TRACE(thema + " -> " + id);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"),
              std::string::npos);
    EXPECT_TRUE(ids.insert(id).second);
  }
  EXPECT_EQ(nodeId("treberon"), "treberon");
  EXPECT_EQ(nodeId("brauerei/kessel_1"), "brauerei_2fkessel__1");
}

}  // namespace
}  // namespace treberon::remote::mqtt
