/*
 * Serves HTTP or HTTPS to a bounded number of clients from one event loop. apply() tears down what
 * runs and opens a Listener; its sockets go through accept() into connections_, and readFrom()
 * passes their bytes through the request reader and the WebApi to answer(). A connection that
 * asked for the event stream stays open and is fed by broadcast() and by the heartbeats of
 * sweep(). Entries are reached by id and looked up anew after a call that may have run other code,
 * since the entry can be erased meanwhile.
 */
#include "platform/QtWebServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>

namespace treberon::platform {

struct QtWebServer::Connection {
  // Turns null by itself when the socket is deleted elsewhere, for instance along with the server
  // that is its parent.
  QPointer<QTcpSocket> socket;
  remote::HttpRequestReader reader;
  qint64 lastRequestMs = 0;  // when it connected or its last request was answered
  qint64 lastSentMs = 0;
  bool stream = false;
  bool closing = false;
  bool busy = false;  // its request is being answered
};

// Hands out TLS sockets when a certificate is set.
class QtWebServer::Listener : public QTcpServer {
 public:
  explicit Listener(QtWebServer& owner) : owner_(owner) {}

 protected:
  // Without a certificate Qt's own handling makes a plain socket. With one, the socket is queued
  // while its handshake is still running, so accept() counts it as a client from the start.
  void incomingConnection(qintptr descriptor) override {
    if (!owner_.certificate_) {
      QTcpServer::incomingConnection(descriptor);
      return;
    }
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
      delete socket;
      return;
    }
    socket->setLocalCertificate(*owner_.certificate_);
    socket->setPrivateKey(*owner_.key_);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    // The handshake runs on the event loop; the idle limit covers a stall.
    socket->startServerEncryption();
    addPendingConnection(socket);
  }

 private:
  QtWebServer& owner_;
};

QtWebServer::QtWebServer(remote::WebApi& api, remote::BrewStatusSource& status, remote::RemoteCommands& commands,
                         WebServerLimits limits, QObject* parent)
    : QObject(parent), api_(api), status_(status), commands_(commands), limits_(limits) {
  clock_.start();
  // Limits are checked once a second, so they take effect up to about a second late: an idle limit
  // of 10000 ms closes a connection after 10 to 11 s.
  sweep_.setInterval(1000);
  connect(&sweep_, &QTimer::timeout, this, [this] { sweep(); });
}

QtWebServer::~QtWebServer() { stop(); }

bool QtWebServer::listening() const { return server_ && server_->isListening(); }
quint16 QtWebServer::port() const { return listening() ? server_->serverPort() : 0; }

int QtWebServer::streams() const {
  int n = 0;
  for (const auto& [id, c] : connections_) n += c.stream ? 1 : 0;
  return n;
}

// Sockets are disconnected from this object before abort(), which would otherwise emit
// disconnected and queue a drop(). The status listener is updated last, when no stream is left to
// count, so it is removed here.
void QtWebServer::stop() {
  for (auto& [id, c] : connections_) {
    if (c.socket) {
      c.socket->disconnect(this);
      c.socket->abort();
      c.socket->deleteLater();
    }
  }
  connections_.clear();
  // Later: a socket of it may be the one whose signal runs now.
  if (server_) {
    server_->close();
    server_.release()->deleteLater();
  }
  sweep_.stop();
  updateStatusListener();
}

std::string QtWebServer::apply(const remote::WebSettings& settings) {
  if (applyDone_ && settings == applied_) return {};
  applied_ = settings;
  applyDone_ = true;
  stop();
  certificate_.reset();
  key_.reset();
  if (!settings.active) return {};
  // Naming either file asks for HTTPS, and then both must be readable: a certificate without its
  // key ends in the message below, never in a plain HTTP page.
  if (!settings.certificateFile.empty() || !settings.keyFile.empty()) {
    if (!QSslSocket::supportsSsl()) return "HTTPS ist auf diesem Rechner nicht verfügbar; die Seite wird nicht angeboten.";
    const auto certificates = QSslCertificate::fromPath(QString::fromStdString(settings.certificateFile));
    QFile keyFile(QString::fromStdString(settings.keyFile));
    QSslKey key;
    if (keyFile.open(QIODevice::ReadOnly)) {
      const QByteArray pem = keyFile.readAll();
      // QSslKey stays null when the data does not fit the algorithm, so RSA is tried first and
      // then EC.
      for (const auto algorithm : {QSsl::Rsa, QSsl::Ec}) {
        key = QSslKey(pem, algorithm);
        if (!key.isNull()) break;
      }
    }
    if (certificates.isEmpty() || key.isNull()) {
      return "Zertifikat oder Schlüssel für HTTPS kann nicht gelesen werden (" + settings.certificateFile + ", " +
             settings.keyFile + "); die Seite wird nicht angeboten.";
    }
    certificate_ = certificates.first();
    key_ = key;
  }
  QHostAddress address;
  // setAddress parses literal IP addresses and resolves no names, hence the separate case for
  // localhost, which becomes 127.0.0.1.
  if (!address.setAddress(QString::fromStdString(settings.address))) {
    if (settings.address == "localhost") {
      address = QHostAddress::LocalHost;
    } else {
      return "Die Adresse " + settings.address + " ist keine IP-Adresse dieses Rechners; die Seite wird nicht angeboten.";
    }
  }
  server_ = std::make_unique<Listener>(*this);
  server_->setMaxPendingConnections(limits_.maxClients);
  connect(server_.get(), &QTcpServer::newConnection, this, [this] { accept(); });
  if (!server_->listen(address, static_cast<quint16>(settings.port))) {
    const std::string why = server_->errorString().toStdString();
    server_.reset();
    return "Die Seite kann nicht unter " + settings.address + ":" + std::to_string(settings.port) +
           " angeboten werden: " + why;
  }
  return {};
}

void QtWebServer::accept() {
  // One newConnection signal may stand for several waiting sockets, so the queue is emptied here.
  while (server_ && server_->hasPendingConnections()) {
    QTcpSocket* socket = server_->nextPendingConnection();
    if (socket == nullptr) break;
    if (static_cast<int>(connections_.size()) >= limits_.maxClients) {
      // Told and closed at once: the clients that are in stay served.
      socket->write(remote::WebApi::responseBytes(remote::WebApi::refusal(503), false, false).c_str());
      socket->disconnectFromHost();
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      // The socket is the timer's context: if it is deleted before the second is over, the timer
      // does nothing.
      QTimer::singleShot(1000, socket, [socket] { socket->abort(); socket->deleteLater(); });
      continue;
    }
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, limits_.socketSendBuffer);
    // Ids are not reused, not even after stop(), so a queued drop() or readFrom() of an old
    // connection cannot hit a new one.
    const quint64 id = nextId_++;
    Connection& c = connections_[id];
    c.socket = socket;
    c.reader = remote::HttpRequestReader(limits_.request);
    c.lastRequestMs = clock_.elapsed();
    connect(socket, &QTcpSocket::readyRead, this, [this, id] { readFrom(id); });
    // Queued: a socket may close while its request is being answered.
    connect(socket, &QTcpSocket::disconnected, this, [this, id] { drop(id); }, Qt::QueuedConnection);
    connect(socket, &QTcpSocket::errorOccurred, this, [this, id](QAbstractSocket::SocketError) { drop(id); },
            Qt::QueuedConnection);
    if (!sweep_.isActive()) sweep_.start();
  }
}

void QtWebServer::readFrom(quint64 id) {
  Connection* c = find(id);
  if (c == nullptr || c->closing || !c->socket || c->busy) return;
  // A stream's client has nothing more to say.
  if (c->stream) {
    c->socket->readAll();
    return;
  }
  const QByteArray bytes = c->socket->readAll();
  auto state = c->reader.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  // A single feed may hold more than one request; next() moves on to the following one without new
  // bytes, until the reader needs more.
  while (!c->closing) {
    if (state == remote::HttpRequestReader::State::NeedMore) break;
    if (state == remote::HttpRequestReader::State::Refused) {
      answer(*c, remote::WebApi::refusal(c->reader.refusal()), false, false);
      return;
    }
    const remote::HttpRequest request = c->reader.request();
    // Reading a password from the desktop's store may run a nested event
    // loop: this connection waits meanwhile, and may even be gone after.
    c->busy = true;
    const remote::HttpResponse response = api_.handle(request, secure());
    c = find(id);
    if (c == nullptr) return;
    c->busy = false;
    // An event stream has no end but the closing of the connection, so it is not kept alive for
    // further requests. A HEAD for it gets the headers only and is then closed by answer().
    const bool keepAlive = request.keepAlive() && !response.eventStream;
    answer(*c, response, request.method == "HEAD", keepAlive);
    if (response.then) {
      const remote::RemoteCommand command = *response.then;
      // Run on a later turn of the loop, after the response has been written to the socket and
      // this function has left its connection, which a command might close.
      QTimer::singleShot(0, this, [this, command] { commands_.run(command); });
    }
    if (c->closing || c->stream) return;
    // The idle time counts from the answer, so a slow handle() does not use up the client's time
    // for its next request.
    c->lastRequestMs = clock_.elapsed();
    state = c->reader.next();
  }
  // Bytes that came while the connection waited.
  if (c->socket && c->socket->bytesAvailable() > 0) QTimer::singleShot(0, this, [this, id] { readFrom(id); });
}

QtWebServer::Connection* QtWebServer::find(quint64 id) {
  const auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : &it->second;
}

// Leaves the connection in one of three states: a stream fed from now on by broadcast(), closing,
// or open for the next request. disconnectFromHost() lets the bytes just written go out before it
// closes, and the closing flag keeps readFrom() from taking more.
void QtWebServer::answer(Connection& c, const remote::HttpResponse& response, bool head, bool keepAlive) {
  const std::string bytes = remote::WebApi::responseBytes(response, head, keepAlive);
  c.socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
  c.lastSentMs = clock_.elapsed();
  if (response.eventStream && !head) {
    c.stream = true;
    updateStatusListener();
    return;
  }
  if (!keepAlive) {
    c.closing = true;
    c.socket->disconnectFromHost();
  }
}

// May be called more than once for an id, as an error and the disconnect that follows each queue a
// call; the later one finds no entry and returns.
void QtWebServer::drop(quint64 id) {
  const auto it = connections_.find(id);
  if (it == connections_.end() || it->second.busy) return;
  if (QTcpSocket* socket = it->second.socket) {
    socket->disconnect(this);
    // A closing socket still sends what it was given, then goes.
    if (it->second.closing && socket->state() == QAbstractSocket::ClosingState) {
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QTimer::singleShot(2000, socket, [socket] { socket->abort(); socket->deleteLater(); });
    } else {
      socket->abort();
      socket->deleteLater();
    }
  }
  connections_.erase(it);
  if (connections_.empty()) sweep_.stop();
  updateStatusListener();
}

void QtWebServer::sweep() {
  const qint64 now = clock_.elapsed();
  // Collected first and dropped after the loop, because drop() erases from the map being walked.
  std::vector<quint64> late;
  for (auto& [id, c] : connections_) {
    if (c.busy) continue;
    if (!c.socket) {
      late.push_back(id);
    } else if (c.stream) {
      if (c.socket->bytesToWrite() > limits_.maxUnsentBytes) {
        late.push_back(id);
      } else if (now - c.lastSentMs >= limits_.heartbeatMs) {
        const std::string beat = remote::WebApi::heartbeat();
        c.socket->write(beat.data(), static_cast<qint64>(beat.size()));
        c.lastSentMs = now;
      }
    } else if (now - c.lastRequestMs >= limits_.idleMs) {
      late.push_back(id);
    }
  }
  for (const quint64 id : late) drop(id);
}

void QtWebServer::broadcast(const remote::BrewStatus& status) {
  const std::string event = remote::WebApi::event(status);
  const qint64 now = clock_.elapsed();
  std::vector<quint64> stalled;
  for (auto& [id, c] : connections_) {
    if (!c.stream || !c.socket) continue;
    // Checked before writing: at the default limit a client with exactly 262144 unsent bytes still
    // gets this event, one with more is dropped.
    if (c.socket->bytesToWrite() > limits_.maxUnsentBytes) {
      stalled.push_back(id);
      continue;
    }
    c.socket->write(event.data(), static_cast<qint64>(event.size()));
    c.lastSentMs = now;
  }
  for (const quint64 id : stalled) drop(id);
}

// Keeps one listener at the status source while at least one stream is open; 0 means none is
// registered. Call it after each change to the streams. Dropping the last stalled stream in
// broadcast() removes the listener from within its own call.
void QtWebServer::updateStatusListener() {
  const bool wanted = streams() > 0;
  if (wanted && statusListener_ == 0) {
    statusListener_ = status_.addListener([this](const remote::BrewStatus& s) { broadcast(s); });
  } else if (!wanted && statusListener_ != 0) {
    status_.removeListener(statusListener_);
    statusListener_ = 0;
  }
}

}  // namespace treberon::platform
