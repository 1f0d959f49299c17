// The kettle's topics, and its node id for Home Assistant, which must
// differ for every two topics.
#include <gtest/gtest.h>

#include <set>

#include "remote/MqttTopics.h"

namespace treberon::remote::mqtt {
namespace {

TEST(MqttThema, TopicsHangBelowTheThema) {
  EXPECT_EQ(statusTopic("brauerei/kessel1"), "brauerei/kessel1/status");
  EXPECT_EQ(availabilityTopic("brauerei/kessel1"), "brauerei/kessel1/availability");
  EXPECT_EQ(commandTopic("brauerei/kessel1"), "brauerei/kessel1/befehl");
}

TEST(MqttThema, NodeIdsAreHomeAssistantsCharactersAndNeverShared) {
  // Several of these would collide under a simpler rule: if / became _2f and _ stayed as it is,
  // kessel/1 and kessel_2f1 would share the id kessel_2f1.
  const std::string themas[] = {"treberon", "kessel_1", "kessel/1", "kessel_2f1", "kessel__1", "kessel 1",
                                "Kessel1",  "kessel1",  "kessel-1", "kessel_5f1", "Küche/kessel"};
  std::set<std::string> ids;
  for (const std::string& thema : themas) {
    const std::string id = nodeId(thema);
    SCOPED_TRACE(thema + " -> " + id);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"),
              std::string::npos);
    // insert() reports false for an id already in the set, so two topics with one id fail here.
    EXPECT_TRUE(ids.insert(id).second);
  }
  EXPECT_EQ(nodeId("treberon"), "treberon");
  // The / becomes _2f and _ is doubled, which keeps a written _ apart from one that opens an
  // escape.
  EXPECT_EQ(nodeId("brauerei/kessel_1"), "brauerei_2fkessel__1");
}

}  // namespace
}  // namespace treberon::remote::mqtt
