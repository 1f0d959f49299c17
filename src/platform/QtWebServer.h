#pragma once
// The LAN page's server on the UI thread's event loop: sockets are read
// and written only when Qt says they are ready, so nothing waits on a
// client. Limits: request line and headers, their number, the body, the
// number of clients; a connection that sends no complete request in time
// is closed, and one that does not read its event stream is dropped.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "remote/BrewStatusSource.h"
#include "remote/HttpRequest.h"
#include "remote/RemoteCommand.h"
#include "remote/RemoteSettings.h"
#include "remote/WebApi.h"

class QTcpSocket;

namespace treberon::platform {

struct WebServerLimits {
  remote::HttpLimits request;
  int maxClients = 64;
  // A connection without a complete request for this long is closed.
  int idleMs = 10'000;
  // The event stream speaks at least this often.
  int heartbeatMs = 5'000;
  // A client that leaves this much of its stream unread is dropped.
  qint64 maxUnsentBytes = 256 * 1024;
  // What the system buffers for one client: enough for the page, and a
  // client that stops reading is noticed soon.
  int socketSendBuffer = 64 * 1024;
};

class QtWebServer : public QObject {
 public:
  QtWebServer(remote::WebApi& api, remote::BrewStatusSource& status, remote::RemoteCommands& commands,
              WebServerLimits limits = {}, QObject* parent = nullptr);
  ~QtWebServer() override;

  // Listens as the settings say, or stops. Returns the brewer's message
  // when the page cannot be offered (address, port, certificate), else "".
  std::string apply(const remote::WebSettings& settings);
  bool listening() const;
  quint16 port() const;
  bool secure() const { return certificate_.has_value(); }
  int clients() const { return static_cast<int>(connections_.size()); }
  int streams() const;

 private:
  struct Connection;
  class Listener;
  void accept();
  void readFrom(quint64 id);
  Connection* find(quint64 id);
  void answer(Connection& c, const remote::HttpResponse& response, bool head, bool keepAlive);
  void drop(quint64 id);
  void sweep();
  void broadcast(const remote::BrewStatus& status);
  void updateStatusListener();
  void stop();

  remote::WebApi& api_;
  remote::BrewStatusSource& status_;
  remote::RemoteCommands& commands_;
  WebServerLimits limits_;
  std::unique_ptr<QTcpServer> server_;
  // Only a page offered over HTTPS has them: a null certificate would
  // load the TLS backends (OpenSSL) at start for nothing.
  std::optional<QSslCertificate> certificate_;
  std::optional<QSslKey> key_;
  std::map<quint64, Connection> connections_;
  quint64 nextId_ = 1;
  QTimer sweep_;
  QElapsedTimer clock_;
  int statusListener_ = 0;
  remote::WebSettings applied_;
  bool applyDone_ = false;
};

}  // namespace treberon::platform
