/*
 * Tests the smart plugs' path from the window's controls through the relay subsystem and
 * CurlPlugClient to real HTTP requests on loopback servers. A test ticks plugs, sets loads and
 * calls UpdateRelays(); the client sends in the background, and the servers record what arrives.
 * Servers can hold or delay answers, which makes the order of requests and the waits at exit
 * observable. Most tests register their servers with the fixture, so that held answers are
 * released before the client is destroyed. That order matters, because the client's end waits for
 * requests under way.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "fakes/RelayRig.h"
#include "fakes/TempDir.h"
#include "platform/CloseOnExec.h"
#include "platform/CurlPlugClient.h"
#include "platform/EventPump.h"

namespace treberon {
namespace {

using testing::LoopbackHttpServer;

// value collects the input and bits is the number of unused bits less 6, so a digit is due
// whenever it reaches 0. For "a" (97), bits becomes 2 and 97 >> 2 = 24 gives "Y"; the two bits
// left over, filled up with zeros, give 16, "Q", and padding makes "YQ==".
std::string base64(const std::string& in) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int value = 0;
  int bits = -6;
  for (unsigned char c : in) {
    value = (value << 8) + c;
    bits += 8;
    while (bits >= 0) {
      out.push_back(digits[(value >> bits) & 0x3F]);
      bits -= 6;
    }
  }
  if (bits > -6) out.push_back(digits[((value << 8) >> (bits + 8)) & 0x3F]);
  while (out.size() % 4 != 0) out.push_back('=');
  return out;
}

// Every process's argument list on this machine that holds `secret`.
std::vector<std::string> commandLinesHolding(const std::string& secret) {
  // A process may end while the folder is walked: its file then reads as empty and matches
  // nothing, and the error code replaces an exception. Arguments are separated by zero bytes,
  // hence the binary read into one string.
  std::vector<std::string> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream in(it->path() / "cmdline", std::ios::binary);
    const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (args.find(secret) != std::string::npos) found.push_back(it->path().string());
  }
  return found;
}

class SmartPlugHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("curl/ON.xml", "<SetPlug>\r\n  <on/>\r\n</SetPlug>\r\n");
    dir.write("curl/OFF.xml", "<SetPlug><off/></SetPlug>");
    rig.state.ProgramDir = dir.dir();
    client = std::make_unique<platform::CurlPlugClient>();
    auto& hw = rig.hardware;
    // The client must exist before this call, since the rig is built around a reference to it.
    rig.build({hw.portIo, hw.libftdi, hw.serial, hw.hidapi, *client, hw.scripts});
    rig.box("WLAN").setChecked(true);
  }
  void TearDown() override {
    // Answers still held would keep the client's end below waiting for requests that cannot
    // finish.
    for (auto* s : servers) s->release();
    client.reset();  // lets the requests under way finish
  }
  void plug(const char* box, const char* addressField, const std::string& address) {
    rig.box(box).setChecked(true);
    rig.field(addressField).setText(address);
    // Setting the controls alone is not enough: the relay settings take over their values here.
    rig.relays->settings().refreshFromControls();
  }
  // All requests that will ever come: the client is gone afterwards.
  void finishSending() {
    for (auto* s : servers) s->release();
    client.reset();
  }

  // A server of a test body is known to the fixture only while it lives:
  // TearDown runs after the body's servers are gone.
  struct Registration {
    // Declare the registration after its server. Locals are destroyed in reverse order, so the
    // entry leaves the list while the server still exists.
    std::vector<LoopbackHttpServer*>& list;
    LoopbackHttpServer* server;
    ~Registration() { std::erase(list, server); }
  };
  // The client is sent to the server's port: the plugs' own 10000 may be
  // taken on this machine.
  [[nodiscard]] Registration known(LoopbackHttpServer& server) {
    servers.push_back(&server);
    // The client has one port for all plugs, so when two servers are registered they must share
    // it.
    client->usePort(server.port());
    return Registration{servers, &server};
  }

  fakes::TempDir dir;
  fakes::RelayRig rig;
  std::vector<LoopbackHttpServer*> servers;
  std::unique_ptr<platform::CurlPlugClient> client;
};

// Holds the plugs' port 10000 on every address while it lives, as another
// program on the machine may (nothing when something holds it already).
struct PortTaken {
  PortTaken() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(10000);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    // A port that is already held makes bind or listen fail. fd then goes back to -1, so the
    // destructor does not close the number a second time.
    if (fd >= 0 && (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0)) {
      ::close(fd);
      fd = -1;
    }
  }
  ~PortTaken() {
    if (fd >= 0) ::close(fd);
  }
  int fd = -1;
};

TEST_F(SmartPlugHttp, EachTickedPlugGetsOnePostOfItsCommandWithBasicAuth) {
  // With port 10000 taken on every address, the requests can arrive only if the client really uses
  // the server's port.
  const PortTaken otherProgram;
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  const auto registered = known(server);
  plug("CheckBox46", "Edit97", server.address());
  plug("CheckBox48", "Edit99", server.address());
  rig.field("Edit101").setText("brauer");
  rig.field("Edit105").setText("ge:heim@1/");  // would break a URL, not an option
  rig.relays->settings().refreshFromControls();
  // The loads are in the order heater, stirrer, pump and a fourth. Here the heater's plug gets ON,
  // the pump's gets OFF, and the stirrer's load of 2 must cause no request.
  rig.setLoads(1, 2, 0, 0);  // the stirrer's plug is not ticked
  rig.relays->UpdateRelays();
  ASSERT_TRUE(server.waitForRequests(2));
  finishSending();
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u) << "one request per ticked plug";
  // The two plugs are served independently, so their requests may be recorded in either order; the
  // login tells them apart.
  std::map<std::string, LoopbackHttpServer::Request> byAuth;
  for (const auto& r : requests) byAuth[r.headers.at("authorization")] = r;
  const auto& heater = byAuth.at("Basic " + base64("brauer:ge:heim@1/"));
  // The pump's login fields were left alone, so the preset login is expected.
  const auto& pump = byAuth.at("Basic " + base64("admin:9371"));
  for (const auto* r : {&heater, &pump}) {
    EXPECT_EQ(r->method, "POST");
    EXPECT_EQ(r->path, "/smartplug.cgi");
    EXPECT_EQ(r->headers.at("host"), server.address() + ":" + std::to_string(server.port()));
  }
  EXPECT_EQ(heater.body, "<SetPlug>\r\n  <on/>\r\n</SetPlug>\r\n") << "the command file goes unchanged";
  EXPECT_EQ(pump.body, "<SetPlug><off/></SetPlug>");
}

TEST_F(SmartPlugHttp, TheWindowNeverWaitsAndNoPasswordShowsOnAnyCommandLine) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  const auto registered = known(server);
  // The process number makes the password unique to this run, so another program's command line
  // cannot match by chance.
  const std::string password = "pw-" + std::to_string(::getpid()) + "-Xq7";
  plug("CheckBox47", "Edit98", server.address());
  rig.field("Edit106").setText(password);
  // Starts non-empty, so the test fails if the hook never ran.
  std::vector<std::string> holders = {"not looked"};
  server.holdAnswers();
  server.onRequest([&](const LoopbackHttpServer::Request&) { holders = commandLinesHolding(password); });
  rig.relays->UpdateRelays();  // returns while the plug has not answered
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(server.answered(), 0);
  finishSending();
  // The server raises this count under its lock after the hook has returned, so holders can be
  // read here without a race.
  ASSERT_EQ(server.answered(), 1);  // after the look at the command lines
  EXPECT_TRUE(holders.empty()) << holders.front();
}

TEST_F(SmartPlugHttp, APlugThatDoesNotAnswerHoldsUpNeitherTheOthersNorItsNewestState) {
  LoopbackHttpServer silent;
  LoopbackHttpServer quick(silent.port());  // one port, as the plugs have
  ASSERT_TRUE(silent.listening() && quick.listening());
  const auto registeredSilent = known(silent);
  const auto registeredQuick = known(quick);
  plug("CheckBox46", "Edit97", silent.address());
  plug("CheckBox49", "Edit100", quick.address());
  silent.holdAnswers();
  rig.setLoads(0, 0, 0, 4);
  rig.relays->UpdateRelays();
  ASSERT_TRUE(silent.waitForRequests(1));
  ASSERT_TRUE(quick.waitForRequests(1));
  // The silent plug is given OFF, OFF, ON, ON over the four updates. The first OFF is under way
  // and unanswered all the while, and just one ON may follow it.
  rig.relays->UpdateRelays();  // the heater's OFF again, while its first is under way
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  rig.relays->UpdateRelays();
  ASSERT_TRUE(quick.waitForRequests(2)) << "the other plug is served meanwhile";
  EXPECT_EQ(silent.requests().size(), 1u) << "an ON waits for the OFF under way";
  finishSending();
  // Only the last request is checked: the quick plug has to end in its newest state, however many
  // came before.
  EXPECT_EQ(quick.requests().back().body, "<SetPlug><off/></SetPlug>");
  const auto sent = silent.requests();
  ASSERT_EQ(sent.size(), 2u) << "the repeated OFF went with the first, the two ONs as one";
  EXPECT_EQ(sent[0].body, "<SetPlug><off/></SetPlug>");
  EXPECT_EQ(sent[1].body, "<SetPlug>\r\n  <on/>\r\n</SetPlug>\r\n");
}

// A plug that answers each request after this long: later than the exit used
// to give up, within the time a request may take.
constexpr auto kSlowAnswer = std::chrono::milliseconds(PlugClient::kRequestTimeoutMs - 1000);

TEST_F(SmartPlugHttp, AtExitTheOffCutsAnOnUnderWayAndTheExitWaitsForItsAnswer) {
  LoopbackHttpServer slow;
  ASSERT_TRUE(slow.listening());
  const auto registered = known(slow);
  slow.onRequest([](const LoopbackHttpServer::Request&) { std::this_thread::sleep_for(kSlowAnswer); });
  plug("CheckBox46", "Edit97", slow.address());
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  // The ON has to be at the plug before the OFF is written; otherwise it might be replaced unsent,
  // and there would be nothing to cut.
  ASSERT_TRUE(slow.waitForRequests(1));
  rig.setLoads(0, 0, 0, 0);  // the exit's last write
  rig.relays->UpdateRelays();
  EXPECT_TRUE(rig.relays->outputPending());
  platform::pumpEventsWhile([this] { return rig.relays->outputPending(); }, RelaySubsystem::kExitWaitMs);
  EXPECT_FALSE(rig.relays->outputPending());
  const auto sent = slow.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, "<SetPlug>\r\n  <on/>\r\n</SetPlug>\r\n");
  // The server looks for a hang-up once its slow hook has returned, and a request the client has
  // dropped keeps answeredInTime false.
  EXPECT_FALSE(sent[0].answeredInTime) << "the ON was cut";
  EXPECT_EQ(sent[1].body, "<SetPlug><off/></SetPlug>");
  EXPECT_TRUE(sent[1].answeredInTime) << "the exit waited for the OFF";
}

TEST_F(SmartPlugHttp, AtExitAPlugThatNeverAnswersGetsItsOffAndDoesNotHoldTheExitForever) {
  LoopbackHttpServer mute;
  ASSERT_TRUE(mute.listening());
  const auto registered = known(mute);
  mute.holdAnswers();  // takes every request, answers none while the exit waits
  plug("CheckBox46", "Edit97", mute.address());
  rig.setLoads(1, 0, 0, 0);
  rig.relays->UpdateRelays();
  ASSERT_TRUE(mute.waitForRequests(1));
  rig.setLoads(0, 0, 0, 0);  // the exit's last write
  rig.relays->UpdateRelays();
  // An OFF does not wait behind an unanswered ON, whereas an ON does wait for an OFF under way.
  // Switching off thus cannot be delayed by a plug that hangs.
  ASSERT_TRUE(mute.waitForRequests(2)) << "the OFF goes out although the ON was never answered";
  platform::pumpEventsWhile([this] { return rig.relays->outputPending(); }, RelaySubsystem::kExitWaitMs);
  EXPECT_FALSE(rig.relays->outputPending()) << "the unanswered OFF is given up within the request's time";
  const auto sent = mute.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent.back().body, "<SetPlug><off/></SetPlug>");
}

TEST_F(SmartPlugHttp, TheClientsEndWaitsForAnOffAsLongAsARequestMayTake) {
  LoopbackHttpServer slow;
  ASSERT_TRUE(slow.listening());
  const auto registered = known(slow);
  slow.onRequest([](const LoopbackHttpServer::Request&) { std::this_thread::sleep_for(kSlowAnswer); });
  plug("CheckBox47", "Edit98", slow.address());
  // No load has been set, so the stirrer's ticked plug is sent OFF.
  rig.relays->UpdateRelays();
  ASSERT_TRUE(slow.waitForRequests(1));
  // Returns only when the OFF has been answered; the check of answeredInTime below would fail if
  // the client hung up earlier.
  client.reset();
  ASSERT_EQ(slow.requests().size(), 1u);
  EXPECT_TRUE(slow.requests()[0].answeredInTime);
}

TEST_F(SmartPlugHttp, EveryDescriptorTheClientOpensIsCloseOnExec) {
  LoopbackHttpServer server;  // its own descriptors are close-on-exec
  ASSERT_TRUE(server.listening());
  const auto registered = known(server);
  // The fixture's client goes first, so the snapshot holds none of its descriptors and everything
  // the new client opens counts as new.
  client.reset();
  const auto before = platform::openDescriptors();
  client = std::make_unique<platform::CurlPlugClient>();
  client->usePort(server.port());
  // The rig was built around the old client, so it has to be built again, and the boxes set again,
  // before relays are updated.
  rig.build({rig.hardware.portIo, rig.hardware.libftdi, rig.hardware.serial, rig.hardware.hidapi, *client,
             rig.hardware.scripts});
  rig.box("WLAN").setChecked(true);
  plug("CheckBox48", "Edit99", server.address());
  // The held answer keeps the connection open while the descriptors are examined.
  server.holdAnswers();
  rig.relays->UpdateRelays();
  ASSERT_TRUE(server.waitForRequests(1));  // the request's socket is open now
  std::vector<int> inherited;
  for (const int fd : platform::openDescriptors()) {
    // A negative result means the descriptor was closed since the list was made; it is skipped.
    const int flags = ::fcntl(fd, F_GETFD);
    if (before.count(fd) == 0 && flags >= 0 && (flags & FD_CLOEXEC) == 0) inherited.push_back(fd);
  }
  EXPECT_TRUE(inherited.empty()) << inherited.size() << " descriptors a started script would inherit";
}

TEST_F(SmartPlugHttp, AtTheEndOfTheProcessTheLastRequestsCanBeAwaitedWithoutStoppingTheWorker) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  const auto registered = known(server);
  plug("CheckBox46", "Edit97", server.address());
  server.holdAnswers();
  rig.relays->UpdateRelays();
  ASSERT_TRUE(server.waitForRequests(1));
  // The answer is held, so these 50 ms must run out and give false.
  EXPECT_FALSE(client->waitUntilIdle(50)) << "the plug has not answered yet";
  server.release();
  EXPECT_TRUE(client->waitUntilIdle(5000));
  EXPECT_EQ(server.answered(), 1);
  // release() ended the hold for good, so this second request is answered at once.
  rig.relays->UpdateRelays();
  EXPECT_TRUE(client->waitUntilIdle(5000)) << "the worker goes on serving";
  EXPECT_EQ(server.answered(), 2);
}

TEST_F(SmartPlugHttp, AnIdleWorkerSleepsUntilARequestWakesItWithoutAClockOfItsOwn) {
  using platform::CurlPlugClient;
  // With nothing under way the worker waits for a wake-up, not a timer.
  EXPECT_GE(CurlPlugClient::workerWaitMs(false), 3600 * 1000);
  EXPECT_LE(CurlPlugClient::workerWaitMs(true), 1000) << "a request under way is looked after";
  // So each request must wake it: one after the other, each to an idle worker.
  LoopbackHttpServer server(10000);
  ASSERT_TRUE(server.listening());
  const auto registered = known(server);
  plug("CheckBox46", "Edit97", server.address());
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(client->waitUntilIdle(5000));
    // n % 2 switches the heater ON, OFF, ON, so each round brings a changed command.
    rig.setLoads(n % 2, 0, 0, 0);
    rig.relays->UpdateRelays();
    // The wait of 10 s is far shorter than an idle worker's sleep of an hour or more, so a missed
    // wake-up fails here.
    ASSERT_TRUE(server.waitForRequests(static_cast<std::size_t>(n))) << "request " << n << " woke the worker";
  }
}

TEST_F(SmartPlugHttp, APlugWithoutItsCommandFileIsLeftAlone) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.listening());
  const auto registered = known(server);
  std::filesystem::remove(dir / "curl/OFF.xml");
  plug("CheckBox46", "Edit97", server.address());
  plug("CheckBox47", "Edit98", server.address());
  // The heater's plug would need the deleted OFF file and gets no request. The stirrer's needs
  // ON.xml and must still be served.
  rig.setLoads(0, 2, 0, 0);
  rig.relays->UpdateRelays();
  finishSending();
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].body, "<SetPlug>\r\n  <on/>\r\n</SetPlug>\r\n");
  // The missing file is passed over without a notice to the user.
  EXPECT_TRUE(rig.noticePort.shown().empty());
}

}  // namespace
}  // namespace treberon
