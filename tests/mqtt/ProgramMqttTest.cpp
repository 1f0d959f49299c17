// The whole program in virtual time with its MQTT link on a real broker:
// commands from the broker take the program's own buttons and windows (with
// Steuern=1 only), the settings take effect without a restart, and a broker
// that was restarted gets the kettle's whole state again.
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

#include "BrokerWatcher.h"
#include "MosquittoBroker.h"
#include "core/Text.h"
#include "platform/MosquittoClient.h"
#include "process/BrewFixture.h"
#include "program/ProgramMqtt.h"
#include "remote/BrewStatus.h"

namespace treberon::testing {
namespace {

class ProgramMqttTest : public BrewTest {
 protected:
  void SetUp() override {
    BrewTest::SetUp();
    mqtt = std::make_unique<ProgramMqtt>(*fx.program, client);
  }
  void TearDown() override { mqtt.reset(); }

  remote::RemoteSettings settings(const std::string& thema, bool control) {
    remote::RemoteSettings s = fx.program->remoteSettings().settings();
    s.mqtt.active = true;
    s.mqtt.server = "127.0.0.1";
    s.mqtt.port = broker.port();
    s.mqtt.topic = thema;
    s.mqtt.homeAssistant = true;
    s.mqtt.control = control;
    return s;
  }
  // Saved as the settings page saves them; connected when this returns.
  void useBroker(const std::string& thema, bool control) {
    ASSERT_TRUE(fx.program->remoteSettings().save(settings(thema, control)));
    ASSERT_TRUE(spinUntil([&] { return mqtt->link().connected(); }, 5000)) << trace();
  }
  // The same, and the link takes commands when this returns: it subscribes
  // before it says "online", and the broker keeps that order.
  void useBroker(const std::string& thema, bool control, const BrokerWatcher& watcher) {
    const auto onlines = [&] {
      std::size_t count = 0;
      for (const auto& m : watcher.messagesOn(thema + "/availability")) count += m.payload == "online";
      return count;
    };
    const std::size_t before = onlines();
    useBroker(thema, control);
    ASSERT_TRUE(spinUntil([&] { return onlines() > before; }, 3000));
  }
  std::string trace() const { return text::fromWindows1252(fx.dir.read(ProgramMqtt::kTraceFile)); }
  bool traced(const std::string& words) const { return trace().find(words) != std::string::npos; }
  // Sends a command and lets the event loop deliver it (the engine's
  // virtual time stands meanwhile).
  void command(BrokerWatcher& watcher, const std::string& thema, const std::string& word, bool retain = false) {
    const std::size_t before = trace().size();
    watcher.publish(thema + "/befehl", word, retain);
    // Every command that arrives leaves a line, run or not.
    spinUntil([&] { return trace().find("Befehl", before) != std::string::npos; }, 3000);
  }
  std::size_t configsOf(const BrokerWatcher& watcher, const std::string& node) const {
    std::size_t count = 0;
    for (const auto& m : watcher.messages()) {
      if (m.topic.starts_with("homeassistant/") && m.topic.find("/" + node + "/") != std::string::npos &&
          !m.payload.empty()) {
        ++count;
      }
    }
    return count;
  }

  MosquittoBroker broker;
  platform::MosquittoClient client;
  std::unique_ptr<ProgramMqtt> mqtt;
};

TEST_F(ProgramMqttTest, AcknowledgeFromTheBrokerClosesTheBrewerCallInTheProgram) {
  BrokerWatcher watcher(broker.port(), "kessel/#");
  ASSERT_TRUE(watcher.waitSubscribed());
  useBroker("kessel", true, watcher);
  rest(1, 20, "2", kAny, true);
  f().get<Edit>("RastMeldeWahl1").setText("Jodprobe machen");
  rest(2, 20, "30", kAny);
  bool sawCall = false;
  std::size_t windowsBefore = 0;
  fx.notice.setResponder([&](const NoticeLayout&) {
    // Nobody at the desk: the window would stay open.
    return fakes::FakeNoticeWindow::Answer{-1, [&] {
      seconds(1);
      // The call is on the broker, with its text.
      sawCall = spinUntil(
          [&] {
            const auto status = watcher.latest("kessel/status");
            return status && status->find("Jodprobe machen") != std::string::npos;
          },
          3000);
      windowsBefore = fx.notice.shown().size();
      command(watcher, "kessel", "quittieren");
    }};
  });
  start();
  minutes(3);
  EXPECT_TRUE(sawCall);
  EXPECT_FALSE(s().BrewerCallPending) << "the call is over";
  EXPECT_EQ(fx.notice.presses(), 1) << "its OK was pressed";
  EXPECT_EQ(fx.notice.shown().size(), windowsBefore) << "the window did not come again";
  EXPECT_TRUE(traced("MQTT: Befehl \"quittieren\": Ruf bestätigt.")) << trace();
  // The closed call reaches the broker too.
  ASSERT_TRUE(spinUntil(
      [&] {
        const auto status = watcher.latest("kessel/status");
        return status && status->find("\"call\":null") != std::string::npos;
      },
      3000));
}

TEST_F(ProgramMqttTest, CommandsRunTheButtonsOnlyWithControlAndOnlyFreshOnes) {
  struct Step {
    bool control;
    std::string word;
    bool retain;
    ProcessState after;
    std::string traced;
  };
  const Step steps[] = {
      {false, "pause", false, ProcessState::Running, "MQTT: Befehl \"pause\" ignoriert: Steuern ist aus"},
      {false, "stop", false, ProcessState::Running, "MQTT: Befehl \"stop\" ignoriert: Steuern ist aus"},
      {true, "pause", false, ProcessState::Paused, "MQTT: Befehl \"pause\": Brauvorgang pausiert."},
      {true, "pause", false, ProcessState::Paused, "MQTT: Befehl \"pause\": Es läuft kein Brauvorgang."},
      {true, "fortsetzen", false, ProcessState::Running, "MQTT: Befehl \"fortsetzen\": Brauvorgang fortgesetzt."},
      {true, "kochen", false, ProcessState::Running, "MQTT: unbekannter Befehl \"kochen\" ignoriert"},
      {true, "PAUSE", false, ProcessState::Running, "MQTT: unbekannter Befehl \"PAUSE\" ignoriert"},
      {true, "stop", true, ProcessState::Running, "MQTT: gespeicherter Befehl \"stop\" ignoriert"},
      {true, "", false, ProcessState::Running, ""},
      {true, " stop\n", false, ProcessState::Stopped, "MQTT: Befehl \" stop?\": Brauvorgang gestoppt."},
      {true, "fortsetzen", false, ProcessState::Stopped, "MQTT: Befehl \"fortsetzen\": Der Brauvorgang ist nicht pausiert."},
  };
  rest(1, 20, "30", kAny);
  start();
  seconds(2);
  BrokerWatcher watcher(broker.port(), "kessel/#");
  ASSERT_TRUE(watcher.waitSubscribed());
  useBroker("kessel", false, watcher);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.word);
    if (step.control != fx.program->remoteSettings().settings().mqtt.control) {
      useBroker("kessel", step.control, watcher);
    }
    const std::string traceBefore = trace();
    if (step.retain) {
      // Sent while the program was away and kept by the broker, it comes
      // when the link subscribes again.
      remote::RemoteSettings off = settings("kessel", step.control);
      off.mqtt.active = false;
      ASSERT_TRUE(fx.program->remoteSettings().save(off));
      watcher.publish("kessel/befehl", step.word, true);
      spinFor(100);
      useBroker("kessel", step.control, watcher);
      spinUntil([&] { return traced(step.traced); }, 3000);
      watcher.publish("kessel/befehl", "", true);
    } else if (step.word.empty()) {
      // Clears a kept command; says nothing.
      watcher.publish("kessel/befehl", "", false);
      command(watcher, "kessel", "kochen");
    } else {
      command(watcher, "kessel", step.word);
    }
    seconds(2);
    EXPECT_EQ(s().processState, step.after);
    if (step.word.empty()) {
      EXPECT_EQ(trace().find("Befehl \"\""), std::string::npos) << trace();
    } else {
      EXPECT_NE(trace().find(step.traced, traceBefore.size()), std::string::npos) << trace();
    }
  }
  EXPECT_TRUE(endMessageShown()) << "the stop ends the brew as the button does";
}

TEST_F(ProgramMqttTest, ARestartedBrokerGetsTheWholeStateAgainWithinSeconds) {
  rest(1, 20, "30", kAny);
  useBroker("kessel", true);
  broker.kill();
  ASSERT_TRUE(spinUntil([&] { return !mqtt->link().connected(); }, 3000));
  seconds(5);
  broker.start();
  // The broker kept nothing; the program sends it all again.
  BrokerWatcher watcher(broker.port(), "#");
  ASSERT_TRUE(watcher.waitSubscribed());
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("kessel/availability") == "online"; }, 5000)) << trace();
  ASSERT_TRUE(spinUntil([&] { return configsOf(watcher, "kessel") == 18; }, 3000));
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("kessel/status").has_value(); }, 3000));
  EXPECT_EQ(*watcher.latest("kessel/status"), remote::toJson(fx.program->brewStatus().current()));
  EXPECT_TRUE(traced("MQTT: Verbindung zu 127.0.0.1:" + std::to_string(broker.port()) + " verloren")) << trace();
}

TEST_F(ProgramMqttTest, ANewThemaLeavesTheOldOneOfflineAndTakesItsDeviceAway) {
  useBroker("kessel1", true);
  BrokerWatcher watcher(broker.port(), "#");
  ASSERT_TRUE(watcher.waitSubscribed());
  ASSERT_TRUE(spinUntil([&] { return configsOf(watcher, "kessel1") == 18; }, 3000));
  watcher.clear();
  useBroker("kessel2", false);
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("kessel2/availability") == "online"; }, 3000));
  ASSERT_TRUE(spinUntil([&] { return configsOf(watcher, "kessel2") == 14; }, 3000));
  // The old connection says its goodbye beside the new one.
  const auto emptied = [&] {
    std::size_t count = 0;
    for (const auto& m : watcher.messages()) {
      if (m.topic.find("/kessel1/") != std::string::npos && m.payload.empty()) ++count;
    }
    return count;
  };
  EXPECT_TRUE(spinUntil([&] { return watcher.latest("kessel1/availability") == "offline"; }, 3000));
  EXPECT_TRUE(spinUntil([&] { return emptied() == 18; }, 3000)) << emptied();
  // MQTT off: the link says goodbye and the status source has no listener of it.
  remote::RemoteSettings off = settings("kessel2", false);
  off.mqtt.active = false;
  ASSERT_TRUE(fx.program->remoteSettings().save(off));
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("kessel2/availability") == "offline"; }, 3000));
  EXPECT_FALSE(fx.program->brewStatus().CheckTimer().enabled());
}

TEST_F(ProgramMqttTest, TheBrokersPasswordComesFromTheSecretStoreAndIsNeverTraced) {
  MosquittoBroker locked({.user = "brauer", .password = "Hopfen&Malz 7"});
  remote::RemoteSettings s = settings("kessel", false);
  s.mqtt.port = locked.port();
  s.mqtt.user = "brauer";
  ASSERT_TRUE(fx.program->remoteSettings().save(s));
  ASSERT_TRUE(spinUntil([&] { return traced("Keine Berechtigung"); }, 5000)) << trace();
  EXPECT_FALSE(mqtt->link().connected());
  ASSERT_TRUE(fx.program->remoteSettings().setMqttPassword("Hopfen&Malz 7"));
  ASSERT_TRUE(spinUntil([&] { return mqtt->link().connected(); }, 5000)) << trace();
  EXPECT_EQ(trace().find("Hopfen&Malz"), std::string::npos);
  EXPECT_EQ(fx.dir.read(remote::RemoteSettingsStore::kFile).find("Hopfen"), std::string::npos);
}

TEST_F(ProgramMqttTest, WithACaFileTheLinkGoesOverTls) {
  MosquittoBroker secured({.tls = true});
  remote::RemoteSettings s = settings("kessel", false);
  s.mqtt.port = secured.port();
  ASSERT_TRUE(fx.program->remoteSettings().save(s));
  // Plain TCP to a TLS port gets nowhere.
  ASSERT_TRUE(spinUntil([&] { return traced("neuer Versuch"); }, 5000)) << trace();
  EXPECT_FALSE(mqtt->link().connected());
  s.mqtt.caFile = secured.caFile().string();
  ASSERT_TRUE(fx.program->remoteSettings().save(s));
  ASSERT_TRUE(spinUntil([&] { return mqtt->link().connected(); }, 5000)) << trace();
  EXPECT_TRUE(traced("wird aufgebaut (TLS)")) << trace();
}

}  // namespace
}  // namespace treberon::testing
