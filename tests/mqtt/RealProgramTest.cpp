// The real treberon (offscreen, in a folder of its own) on a real broker:
// its status and availability retained, its Home Assistant device, and
// "offline" when it ends, by a signal or by kill -9 (then as its last will).
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>

#include "BatchProgramFolder.h"
#include "BrokerWatcher.h"
#include "ChildProcess.h"
#include "MosquittoBroker.h"

namespace treberon::testing {
namespace {

// Runs the program as a child process against a broker owned by the fixture and judges it from
// outside, through a second client that records what the broker passes on. Each test writes the
// settings file before the launch, because the broker's port and the topic reach the program
// through it. The tests then poll until the expected message arrives, end the program with a
// signal and poll again for "offline". The two tests differ in how the program ends and in whether
// control is switched on.
constexpr int kStartMs = 15000;

class RealProgramOnTheBroker : public ::testing::Test {
 protected:
  void writeRemoteSettings(const std::string& thema, bool control) {
    // The log folder, as every program folder has it, for the trace.
    std::filesystem::create_directories(folder.dir / "log");
    folder.dir.write("Setup/Fernzugriff.ini", "[Web]\r\nAktiv=0\r\n[MQTT]\r\nAktiv=1\r\nServer=127.0.0.1\r\nPort=" +
                                                  std::to_string(broker.port()) + "\r\nThema=" + thema +
                                                  "\r\nHomeAssistant=1\r\nSteuern=" + (control ? "1" : "0") +
                                                  "\r\n");
  }
  std::unique_ptr<ChildProcess> launch() {
    return std::make_unique<ChildProcess>(
        std::vector<std::string>{folder.executable().string()},
        std::map<std::string, std::optional<std::string>>{{"QT_QPA_PLATFORM", "offscreen"},
                                                          {"DISPLAY", std::nullopt},
                                                          {"XDG_CONFIG_HOME", folder.configFolder()},
                                                          {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}},
        folder.outputFile());
  }
  // Counts recorded messages, not distinct topics. Empty payloads are left out because in MQTT an
  // empty retained message clears its topic, so it is the removal of a device entry and not an
  // entry.
  std::size_t configsOf(const BrokerWatcher& watcher) const {
    std::size_t count = 0;
    for (const auto& m : watcher.messages()) {
      if (m.topic.starts_with("homeassistant/") && !m.payload.empty()) ++count;
    }
    return count;
  }

  MosquittoBroker broker;
  BatchProgramFolder folder;
};

TEST_F(RealProgramOnTheBroker, ShowsItsBrewRetainedAndIsOfflineByItsWillWhenKilledHard) {
  writeRemoteSettings("sudhaus/kessel1", true);
  auto program = launch();
  BrokerWatcher watcher(broker.port(), "sudhaus/kessel1/#");
  ASSERT_TRUE(watcher.waitSubscribed());
  // Availability is awaited first and with the long limit, as it covers the whole start of the
  // program; the waits after it can be short.
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("sudhaus/kessel1/availability") == "online"; }, kStartMs))
      << folder.output();
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("sudhaus/kessel1/status").has_value(); }, 5000));
  const QJsonObject status =
      QJsonDocument::fromJson(QByteArray::fromStdString(*watcher.latest("sudhaus/kessel1/status"))).object();
  EXPECT_EQ(status.value("state").toString().toStdString(), "stopped");
  EXPECT_TRUE(status.value("loads").isObject());

  // A watcher that comes later finds all of it kept by the broker.
  BrokerWatcher later(broker.port(), "#");
  ASSERT_TRUE(later.waitSubscribed());
  // With control on there are 18 entries, against 14 in the other test, which runs with Steuern=0.
  // The comparison is exact, so one entry too many fails just as one too few does.
  ASSERT_TRUE(spinUntil([&] { return configsOf(later) == 18; }, 5000)) << configsOf(later);
  EXPECT_TRUE(later.latest("sudhaus/kessel1/status").has_value());

  // SIGKILL cannot be caught, so the program has no chance to publish or disconnect. The "offline"
  // awaited below can then come only from the broker, which sends the will when the connection
  // breaks.
  program->signal(SIGKILL);
  ASSERT_TRUE(program->waitForExit(5000).has_value());
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("sudhaus/kessel1/availability") == "offline"; }, 5000));
}

TEST_F(RealProgramOnTheBroker, SaysOfflineItselfWhenEndedBySignalAndSendsNoButtonsWithoutControl) {
  writeRemoteSettings("treberon", false);
  BrokerWatcher watcher(broker.port(), "#");
  // Subscribed before the launch, so this watcher also records messages that are not retained,
  // among them any sent to a button topic.
  ASSERT_TRUE(watcher.waitSubscribed());
  auto program = launch();
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("treberon/availability") == "online"; }, kStartMs))
      << folder.output();
  ASSERT_TRUE(spinUntil([&] { return configsOf(watcher) == 14; }, 5000)) << configsOf(watcher);
  for (const auto& m : watcher.messages()) {
    if (m.topic.starts_with("homeassistant/button/")) {
      EXPECT_TRUE(m.payload.empty()) << m.topic;
    }
  }
  program->signal(SIGTERM);
  const auto status = program->waitForExit(10000);
  ASSERT_TRUE(status.has_value());
  // A process that dies of SIGTERM itself would fail WIFEXITED; status 0 shows that the program
  // caught the signal and left in an orderly way.
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
  ASSERT_TRUE(spinUntil([&] { return watcher.latest("treberon/availability") == "offline"; }, 3000));
  // Said by the program on its way out, not by the broker for it.
  const std::string trace = folder.dir.read("log/MQTT-Trace.log");
  EXPECT_NE(trace.find("MQTT: verbunden mit 127.0.0.1"), std::string::npos) << trace;
  EXPECT_NE(trace.find("MQTT: Verbindung wird beendet"), std::string::npos) << trace;
}

}  // namespace
}  // namespace treberon::testing
