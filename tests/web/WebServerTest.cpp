// The page's server on real sockets of 127.0.0.1.
#include <gtest/gtest.h>

#include <QSslSocket>
#include <cstdlib>
#include <vector>

#include "WebRig.h"

namespace treberon::testing {
namespace {

// Gives the first line only, so for two answers in a row it is the status of the first. Without a
// line break the whole text comes back, and an empty answer stays empty and fails the comparison.
std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

TEST(WebServer, ServesThePageAndTheStatusAndKeepsTheConnection) {
  WebRig rig;
  ASSERT_TRUE(rig.web->server().listening()) << rig.problems;
  rig.reading(63.5);
  // 100 ms at 20 times the speed give the program about 2 s of its own time to pick up the
  // reading.
  rig.run(100, 20);
  // Both requests go out in one write. The first leaves the connection open, so the page can only
  // follow if the server keeps it; the second asks for the close, which ends exchange() before its
  // timeout.
  const std::string two = exchange(rig,
                                   "GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                   "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(statusLine(two), "HTTP/1.1 200 OK");
  EXPECT_NE(two.find("\"temperature\":63.5"), std::string::npos) << two;
  EXPECT_NE(two.find("<!DOCTYPE html>"), std::string::npos) << "the second request on the same connection";
  EXPECT_NE(two.find("Content-Security-Policy: default-src 'none'"), std::string::npos);
}

TEST(WebServer, BadRequestsGetAnErrorAndTheConnectionCloses) {
  WebRig rig;
  struct Case { const char* name; std::string bytes; const char* status; };
  // "huge body" only announces 100000 bytes and sends none, so the 413 has to come from the header
  // alone. The lengths 9 and 18 are the exact sizes of the JSON texts that follow them. The TLS
  // bytes need their explicit length of 11, since a plain C string would end at the first zero
  // byte, after three. Four cases, huge header, huge body, TLS and no host, do not ask for a
  // close, so there the server has to hang up by itself.
  const Case cases[] = {
      {"huge header", "GET / HTTP/1.1\r\nHost: h\r\nCookie: " + std::string(20000, 'x') + "\r\n\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"huge body", "POST /api/login HTTP/1.1\r\nHost: h\r\nContent-Length: 100000\r\n\r\n",
       "HTTP/1.1 413 Content Too Large"},
      {"bad JSON", "POST /api/login HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\nContent-Length: 9\r\n"
       "Connection: close\r\n\r\n{\"passw\":",
       "HTTP/1.1 400 Bad Request"},
      {"bad method", "TRACE / HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
      {"path traversal", "GET /../../Setup/Setup.txt HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 404 Not Found"},
      {"encoded traversal", "GET /%2e%2e%2fSetup%2fFernzugriff.ini HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 404 Not Found"},
      {"TLS on the plain port", std::string("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03", 11),
       "HTTP/1.1 400 Bad Request"},
      {"no host", "GET / HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request"},
      {"command without login",
       "POST /api/command HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://127.0.0.1\r\nContent-Length: 18\r\n"
       "Connection: close\r\n\r\n{\"command\":\"stop\"}",
       "HTTP/1.1 403 Forbidden"},
  };
  // All cases share one rig, so a request that upset the server would also show in the cases after
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool closed = false;
    const std::string answer = exchange(rig, c.bytes, 3000, &closed);
    EXPECT_EQ(statusLine(answer), c.status);
    EXPECT_TRUE(closed);
  }
  // Still serving.
  EXPECT_EQ(statusLine(exchange(rig, "GET /api/status HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n")),
            "HTTP/1.1 200 OK");
}

TEST(WebServer, AThousandIdleConnectionsAreClosedWhileTheTickGoesOn) {
  platform::WebServerLimits limits;
  // Has to be set before the rig is built, because the server gets its limits in the rig's
  // constructor.
  limits.idleMs = 1500;
  WebRig rig(true, limits);
  int ticks = 0;
  // A timer beside the temperature tick, on the same scheduler.
  Timer probe(rig.fx.scheduler, "Probe", 1000, [&] { ++ticks; });
  probe.setEnabled(true);
  std::vector<std::unique_ptr<QTcpSocket>> idle;
  for (int i = 0; i < 1000; ++i) {
    idle.push_back(std::make_unique<QTcpSocket>());
    idle.back()->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(rig.port));
    // Twenty steps spread over the loop let the event loop make and accept connections while more
    // are being opened.
    if (i % 50 == 0) rig.step(1);
  }
  // Counts a socket that is still connecting as open too, so 0 means that every one of the
  // thousand has ended.
  const auto open = [&] {
    int n = 0;
    for (const auto& s : idle) n += s->state() != QAbstractSocket::UnconnectedState ? 1 : 0;
    return n;
  };
  // The server's own count has to come to 64 while a thousand clients try.
  ASSERT_TRUE(rig.runUntil([&] { return rig.web->server().clients() == 64; }, 5000))
      << rig.web->server().clients();
  // Taken only now, so ticks from the connecting phase do not count for the check below.
  const int ticksBefore = ticks;
  // The idle limit passes; the program's time goes on at its own pace.
  EXPECT_TRUE(rig.runUntil([&] { return open() == 0; }, 10000)) << open() << " still open";
  EXPECT_GT(ticks, ticksBefore) << "the temperature tick ran while the connections were open";
  EXPECT_EQ(rig.web->server().clients(), 0);
  EXPECT_EQ(statusLine(exchange(rig, "GET /api/status HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n")),
            "HTTP/1.1 200 OK");
}

TEST(WebServer, AStalledStreamIsDroppedAndTheOthersGoOn) {
  platform::WebServerLimits limits;
  // Low enough to be passed soon once a client stops reading.
  limits.maxUnsentBytes = 32 * 1024;
  WebRig rig(true, limits);
  QTcpSocket reader;
  QTcpSocket stalled;
  for (QTcpSocket* s : {&reader, &stalled}) {
    s->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(rig.port));
    ASSERT_TRUE(rig.runUntil([&] { return s->state() == QAbstractSocket::ConnectedState; }));
    s->write("GET /api/events HTTP/1.1\r\nHost: h\r\n\r\n");
  }
  // The stalled client reads nothing, and the system holds little for it.
  stalled.setReadBufferSize(1);
  // With one byte in Qt's buffer and a small one in the system, the connection soon takes no more.
  // What the server sends then piles up on its side until it passes maxUnsentBytes.
  stalled.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
  // Both streams have to be counted first, or the wait for fewer than 2 below would end at once.
  ASSERT_TRUE(rig.runUntil([&] { return rig.web->server().streams() == 2; }));
  std::string got;
  rig.fx.form1().get<Button>("Button20").click();  // the simulation: a reading that moves
  int i = 0;
  rig.onStep = [&] {
    // Runs from 300 to 699 and round again: i = 1 gives 301, 399 gives 699, 400 gives 300. Each
    // step differs from the one before, so there is a new value to send.
    rig.fx.form1().get<TrackBar>("TrackBar1").setPosition(300 + ++i % 400);
    // Emptied on each step, so that this client, unlike the stalled one, never falls behind.
    got += reader.readAll().toStdString();
  };
  // At 200 times the speed the 30 s limit stands for 100 minutes of the program's time.
  rig.runUntil([&] { return rig.web->server().streams() < 2; }, 30000, 200);
  // The callback refers to got, i and reader, which are destroyed before rig is.
  rig.onStep = {};
  EXPECT_EQ(rig.web->server().streams(), 1) << "the stalled one went";
  EXPECT_NE(got.find("data: {\"temperature\":"), std::string::npos);
  EXPECT_EQ(reader.state(), QAbstractSocket::ConnectedState);
}

TEST(WebServer, ASettingsChangeMovesThePageWithoutARestart) {
  WebRig rig;
  const int first = rig.port;
  remote::RemoteSettings s = rig.fx.program->remoteSettings().settings();
  s.web.port = freeTcpPort();
  ASSERT_TRUE(rig.fx.program->remoteSettings().save(s));
  // Checked without a step in between: save() itself has to move the server before it returns.
  EXPECT_EQ(rig.web->server().port(), s.web.port);
  // exchange() connects to rig.port, so it has to follow the move.
  rig.port = s.web.port;
  EXPECT_EQ(statusLine(exchange(rig, "GET /api/status HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n")),
            "HTTP/1.1 200 OK");
  QTcpSocket old;
  old.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(first));
  // A refused connection falls back to UnconnectedState, while an accepted one would stay
  // connected until the time is up and fail the check.
  rig.runUntil([&] { return old.state() == QAbstractSocket::UnconnectedState; }, 2000);
  EXPECT_EQ(old.state(), QAbstractSocket::UnconnectedState) << "nothing listens on the old port";
  s.web.active = false;
  ASSERT_TRUE(rig.fx.program->remoteSettings().save(s));
  EXPECT_FALSE(rig.web->server().listening());
}

TEST(WebServer, APortInUseIsToldToTheBrewer) {
  // Holds its port until the test ends. The rig starts on a free port of its own and meets the
  // conflict only when the settings are saved.
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
  WebRig rig;
  remote::RemoteSettings s = rig.fx.program->remoteSettings().settings();
  s.web.port = squatter.serverPort();
  ASSERT_TRUE(rig.fx.program->remoteSettings().save(s));
  // A failed move must not leave the page on its former port either.
  EXPECT_FALSE(rig.web->server().listening());
  EXPECT_NE(rig.problems.find("kann nicht unter 127.0.0.1:" + std::to_string(s.web.port)), std::string::npos)
      << rig.problems;
}

TEST(WebServer, ABadCertificateKeepsThePageOff) {
  WebRig rig;
  remote::RemoteSettings s = rig.fx.program->remoteSettings().settings();
  rig.fx.dir.write("cert.pem", "not a certificate");
  // The certificate file exists but holds no certificate, and the key file is never written.
  s.web.certificateFile = (rig.fx.dir / "cert.pem").string();
  s.web.keyFile = (rig.fx.dir / "key.pem").string();
  ASSERT_TRUE(rig.fx.program->remoteSettings().save(s));
  EXPECT_FALSE(rig.web->server().listening()) << "never plain HTTP in place of HTTPS";
  EXPECT_NE(rig.problems.find("Zertifikat oder Schlüssel"), std::string::npos);
}

}  // namespace
}  // namespace treberon::testing

namespace treberon::testing {
namespace {

TEST(WebServer, WithACertificateThePageIsHttpsOnly) {
  WebRig rig;
  const std::string cert = (rig.fx.dir / "cert.pem").string();
  const std::string key = (rig.fx.dir / "key.pem").string();
  // -nodes leaves the key without a passphrase, which nobody could enter here. The single quotes
  // keep a folder name with spaces in one piece.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                           "' -out '" + cert + "' 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << "openssl made no certificate";
  remote::RemoteSettings s = rig.fx.program->remoteSettings().settings();
  s.web.certificateFile = cert;
  s.web.keyFile = key;
  ASSERT_TRUE(rig.fx.program->remoteSettings().save(s));
  // The rig began with plain HTTP, so this also covers the change to HTTPS in the running program.
  ASSERT_TRUE(rig.web->server().listening()) << rig.problems;
  EXPECT_TRUE(rig.web->server().secure());

  QSslSocket tls;
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // the brewer's own certificate
  tls.connectToHostEncrypted(QStringLiteral("127.0.0.1"), static_cast<quint16>(rig.port));
  ASSERT_TRUE(rig.runUntil([&] { return tls.isEncrypted(); }, 5000)) << tls.errorString().toStdString();
  tls.write("GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  std::string got;
  // The same reading loop as in exchange(), which opens a plain QTcpSocket and so cannot be used
  // for TLS.
  rig.runUntil([&] {
    got += tls.readAll().toStdString();
    return tls.state() == QAbstractSocket::UnconnectedState;
  });
  got += tls.readAll().toStdString();
  EXPECT_EQ(statusLine(got), "HTTP/1.1 200 OK");
  EXPECT_NE(got.find("\"state\":\"stopped\""), std::string::npos);

  // Plain HTTP on the same port gets no page.
  bool closed = false;
  const std::string plain = exchange(rig, "GET /api/status HTTP/1.1\r\nHost: h\r\n\r\n", 3000, &closed);
  // Only a 200 is ruled out; an empty answer or an error will do.
  EXPECT_EQ(plain.find("200 OK"), std::string::npos);
}

}  // namespace
}  // namespace treberon::testing
