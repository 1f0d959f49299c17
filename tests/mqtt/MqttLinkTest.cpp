// The MQTT link on its own, with the real client and a real broker: the
// status at most once a second (in the engine's virtual time), a Thema that
// cannot be one, and a broker that never answers while the engine's timers
// run in real time.
#include <gtest/gtest.h>

#include "BrokerWatcher.h"
#include "MosquittoBroker.h"
#include "SilentPort.h"
#include "platform/MosquittoClient.h"
#include "platform/SchedulerDriver.h"
#include "remote/MqttLink.h"

namespace treberon::testing {
namespace {

using remote::MqttLink;
using remote::MqttSettings;

struct LinkRig {
  explicit LinkRig(int port, std::string thema = "kessel") {
    settings.active = true;
    settings.port = port;
    settings.topic = std::move(thema);
  }
  MqttSettings settings;
  Scheduler scheduler;
  platform::MosquittoClient client;
  int status = 0;
  std::vector<std::string> traced;
  MqttLink link{scheduler, client, [this] { return "{\"n\":" + std::to_string(status) + "}"; }, nullptr,
                [this](const std::string& line) { traced.push_back(line); }};
};

TEST(MqttLink, TheStatusGoesOutOnEveryChangeButAtMostOnceASecond) {
  MosquittoBroker broker;
  BrokerWatcher watcher(broker.port(), "kessel/status");
  ASSERT_TRUE(watcher.waitSubscribed());
  LinkRig rig(broker.port());
  rig.link.apply(rig.settings, "");
  ASSERT_TRUE(spinUntil([&] { return rig.link.connected(); }, 5000));
  // A change every 100 ms for three seconds, and some calls that change nothing.
  for (int i = 1; i <= 30; ++i) {
    rig.status = i;
    rig.link.statusChanged();
    rig.link.statusChanged();
    rig.scheduler.advance(100);
  }
  ASSERT_TRUE(spinUntil([&] { return watcher.messagesOn("kessel/status").size() >= 4; }, 3000));
  rig.scheduler.advance(5000);
  spinFor(300);
  std::vector<std::string> sent;
  for (const auto& m : watcher.messagesOn("kessel/status")) sent.push_back(m.payload);
  // At the connect, then the latest of each second.
  EXPECT_EQ(sent, (std::vector<std::string>{"{\"n\":0}", "{\"n\":10}", "{\"n\":20}", "{\"n\":30}"}));
}

TEST(MqttLink, AThemaThatCannotBeOneConnectsNowhereAndSaysWhy) {
  struct Case {
    std::string thema;
    std::string why;
  };
  const Case cases[] = {
      {"", "nennt kein Thema"},
      {"kessel/#", "darf weder + noch # enthalten"},
      {"kessel/+/status", "darf weder + noch # enthalten"},
      {"/kessel", "darf nicht mit / beginnen oder enden"},
      {"kessel/", "darf nicht mit / beginnen oder enden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thema);
    LinkRig rig(freeTcpPort(), c.thema);
    rig.link.apply(rig.settings, "");
    const std::string message = "Das MQTT-Thema \"" + c.thema + "\" " + c.why + ".";
    EXPECT_EQ(rig.link.themaProblem(), message);
    ASSERT_EQ(rig.traced.size(), 1u);
    EXPECT_EQ(rig.traced.front(), "MQTT: " + message + " Keine Verbindung zum Broker.");
    spinFor(50);
    EXPECT_EQ(rig.client.attempts(), 0);
    // A good one afterwards is taken.
    rig.settings.topic = "kessel";
    rig.link.apply(rig.settings, "");
    EXPECT_FALSE(rig.link.themaProblem().has_value());
    EXPECT_TRUE(spinUntil([&] { return rig.client.attempts() > 0; }, 2000));
  }
}

TEST(MqttLink, ABrokerThatNeverAnswersLeavesTheEnginesTimersRunning) {
  SilentPort silent;
  LinkRig rig(silent.port());
  platform::SchedulerDriver driver(rig.scheduler);
  int ticks = 0;
  Timer tick(rig.scheduler, "Tick", 100, [&] {
    ++ticks;
    // Every tick has news for the broker.
    ++rig.status;
    rig.link.statusChanged();
  });
  tick.setEnabled(true);
  rig.link.apply(rig.settings, "geheim");
  spinFor(1500);
  EXPECT_FALSE(rig.link.connected());
  EXPECT_EQ(rig.client.attempts(), 1) << "still waiting for the answer to the first";
  // 15 ticks are due; a loop held by the connect would have none of them
  // (the margin is for a busy machine).
  EXPECT_GE(ticks, 5);
  rig.link.shutdown();
  const int before = ticks;
  spinFor(300);
  EXPECT_GT(ticks, before);
}

}  // namespace
}  // namespace treberon::testing
