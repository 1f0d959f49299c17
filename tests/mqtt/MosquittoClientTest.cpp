// The libmosquitto client against a real broker: connecting, retained
// messages, subscriptions, logins, TLS, the last will, a broker that goes
// and comes back, and addresses that refuse or never answer. The engine's
// thread (here the test's) never waits for any of it.
#include <QTimer>
#include <gtest/gtest.h>
#include <signal.h>

#include "BrokerWatcher.h"
#include "ChildProcess.h"
#include "MosquittoBroker.h"
#include "SilentPort.h"
#include "fakes/TempDir.h"
#include "platform/MosquittoClient.h"

namespace treberon::testing {

using namespace treberon::remote;
namespace {

using platform::MosquittoClient;

// The fields need no mutex, unlike those of BrokerWatcher: the client calls its listener from the
// event loop, which spinUntil and spinFor run on the test's own thread. Nothing changes here
// between two spins.
struct RecordingListener : MqttClientListener {
  void mqttConnected() override { ++connected; }
  void mqttDisconnected(const std::string& why, int retryInMs) override { ended.push_back({why, retryInMs}); }
  void mqttMessage(const std::string& topic, const std::string& payload, bool retained) override {
    received.push_back({topic, payload});
    receivedRetained.push_back(retained);
  }
  struct End {
    std::string why;
    int retryInMs;
  };
  int connected = 0;
  std::vector<End> ended;
  std::vector<std::pair<std::string, std::string>> received;
  // Runs parallel to received: the same index belongs to the same message.
  std::vector<bool> receivedRetained;
};

MqttConnectOptions local(int port) {
  MqttConnectOptions options;
  options.host = "127.0.0.1";
  options.port = port;
  // A broker drops the older connection when a second one comes with the same client id, so only
  // one client with these options can stay on a broker at a time.
  options.clientId = "test-client";
  options.willTopic = "kessel/availability";
  options.willPayload = "offline";
  return options;
}

// Short pauses, so that the tests see several attempts in a few seconds.
constexpr MosquittoClient::Timing kQuick{.connectTimeoutMs = 300, .firstRetryMs = 100, .maxRetryMs = 400, .goodbyeMs = 1000};

TEST(MosquittoClient, PublishesRetainedSubscribesAndHandsMessagesToItsThread) {
  MosquittoBroker broker;
  MosquittoClient client(kQuick);
  RecordingListener listener;
  client.setListener(&listener);
  client.open(local(broker.port()));
  ASSERT_TRUE(spinUntil([&] { return listener.connected == 1; }, 5000));
  client.publish("kessel/status", R"({"temperature":63.5})", true);
  client.publish("kessel/flüchtig", "kurz", false);
  client.subscribe("kessel/befehl");

  // A client that comes later gets the retained message only.
  spinFor(200);
  BrokerWatcher late(broker.port(), "kessel/#");
  ASSERT_TRUE(late.waitSubscribed());
  ASSERT_TRUE(spinUntil([&] { return late.latest("kessel/status").has_value(); }, 3000));
  EXPECT_EQ(*late.latest("kessel/status"), R"({"temperature":63.5})");
  EXPECT_TRUE(late.messagesOn("kessel/status").front().retained);
  // That a message does not come can only be shown by giving it time to arrive.
  spinFor(200);
  EXPECT_TRUE(late.messagesOn("kessel/flüchtig").empty());

  late.publish("kessel/befehl", "pause");
  ASSERT_TRUE(spinUntil([&] { return !listener.received.empty(); }, 3000));
  EXPECT_EQ(listener.received.front(), (std::pair<std::string, std::string>{"kessel/befehl", "pause"}));
  EXPECT_FALSE(listener.receivedRetained.front());
  // One kept by the broker says so.
  late.publish("kessel/befehl", "stop", true);
  // This copy goes to a subscription that already exists, and the broker clears the retained flag
  // on such copies, so the flag is not checked yet. Subscribing again makes the broker send the
  // kept message once more, now with the flag set, as the third one. "pause" was not retained and
  // does not come back.
  ASSERT_TRUE(spinUntil([&] { return listener.received.size() == 2; }, 3000));
  client.subscribe("kessel/befehl");
  ASSERT_TRUE(spinUntil([&] { return listener.received.size() == 3; }, 3000));
  EXPECT_EQ(listener.received.back().second, "stop");
  EXPECT_TRUE(listener.receivedRetained.back());
  EXPECT_TRUE(listener.ended.empty());
}

TEST(MosquittoClient, MoreMessagesThanTheWindowOfUnacknowledgedOnesAllArrive) {
  MosquittoBroker broker;
  // Subscribed before the client connects, so the watcher gets each message live and none can be
  // missed.
  BrokerWatcher watcher(broker.port(), "kessel/#");
  ASSERT_TRUE(watcher.waitSubscribed());
  MosquittoClient client(kQuick);
  RecordingListener listener;
  client.setListener(&listener);
  client.open(local(broker.port()));
  ASSERT_TRUE(spinUntil([&] { return listener.connected == 1; }, 5000));
  // In two bursts, the second after the first was acknowledged.
  for (int i = 0; i < 150; ++i) client.publish("kessel/n/" + std::to_string(i), std::to_string(i), true);
  // Waits for exactly 150, so a message delivered twice would overshoot the count and fail the
  // test just as a lost one would.
  ASSERT_TRUE(spinUntil([&] { return watcher.messages().size() == 150; }, 5000)) << watcher.messages().size();
  for (int i = 150; i < 300; ++i) client.publish("kessel/n/" + std::to_string(i), std::to_string(i), true);
  // The last ones go out with the goodbye.
  client.close();
  ASSERT_TRUE(spinUntil([&] { return watcher.messages().size() == 300; }, 5000)) << watcher.messages().size();
  EXPECT_EQ(watcher.latest("kessel/n/299"), "299");
}

TEST(MosquittoClient, CloseSendsTheLastMessagesAndAGoodbyeSoTheWillStaysUnsaid) {
  MosquittoBroker broker;
  BrokerWatcher watcher(broker.port(), "kessel/#");
  ASSERT_TRUE(watcher.waitSubscribed());
  {
    // The block destroys the client before the broker's side is looked at, so the check covers the
    // destructor as well as close().
    MosquittoClient client(kQuick);
    RecordingListener listener;
    client.setListener(&listener);
    auto options = local(broker.port());
    // Will and goodbye use the same topic, so the will needs a text of its own to be told apart
    // from the "offline" sent below.
    options.willPayload = "weg ohne Abschied";
    client.open(options);
    ASSERT_TRUE(spinUntil([&] { return listener.connected == 1; }, 5000));
    client.publish("kessel/availability", "offline", true);
    client.close();
    // Nothing is handed over after close.
    client.publish("kessel/availability", "nach dem Ende", true);
  }
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("kessel/availability").has_value(); }, 3000));
  // Leaves time for a late will or for the message published after close. Either would show up as
  // a second payload in the exact comparison below.
  spinFor(500);
  std::vector<std::string> payloads;
  for (const auto& m : watcher.messagesOn("kessel/availability")) payloads.push_back(m.payload);
  EXPECT_EQ(payloads, std::vector<std::string>{"offline"});
}

TEST(MosquittoClient, AProgramKilledHardLeavesItsLastWill) {
  MosquittoBroker broker;
  BrokerWatcher watcher(broker.port(), "sudkessel/availability");
  ASSERT_TRUE(watcher.waitSubscribed());
  fakes::TempDir dir;
  // A process of its own is needed because SIGKILL gives the program no chance to clean up, and
  // the test cannot do that to itself. The offscreen platform lets Qt start without a display.
  ChildProcess probe({MQTT_PROBE, std::to_string(broker.port()), "sudkessel"}, {{"QT_QPA_PLATFORM", "offscreen"}},
                     dir / "probe.log");
  // The broker learns the will with the connect, so the probe must be online before it is killed;
  // otherwise there might be no will to send.
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("sudkessel/availability") == "online"; }, 5000));
  probe.signal(SIGKILL);
  ASSERT_TRUE(probe.waitForExit(3000).has_value());
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("sudkessel/availability") == "offline"; }, 5000));
  EXPECT_TRUE(watcher.messagesOn("sudkessel/availability").back().payload == "offline");
}

struct LoginCase {
  const char* name;
  std::string user;
  std::string password;
  bool accepted;
  // Stays empty for the accepted login, where no end is looked at.
  std::string why;
};

// GoogleTest finds this by the argument's type and prints the name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class MosquittoLogin : public ::testing::TestWithParam<LoginCase> {};

TEST_P(MosquittoLogin, OnlyTheRightLoginIsLetIn) {
  const LoginCase& c = GetParam();
  MosquittoBroker broker({.user = "brauer", .password = "Maische!42"});
  MosquittoClient client(kQuick);
  RecordingListener listener;
  client.setListener(&listener);
  auto options = local(broker.port());
  options.user = c.user;
  options.password = c.password;
  client.open(options);
  // Waits for either outcome, so a refused login does not have to run into the time limit.
  ASSERT_TRUE(spinUntil([&] { return listener.connected > 0 || !listener.ended.empty(); }, 5000));
  EXPECT_EQ(listener.connected > 0, c.accepted);
  if (!c.accepted) {
    EXPECT_EQ(listener.ended.front().why, c.why);
    // The password is never part of a text for the trace.
    if (!c.password.empty()) {
      EXPECT_EQ(listener.ended.front().why.find(c.password), std::string::npos);
    }
  }
}

// The last argument names each case after its first field. GoogleTest wants these names unique and
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Logins, MosquittoLogin,
    ::testing::Values(LoginCase{"right", "brauer", "Maische!42", true, ""},
                      LoginCase{"wrongPassword", "brauer", "Wuerze", false, "Keine Berechtigung für den Broker"},
                      LoginCase{"unknownUser", "gast", "Maische!42", false, "Keine Berechtigung für den Broker"},
                      LoginCase{"none", "", "", false, "Keine Berechtigung für den Broker"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MosquittoClient, TlsConnectsOnlyWithTheBrokersCa) {
  MosquittoBroker broker({.tls = true});
  struct Case {
    std::string caFile;
    bool accepted;
  };
  fakes::TempDir other;
  // This file exists but holds no certificate, while fehlt.crt below is never written, so an
  // unreadable CA and a missing one are separate cases. The empty path stands for a client that
  // has no CA set at all.
  other.write("fremd.crt", "kein Zertifikat\n");
  for (const Case& c : {Case{broker.caFile().string(), true}, Case{"", false}, Case{(other / "fremd.crt").string(), false},
                        Case{(other / "fehlt.crt").string(), false}}) {
    SCOPED_TRACE(c.caFile);
    MosquittoClient client(kQuick);
    RecordingListener listener;
    client.setListener(&listener);
    auto options = local(broker.port());
    options.caFile = c.caFile;
    client.open(options);
    ASSERT_TRUE(spinUntil([&] { return listener.connected > 0 || !listener.ended.empty(); }, 5000));
    EXPECT_EQ(listener.connected > 0, c.accepted);
    // Only the missing file has to be named in the message; for the other refusals it is enough
    // that no connection came about.
    if (c.caFile.ends_with("fehlt.crt")) {
      EXPECT_NE(listener.ended.front().why.find("CA-Datei"), std::string::npos) << listener.ended.front().why;
    }
  }
}

TEST(MosquittoClient, ABrokerThatComesBackIsReachedAgainAfterPausesThatGrow) {
  MosquittoBroker broker;
  MosquittoClient client(kQuick);
  RecordingListener listener;
  client.setListener(&listener);
  client.open(local(broker.port()));
  ASSERT_TRUE(spinUntil([&] { return listener.connected == 1; }, 5000));

  broker.kill();
  // The first end is the lost connection, the next four are refused attempts. Their pauses add up
  // to 100 + 200 + 400 + 400 = 1100 ms, well within the limit.
  ASSERT_TRUE(spinUntil([&] { return listener.ended.size() >= 5; }, 5000));
  std::vector<int> pauses;
  for (const auto& end : listener.ended) pauses.push_back(end.retryInMs);
  // The pause doubles from firstRetryMs and stays at maxRetryMs once it gets there. Only the first
  // five are compared, since more may have been recorded by the time the wait ends.
  EXPECT_EQ(std::vector<int>(pauses.begin(), pauses.begin() + 5), (std::vector<int>{100, 200, 400, 400, 400}));
  EXPECT_EQ(listener.ended.front().why, "Verbindung zu 127.0.0.1:" + std::to_string(broker.port()) + " verloren");

  broker.start();
  // A retry is at most 400 ms away when the broker is back, so 3 seconds are ample.
  ASSERT_TRUE(spinUntil([&] { return listener.connected == 2; }, 3000));
}

TEST(MosquittoClient, APortThatNeverAnswersHoldsUpNothingAndIsTriedAgain) {
  SilentPort silent;
  int ticks = 0;
  QTimer tick;
  // The precise type keeps the interval to the millisecond, which the count of ticks at the end
  // relies on.
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(10);

  MosquittoClient client(kQuick);
  RecordingListener listener;
  client.setListener(&listener);
  client.open(local(silent.port()));
  // Handed over while no answer has come: nothing waits for the broker.
  for (int i = 0; i < 100; ++i) client.publish("kessel/status", std::string(10'000, 'x'), true);
  client.subscribe("kessel/befehl");

  // The third end comes after about 1200 ms: three timeouts of 300 ms and the pauses of 100 and
  // 200 ms between them. That makes some 120 ticks, so the limit of 60 leaves half of them as a
  // margin for a busy machine.
  ASSERT_TRUE(spinUntil([&] { return listener.ended.size() >= 3; }, 5000));
  EXPECT_EQ(listener.ended.front().why, "Keine Antwort von 127.0.0.1:" + std::to_string(silent.port()));
  EXPECT_EQ(listener.connected, 0);
  EXPECT_GE(client.attempts(), 3);
  // Three attempts of 300 ms and their pauses: the tick went on all along
  // (at 10 ms it fires some hundred times; a loop held for one attempt
  // would have lost a third of them).
  EXPECT_GT(ticks, 60);
}

TEST(MosquittoClient, ARefusedPortAndAnUnknownNameAreSaidAndTriedAgain) {
  // Nothing listens on the port once freeTcpPort has closed its socket, so a connect is refused at
  // once instead of timing out.
  const int closedPort = freeTcpPort();
  struct Case {
    std::string host;
    int port;
    std::string why;
  };
  // The ending .invalid is reserved and never resolves, so the second case needs no network to
  // fail as planned.
  for (const Case& c : {Case{"127.0.0.1", closedPort,
                             "Keine Verbindung zu 127.0.0.1:" + std::to_string(closedPort) + ": Verbindung abgelehnt"},
                        Case{"kein-broker.invalid", 1883, "Servername kein-broker.invalid nicht gefunden"}}) {
    SCOPED_TRACE(c.host);
    MosquittoClient client(kQuick);
    RecordingListener listener;
    client.setListener(&listener);
    auto options = local(c.port);
    options.host = c.host;
    client.open(options);
    // A second end proves that the client tried again after the first. The limit is longer than
    // elsewhere because a name lookup can take its time.
    ASSERT_TRUE(spinUntil([&] { return listener.ended.size() >= 2; }, 8000));
    EXPECT_TRUE(listener.ended.front().why.starts_with(c.why)) << listener.ended.front().why;
    EXPECT_EQ(listener.connected, 0);
  }
}

TEST(MosquittoClient, ReopeningLeavesTheOldConnectionAndItsNewsBehind) {
  MosquittoBroker first;
  MosquittoBroker second;
  MosquittoClient client(kQuick);
  RecordingListener listener;
  client.setListener(&listener);
  client.open(local(first.port()));
  ASSERT_TRUE(spinUntil([&] { return listener.connected == 1; }, 5000));
  client.open(local(second.port()));
  // The listener is the same for both connections and its counter goes on, so 2 means one connect
  // to each broker.
  ASSERT_TRUE(spinUntil([&] { return listener.connected == 2; }, 5000));
  // The first broker going away is no news any more.
  first.kill();
  spinFor(500);
  // Covers two things: neither the switch to the second broker nor the death of the first is
  // reported as an end.
  EXPECT_TRUE(listener.ended.empty());
  client.publish("kessel/status", "zweiter", true);
  // No wait for the subscription is needed: the message is retained, so it arrives live or as the
  // kept copy, whichever comes first at the broker.
  BrokerWatcher watcher(second.port(), "kessel/status");
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("kessel/status") == "zweiter"; }, 3000));
}

}  // namespace
}  // namespace treberon::testing
