/*
 * Starts a Chromium child process, finds its page in the DevTools target list and drives it with
 * JSON messages over a WebSocket. Waits for the network loop over the caller's pump until the
 * state changes or the time is up, so the program under test goes on serving the page meanwhile.
 * The socket's handler files answers by id in answers_, where call() picks them up; evaluate(),
 * waitFor() and navigate() all go through call().
 */
#include "HeadlessChromium.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace treberon::testing {
namespace {

int freePort() {
  QTcpServer probe;
  // Port 0 lets the system choose; the probe closes on return, so Chromium can bind the number.
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// A plain GET on 127.0.0.1 without an event loop of its own.
QByteArray httpGet(int port, const QByteArray& path, const std::function<void()>& pump) {
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
  QElapsedTimer t;
  t.start();
  while (s.state() != QAbstractSocket::ConnectedState && s.state() != QAbstractSocket::UnconnectedState &&
         t.elapsed() < 2000) {
    pump();
  }
  if (s.state() != QAbstractSocket::ConnectedState) return {};
  s.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\nConnection: close\r\n\r\n");
  QByteArray got;
  // "Connection: close" makes the server's hang-up the end of the answer. The timer still counts
  // from the connect, so both together get 5 s.
  while (s.state() != QAbstractSocket::UnconnectedState && t.elapsed() < 5000) {
    pump();
    got += s.readAll();
  }
  got += s.readAll();
  const auto body = got.indexOf("\r\n\r\n");
  return body < 0 ? QByteArray() : got.mid(body + 4);
}

}  // namespace

bool HeadlessChromium::available() { return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty(); }

// A failure sets problem_ and returns without throwing, so callers check started() first.
HeadlessChromium::HeadlessChromium(std::function<void()> pump) : pump_(std::move(pump)) {
  const int port = freePort();
  QStringList args = {QStringLiteral("--headless"),
                      QStringLiteral("--disable-gpu"),
                      QStringLiteral("--disable-quic"),
                      QStringLiteral("--no-first-run"),
                      QStringLiteral("--disable-background-networking"),
                      QStringLiteral("--disable-component-update"),
                      QStringLiteral("--disable-sync"),
                      QStringLiteral("--user-data-dir=") + profile_.path(),
                      QStringLiteral("--remote-debugging-address=127.0.0.1"),
                      QStringLiteral("--remote-debugging-port=") + QString::number(port),
                      // The test's DevTools client says where it comes from.
                      QStringLiteral("--remote-allow-origins=http://127.0.0.1"),
                      QStringLiteral("--window-size=412,915"),
                      QStringLiteral("about:blank")};
  if (geteuid() == 0) args.prepend(QStringLiteral("--no-sandbox"));
  process_.setStandardOutputFile(profile_.filePath(QStringLiteral("chromium.log")));
  // Append, because both streams share one file and opening it afresh would truncate it.
  process_.setStandardErrorFile(profile_.filePath(QStringLiteral("chromium.log")), QIODevice::Append);
  process_.start(QStandardPaths::findExecutable(QStringLiteral("chromium")), args);
  if (!process_.waitForStarted(10000)) {
    problem_ = "chromium did not start";
    return;
  }
  QString page;
  QElapsedTimer t;
  t.start();
  while (page.isEmpty() && t.elapsed() < 20000) {
    // Until Chromium listens, httpGet() returns nothing, which parses to an empty array, and the
    // loop tries again.
    const QJsonArray targets = QJsonDocument::fromJson(httpGet(port, "/json/list", pump_)).array();
    for (const auto& target : targets) {
      if (target.toObject().value("type").toString() == "page") {
        page = target.toObject().value("webSocketDebuggerUrl").toString();
      }
    }
    if (page.isEmpty()) pump_();
  }
  if (page.isEmpty()) {
    problem_ = "no page target from chromium's DevTools";
    return;
  }
  socket_ = std::make_unique<QWebSocket>(QStringLiteral("http://127.0.0.1"));
  QObject::connect(socket_.get(), &QWebSocket::textMessageReceived, [this](const QString& text) {
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    // DevTools events carry no id and are dropped here.
    if (message.contains("id")) answers_[message.value("id").toInt()] = message;
  });
  // The timer runs on from the page search: a page found after 3 s leaves 22 s for the socket.
  socket_->open(QUrl(page));
  while (socket_->state() != QAbstractSocket::ConnectedState && t.elapsed() < 25000) pump_();
  if (!started()) problem_ = "the DevTools socket did not open: " + socket_->errorString().toStdString();
}

// The process has to be gone before the members are destroyed, since profile_ then deletes the
// folder Chromium writes to.
HeadlessChromium::~HeadlessChromium() {
  if (socket_) socket_->close();
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
}

QJsonObject HeadlessChromium::call(const QString& method, const QJsonObject& params, int waitMs) {
  if (!started()) return QJsonObject{{"error", "not started"}};
  const int id = nextId_++;
  const QJsonObject message{{"id", id}, {"method", method}, {"params", params}};
  socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
  QElapsedTimer t;
  t.start();
  while (answers_.count(id) == 0 && t.elapsed() < waitMs) pump_();
  // An answer that comes after this stays in answers_, but ids are not reused, so no later call
  // takes it for its own.
  if (answers_.count(id) == 0) return QJsonObject{{"error", "no answer to " + method}};
  QJsonObject answer = answers_[id];
  answers_.erase(id);
  return answer.contains("error") ? answer : answer.value("result").toObject();
}

QJsonValue HeadlessChromium::evaluate(const QString& expression) {
  // The value sits one level down: {"result":{"type":"string","value":"63.5 °C"}} yields "63.5
  // °C". After an error or a timeout the result is an undefined QJsonValue, which equals neither
  // false nor an empty string.
  const QJsonObject r = call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true},
                                                  {"awaitPromise", true}});
  return r.value("result").toObject().value("value");
}

bool HeadlessChromium::waitFor(const QString& expression, const QJsonValue& expected, int waitMs) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < waitMs) {
    if (evaluate(expression) == expected) return true;
    for (int i = 0; i < 10; ++i) pump_();
  }
  // One last look after the deadline, so even a waitMs of 0 evaluates once.
  return evaluate(expression) == expected;
}

// Does not wait for the page's script to fill in its values; callers follow up with waitFor().
void HeadlessChromium::navigate(const QString& url) { call("Page.navigate", {{"url", url}}); }

}  // namespace treberon::testing
