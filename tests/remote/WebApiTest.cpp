// The LAN page's answers on the whole program in virtual time.
#include "../process/BrewFixture.h"
#include "remote/JsonObject.h"
#include "remote/WebApi.h"

namespace treberon::remote {
namespace {

// login() pastes this into JSON without escaping, so it must not contain a quote or a backslash.
constexpr const char* kPassword = "Maische#Geheim";
constexpr const char* kHost = "192.168.1.20:8080";

// Requests go straight into WebApi::handle, with no socket, while the brewing program behind it
// runs in virtual time. A successful login() leaves its session in cookie, and request() sends
// that along from then on until a test clears it.
class WebApiTest : public BrewTest {
 public:
  void SetUp() override {
    BrewTest::SetUp();
    fx.secrets.secrets[RemoteSettingsStore::kWebPasswordKey] = kPassword;
    allowControl(true);
  }
  // Starts from the current settings so that only these two switches change. It may be called
  // again with the same value, since saving equal settings succeeds.
  void allowControl(bool on) {
    RemoteSettings s = fx.program->remoteSettings().settings();
    s.web.active = true;
    s.web.control = on;
    ASSERT_TRUE(fx.program->remoteSettings().save(s));
  }
  HttpRequest request(const std::string& method, const std::string& path, const std::string& body = {}) {
    HttpRequest r;
    r.method = method;
    r.target = r.path = path;
    r.version = "HTTP/1.1";
    // Origin names the same host as Host, as it does for a request from the page itself. Tests of
    // the origin check remove or change this entry afterwards.
    r.headers = {{"host", kHost}, {"origin", std::string("http://") + kHost}};
    // Another cookie stands in front, so the session has to be found within a list.
    if (!cookie.empty()) r.headers.emplace_back("cookie", "theme=dark; " + cookie);
    r.body = body;
    return r;
  }
  HttpResponse send(const HttpRequest& r) {
    // The false stands for a plain connection; the cookie test passes true to get a Secure cookie.
    HttpResponse answer = api.handle(r, false);
    all += WebApi::responseBytes(answer, false, true);
    return answer;
  }
  HttpResponse post(const std::string& path, const std::string& body) { return send(request("POST", path, body)); }
  HttpResponse login(const std::string& password) {
    HttpResponse r = post("/api/login", "{\"password\":\"" + password + "\"}");
    for (const auto& [name, value] : r.headers) {
      // Keeps the part before the first semicolon, so "treberon_sitzung=token1; Path=/" becomes
      // "treberon_sitzung=token1". An answer without Set-Cookie leaves the earlier cookie in
      // place.
      if (name == "Set-Cookie") cookie = value.substr(0, value.find(';'));
    }
    return r;
  }
  // Gives "(none)" when the body is no flat JSON object or lacks the name, so a wrong answer fails
  // a comparison instead of stopping the test.
  static std::string field(const HttpResponse& r, const char* name) {
    const auto members = parseFlatJsonObject(r.body);
    return members && members->count(name) ? members->at(name) : "(none)";
  }

  // Counts up from token1 within each test, which makes the session cookies predictable. The
  // made-up session and the exact cookie text below rely on that.
  int tokens = 0;
  WebApi api{WebApiParts{fx.scheduler, fx.program->brewStatus(), fx.program->remoteCommands(),
                         fx.program->remoteSettings(), [] { return std::string("{\"t\":[]}"); },
                         [this] { return "token" + std::to_string(++tokens); }}};
  std::string cookie;
  std::string all;  // every answer's bytes, for the secrets test
};

TEST_F(WebApiTest, ThePageAndTheStatusAreThere) {
  const HttpResponse page = send(request("GET", "/"));
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("Verbindung unterbrochen"), std::string::npos);
  EXPECT_LT(page.body.size(), 200u * 1024) << "the page stays small";
  // The page must work on a network without internet access, so it may not load a script, style or
  // picture from another host.
  for (const char* outside : {"http://", "https://", "//cdn", "src=\"http"}) {
    EXPECT_EQ(page.body.find(outside), std::string::npos) << "nothing from outside: " << outside;
  }
  // The reading has two decimals, and the status is expected to show 64.2, not 64.3. settle()
  // comes before the request so that the new reading has reached the status.
  setTemp(64.25);
  settle();
  const HttpResponse status = send(request("GET", "/api/status"));
  EXPECT_EQ(status.status, 200);
  EXPECT_NE(status.body.find("\"temperature\":64.2,"), std::string::npos) << status.body;
  EXPECT_NE(status.body.find("\"state\":\"stopped\""), std::string::npos) << status.body;
  const HttpResponse events = send(request("GET", "/api/events"));
  EXPECT_TRUE(events.eventStream);
  EXPECT_EQ(events.contentType, "text/event-stream; charset=utf-8");
  // The first body of the event stream already carries the current status, so a page has values
  // before anything changes.
  EXPECT_NE(events.body.find("data: {\"temperature\":64.2"), std::string::npos) << events.body;
}

TEST_F(WebApiTest, WrongMethodsAndPathsAreRefused) {
  struct Case { const char* method; const char* path; int status; };
  // A known path with the wrong method gives 405, an unknown path 404. Paths must match exactly: a
  // trailing slash, a doubled slash or encoded dots make a path unknown. HEAD is accepted where
  // GET is.
  const Case cases[] = {
      {"DELETE", "/", 405},          {"POST", "/", 405},          {"PUT", "/api/status", 405},
      {"GET", "/api/command", 405},  {"GET", "/api/login", 405},  {"BREW", "/api/events", 405},
      {"GET", "/../Setup/Setup.txt", 404}, {"GET", "/%2e%2e/Setup/Fernzugriff.ini", 404},
      {"GET", "/index.html", 404},   {"GET", "//etc/passwd", 404}, {"GET", "/api/status/", 404},
      {"HEAD", "/api/status", 200},
  };
  for (const Case& c : cases) {
    const HttpResponse r = send(request(c.method, c.path));
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    // Two of the paths contain this word, so an answer may neither repeat the requested path nor
    // show anything from that folder.
    EXPECT_EQ(r.body.find("Setup"), std::string::npos);
  }
}

TEST_F(WebApiTest, ACommandWithoutItsRightsIsRefusedAndChangesNothing) {
  // A brew must be running, or a pause that slipped through would change nothing and go unnoticed.
  rest(1, 20, "30", kAny);
  start();
  seconds(3);
  struct Case {
    const char* name;
    std::function<void(WebApiTest&, HttpRequest&)> prepare;
    int status;
  };
  // The made-up session uses token1, the first token a login would hand out. It has to stand
  // before the rows that log in, because after them token1 would be a real session.
  const Case cases[] = {
      {"no login", [](WebApiTest&, HttpRequest&) {}, 403},
      {"made-up session", [](WebApiTest&, HttpRequest& r) { r.headers.emplace_back("cookie", "treberon_sitzung=token1"); }, 403},
      {"no Origin", [](WebApiTest& t, HttpRequest& r) {
         t.login(kPassword);
         // The request passed in was built before the login and has no cookie, so it is built
         // anew. Then the missing Origin is the only reason left to refuse it.
         r = t.request("POST", "/api/command", "{\"command\":\"pause\"}");
         std::erase_if(r.headers, [](const auto& h) { return h.first == "origin"; });
       }, 403},
      {"foreign Origin", [](WebApiTest& t, HttpRequest& r) {
         t.login(kPassword);
         r = t.request("POST", "/api/command", "{\"command\":\"pause\"}");
         for (auto& h : r.headers) if (h.first == "origin") h.second = "http://evil.example";
       }, 403},
      {"Steuern=0", [](WebApiTest& t, HttpRequest& r) {
         t.login(kPassword);
         // Switched off after the login, so a valid session alone must not be enough: the setting
         // counts at the time of the command.
         t.allowControl(false);
         r = t.request("POST", "/api/command", "{\"command\":\"pause\"}");
       }, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before may have left, a session or the control switched off.
    cookie.clear();
    allowControl(true);
    HttpRequest r = request("POST", "/api/command", "{\"command\":\"pause\"}");
    c.prepare(*this, r);
    const HttpResponse answer = send(r);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_FALSE(answer.then.has_value());
    EXPECT_EQ(s().processState, ProcessState::Running);
  }
}

TEST_F(WebApiTest, LoggedInACommandIsCheckedAnsweredAndThenRun) {
  rest(1, 20, "30", kAny);
  start();
  seconds(3);
  ASSERT_EQ(login(kPassword).status, 200);
  struct Case { const char* body; int status; bool runs; };
  // 400 stands for a body that isn't JSON or names no allowed command, 409 for a known command
  // that doesn't fit the present state.
  const Case cases[] = {
      {"{\"command\":\"pause\"}", 200, true},
      {"{\"command\":\"start\"}", 400, false},  // no start from afar
      {"{\"command\":", 400, false},
      {"not json", 400, false},
      {"{\"command\":\"quittieren\"}", 409, false},  // no call is open
  };
  for (const Case& c : cases) {
    // Read anew for each row, because the first row pauses the brew and the later ones start from
    // Paused.
    const ProcessState before = s().processState;
    const HttpResponse r = post("/api/command", c.body);
    EXPECT_EQ(r.status, c.status) << c.body << " " << r.body;
    EXPECT_EQ(r.then.has_value(), c.runs) << c.body;
    EXPECT_EQ(s().processState, before) << "the answer alone changes nothing";
    // The answer only carries the command in then; running it is the caller's part, done here by
    // the test. That way the answer is complete before the brew changes.
    if (r.then) fx.program->remoteCommands().run(*r.then);
  }
  EXPECT_EQ(s().processState, ProcessState::Paused);
  const HttpResponse again = post("/api/command", "{\"command\":\"pause\"}");
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(field(again, "message"), "Es läuft kein Brauvorgang.");
}

TEST_F(WebApiTest, TheSessionCookieIsHttpOnlyAndStrict) {
  const HttpResponse r = login(kPassword);
  ASSERT_EQ(r.status, 200);
  std::string setCookie;
  for (const auto& [name, value] : r.headers) {
    if (name == "Set-Cookie") setCookie = value;
  }
  EXPECT_EQ(setCookie, "treberon_sitzung=token1; Path=/; HttpOnly; SameSite=Strict");
  EXPECT_EQ(field(send(request("GET", "/api/session")), "logged_in"), "true");
  post("/api/logout", "{}");
  // The old cookie is still sent here, since only login() updates it. The session must therefore
  // have ended on the server, not just in the browser.
  EXPECT_EQ(field(send(request("GET", "/api/session")), "logged_in"), "false");
  // Calls handle directly because send() always passes false. The origin changes to https to match
  // the secured connection.
  const HttpResponse secure = api.handle(
      [&] {
        HttpRequest q = request("POST", "/api/login", std::string("{\"password\":\"") + kPassword + "\"}");
        for (auto& h : q.headers) if (h.first == "origin") h.second = std::string("https://") + kHost;
        return q;
      }(),
      true);
  ASSERT_EQ(secure.status, 200);
  // Relies on Set-Cookie being the last header of the answer.
  EXPECT_NE(secure.headers.back().second.find("; Secure"), std::string::npos);
}

TEST_F(WebApiTest, FailedLoginsAreSlowedToAFewAMinuteForEveryone) {
  struct Step { const char* password; int status; int afterSeconds; };
  // The wrong passwords fall at seconds 0, 1 and 2, which fills the limit of three. The attempts
  // at 3 and 33 get 429. At 61 the first failure is over a minute old and the right password
  // passes, which also shows that refused attempts don't lengthen the wait.
  const Step steps[] = {
      {"falsch1", 403, 1}, {"falsch2", 403, 1}, {"falsch3", 403, 1},
      // Now even the right password waits: nobody can tell whether it was.
      {kPassword, 429, 30}, {"falsch4", 429, 28},
      // A minute after the first failure one more is checked.
      {kPassword, 200, 0},
  };
  for (const Step& step : steps) {
    const HttpResponse r = login(step.password);
    EXPECT_EQ(r.status, step.status) << step.password << " " << r.body;
    seconds(step.afterSeconds);
  }
}

TEST_F(WebApiTest, NoAnswerCarriesASecret) {
  // Gives the MQTT password a value, so the search for it at the end has something to find if an
  // answer leaks it.
  fx.secrets.secrets[RemoteSettingsStore::kMqttPasswordKey] = "Broker!Pass";
  login("falsch");
  seconds(61);
  login(kPassword);
  send(request("GET", "/"));
  send(request("GET", "/api/status"));
  send(request("GET", "/api/session"));
  send(request("GET", "/api/chart"));
  post("/api/command", "{\"command\":\"stop\"}");
  // all holds the bytes of each answer that went through send(), the failed login included.
  EXPECT_EQ(all.find(kPassword), std::string::npos);
  EXPECT_EQ(all.find("Broker!Pass"), std::string::npos);
  EXPECT_EQ(all.find("falsch"), std::string::npos) << "not even a wrong one is repeated";
}

TEST_F(WebApiTest, WithoutAPasswordNobodyLogsIn) {
  // With no password stored, an empty one must not count as equal to it. The answer is the same
  // 403 that a wrong password gets.
  fx.secrets.secrets.erase(RemoteSettingsStore::kWebPasswordKey);
  EXPECT_EQ(login("").status, 403);
  EXPECT_EQ(login("x").status, 403);
  EXPECT_TRUE(cookie.empty());
}

}  // namespace
}  // namespace treberon::remote
