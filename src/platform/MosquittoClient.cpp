/*
 * Runs each MQTT connection on a worker thread of its own and reports its events on the client's
 * thread. publish() and subscribe() put work in the session's queue and wake the worker, which
 * drives libmosquitto's socket in a poll loop and connects again after growing pauses. Events
 * travel back as queued Qt calls, and deliver() drops those of a session that is no longer
 * current. Client and worker share the session by shared_ptr, so either may let go first; its
 * mutex guards what both touch, while the connection's state belongs to the worker alone.
 */
#include "platform/MosquittoClient.h"

#include "platform/MosquittoLibrary.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QMetaObject>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace treberon::platform {

using remote::MqttClientListener;
using remote::MqttConnectOptions;

namespace {

using Clock = std::chrono::steady_clock;

// The library, once an attempt has found it there.
const MosquittoApi& lib() { return *mosquittoLibrary().get(); }

// Loads and initialises libmosquitto at the first attempt; false without it.
bool libraryReady() {
  const MosquittoApi* api = mosquittoLibrary().get();
  if (api == nullptr) return false;
  static std::once_flag once;
  std::call_once(once, [api] { api->mosquitto_lib_init(); });
  return true;
}

// Gives 0 once the deadline has passed, and also for less than a millisecond left, since the cast
// cuts off the fraction.
int msUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<std::int64_t>(0, left));
}

// The broker's answer to CONNECT (MQTT 3.1.1), in German for the trace.
std::string refusalText(int code) {
  switch (code) {
    case 1: return "Der Broker kennt diese MQTT-Version nicht";
    case 2: return "Der Broker lehnt die Client-Kennung ab";
    case 3: return "Der Broker ist nicht bereit";
    case 4: return "Benutzer oder Passwort falsch";
    case 5: return "Keine Berechtigung für den Broker";
    default: return "Der Broker lehnt die Verbindung ab (Code " + std::to_string(code) + ")";
  }
}

// What went wrong, in German where the brewer is likely to meet it.
std::string errorText(int rc) {
  if (rc == MOSQ_ERR_ERRNO) {
    // Copied before another call can overwrite errno.
    const int e = errno;
    switch (e) {
      case ECONNREFUSED: return "Verbindung abgelehnt";
      case ECONNRESET: return "Verbindung vom Broker getrennt";
      case ETIMEDOUT: return "Zeitüberschreitung";
      case EHOSTUNREACH: return "Rechner nicht erreichbar";
      case ENETUNREACH: return "Netz nicht erreichbar";
      default: return std::strerror(e);
    }
  }
  switch (rc) {
    case MOSQ_ERR_CONN_LOST: return "Verbindung verloren";
    case MOSQ_ERR_TLS: return "TLS-Fehler (Zertifikat des Brokers nicht bestätigt?)";
    case MOSQ_ERR_PROTOCOL: return "Protokollfehler";
    case MOSQ_ERR_NOMEM: return "kein Speicher";
    default: return lib().mosquitto_strerror(rc);
  }
}

// Holds its own copies of the strings, because the worker sends them after publish() or
// subscribe() has returned.
struct Op {
  enum class Kind { Publish, Subscribe };
  Kind kind;
  std::string topic;
  std::string payload;
  bool retain = false;
};

}  // namespace

struct MosquittoClient::Session {
  Session(MosquittoClient* owner, std::uint64_t sessionId, MqttConnectOptions connectOptions, Timing sessionTiming,
          std::shared_ptr<std::atomic<int>> attemptCount)
      : client(owner),
        id(sessionId),
        options(std::move(connectOptions)),
        timing(sessionTiming),
        attempts(std::move(attemptCount)),
        wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
  ~Session() {
    if (wakeFd >= 0) ::close(wakeFd);
  }

  // The eventfd keeps its count until it is read, so a wake that comes before the worker polls is
  // not lost. Several wakes may merge into one, which is enough because sendOps() takes the whole
  // queue.
  void wake() {
    const std::uint64_t one = 1;
    if (wakeFd >= 0) [[maybe_unused]] auto written = ::write(wakeFd, &one, sizeof one);
  }
  // One read sets the count back to 0, after one wake or three. Without it the descriptor would
  // stay readable and each poll would return at once.
  void drainWake() {
    std::uint64_t count = 0;
    if (wakeFd >= 0) [[maybe_unused]] auto got = ::read(wakeFd, &count, sizeof count);
  }
  bool isClosing() {
    std::lock_guard lock(mutex);
    return closing;
  }
  // Hands `call` to the client's thread, unless the client has let go.
  void post(std::function<void(MqttClientListener&)> call) {
    // Held until the call is queued: close() needs the same mutex to clear `client`, so the client
    // cannot be destroyed between the check and invokeMethod().
    std::lock_guard lock(mutex);
    if (!client) return;
    MosquittoClient* target = client;
    const std::uint64_t sessionId = id;
    QMetaObject::invokeMethod(
        target, [target, sessionId, call = std::move(call)] { target->deliver(sessionId, call); },
        Qt::QueuedConnection);
  }

  std::mutex mutex;
  MosquittoClient* client;  // guarded by mutex; null once closed
  const std::uint64_t id;
  const MqttConnectOptions options;
  const Timing timing;
  const std::shared_ptr<std::atomic<int>> attempts;
  const int wakeFd;
  std::deque<Op> ops;  // guarded by mutex
  std::shared_ptr<Session> previous;  // the worker's; until it has ended
  // Guarded by mutex like `done`; once set, neither is cleared.
  bool closing = false;
  bool done = false;
  std::condition_variable doneChanged;

  // The worker's own.
  bool connected = false;
  // -1 while the broker has refused nothing, else its answer code.
  int refusal = -1;
  int unacknowledged = 0;  // retained messages sent and not yet acknowledged
};

// One connection attempt after another until the session is closed.
struct SessionWorker {
  using Session = MosquittoClient::Session;

  static void run(const std::shared_ptr<Session>& s) {
    // The connection before says goodbye first: with the same client id the
    // broker would otherwise take its session over and send its last will
    // ("offline") after this one's "online".
    if (s->previous) {
      std::unique_lock lock(s->previous->mutex);
      // Waits for the whole goodbye plus 200 ms; a worker stuck for longer does not hold up the
      // new connection.
      s->previous->doneChanged.wait_for(lock, std::chrono::milliseconds(s->timing.goodbyeMs + 200),
                                        [&] { return s->previous->done; });
    }
    // Otherwise every session would keep the one before it alive for as long as it runs itself.
    s->previous.reset();
    int retryMs = s->timing.firstRetryMs;
    while (!s->isClosing()) {
      Outcome outcome = attempt(*s);
      if (s->isClosing()) break;
      if (outcome.accepted) retryMs = s->timing.firstRetryMs;
      s->post([why = std::move(outcome.why), retryMs](MqttClientListener& l) { l.mqttDisconnected(why, retryMs); });
      pause(*s, retryMs);
      // With a first pause of 1000 and a longest of 5000 ms, failed attempts are followed by 1000,
      // 2000, 4000, 5000 and again 5000 ms. A connection that was accepted starts the row anew.
      retryMs = std::min(retryMs * 2, s->timing.maxRetryMs);
    }
    // Two may be waiting for this: the worker of the next session and the client's destructor.
    std::lock_guard lock(s->mutex);
    s->done = true;
    s->doneChanged.notify_all();
  }

  struct Outcome {
    bool accepted = false;  // the broker took the connection
    std::string why;        // how it ended
  };

  // close() ends the pause at once through wakeFd. After any other wake, such as a publish(), the
  // loop goes on with the time still left.
  static void pause(Session& s, int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (!s.isClosing()) {
      const int left = msUntil(until);
      if (left == 0) return;
      pollfd wake{s.wakeFd, POLLIN, 0};
      if (::poll(&wake, 1, left) > 0) s.drainWake();
    }
  }

  // libmosquitto runs the callbacks inside the calls the worker makes, so they use the worker's
  // fields without a lock; `self` is the session given to mosquitto_new().
  static void onConnect(mosquitto*, void* self, int rc) {
    auto& s = *static_cast<Session*>(self);
    if (rc == 0) {
      s.connected = true;
      s.post([](MqttClientListener& l) { l.mqttConnected(); });
    } else {
      s.refusal = rc;
    }
  }
  static void onDisconnect(mosquitto*, void* self, int) { static_cast<Session*>(self)->connected = false; }
  static void onPublish(mosquitto*, void* self, int) {
    auto& s = *static_cast<Session*>(self);
    if (s.unacknowledged > 0) --s.unacknowledged;
  }
  static void onMessage(mosquitto*, void* self, const mosquitto_message* m) {
    auto& s = *static_cast<Session*>(self);
    // The message belongs to the library and is gone after the callback, so topic and payload are
    // copied for the client's thread. The explicit length keeps zero bytes in the payload.
    std::string topic = m->topic ? m->topic : "";
    std::string payload(static_cast<const char*>(m->payload), static_cast<std::size_t>(std::max(0, m->payloadlen)));
    s.post([topic = std::move(topic), payload = std::move(payload), retained = m->retain](MqttClientListener& l) {
      l.mqttMessage(topic, payload, retained);
    });
  }

  // What was handed over meanwhile; sent only on an accepted connection.
  static bool sendOps(Session& s, mosquitto* mosq) {
    std::deque<Op> ops;
    {
      std::lock_guard lock(s.mutex);
      // Empties the queue under the lock and sends without it, so publish() never waits for the
      // library.
      ops.swap(s.ops);
    }
    // What was taken from the queue is dropped here, not kept for later. A subscription therefore
    // has to be made after mqttConnected(), and again after each new connection, as the sessions
    // are clean ones.
    if (!s.connected) return true;
    for (const Op& op : ops) {
      int rc = MOSQ_ERR_SUCCESS;
      switch (op.kind) {
        case Op::Kind::Publish:
          // Retained messages go out with QoS 1, because goodbye() waits for the broker's
          // acknowledgement of them; the others use QoS 0.
          rc = lib().mosquitto_publish(mosq, nullptr, op.topic.c_str(), static_cast<int>(op.payload.size()),
                                 op.payload.data(), op.retain ? 1 : 0, op.retain);
          if (rc == MOSQ_ERR_SUCCESS && op.retain) ++s.unacknowledged;
          break;
        case Op::Kind::Subscribe:
          rc = lib().mosquitto_subscribe(mosq, nullptr, op.topic.c_str(), 1);
          break;
      }
      // Only a lost connection ends the attempt. Any other error costs just that one message, and
      // the loop goes on with the next.
      if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_CONN_LOST) return false;
    }
    return true;
  }

  // Runs one connection, until it fails, ends or the session closes.
  static Outcome attempt(Session& s) {
    s.attempts->fetch_add(1);
    if (!libraryReady()) return {false, mosquittoLibrary().error()};
    // Clears what the attempt before has left, since the session outlives each connection.
    s.connected = false;
    s.refusal = -1;
    s.unacknowledged = 0;
    std::string why;
    const std::string where = s.options.host + ":" + std::to_string(s.options.port);
    // Without a client id the library makes one up, which it allows only together with the clean
    // session asked for here.
    mosquitto* mosq = lib().mosquitto_new(s.options.clientId.empty() ? nullptr : s.options.clientId.c_str(), true, &s);
    if (!mosq) {
      return {false, "MQTT-Client kann nicht angelegt werden"};
    }
    // refusalText() reads the answer codes of this protocol version.
    lib().mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    lib().mosquitto_connect_callback_set(mosq, &onConnect);
    lib().mosquitto_disconnect_callback_set(mosq, &onDisconnect);
    lib().mosquitto_message_callback_set(mosq, &onMessage);
    lib().mosquitto_publish_callback_set(mosq, &onPublish);
    if (!s.options.user.empty()) {
      lib().mosquitto_username_pw_set(mosq, s.options.user.c_str(),
                                s.options.password.empty() ? nullptr : s.options.password.c_str());
    }
    // The will is part of the CONNECT packet, so it has to be set before connecting.
    if (!s.options.willTopic.empty()) {
      lib().mosquitto_will_set(mosq, s.options.willTopic.c_str(), static_cast<int>(s.options.willPayload.size()),
                         s.options.willPayload.data(), 1, true);
    }
    if (!s.options.caFile.empty()) {
      const int rc = lib().mosquitto_tls_set(mosq, s.options.caFile.c_str(), nullptr, nullptr, nullptr, nullptr);
      if (rc != MOSQ_ERR_SUCCESS) {
        lib().mosquitto_destroy(mosq);
        return {false, "CA-Datei " + s.options.caFile + " ist nicht lesbar: " + errorText(rc)};
      }
    }

    // Taken before the name lookup, which therefore uses up part of the time: with 5000 ms allowed
    // and 2000 ms spent on the lookup, the broker has 3000 ms left to answer.
    const auto answerBy = Clock::now() + std::chrono::milliseconds(s.timing.connectTimeoutMs);
    // The name lookup happens here, on this thread.
    int rc = lib().mosquitto_connect_async(mosq, s.options.host.c_str(), s.options.port, s.options.keepAliveS);
    bool accepted = false;
    if (rc != MOSQ_ERR_SUCCESS) {
      why = (rc == MOSQ_ERR_EAI ? "Servername " + s.options.host + " nicht gefunden"
                                : "Keine Verbindung zu " + where + ": " + errorText(rc));
    } else {
      // Stands for every way out of the loop below that sets no reason of its own.
      why = "Verbindung zu " + where + " verloren";
      while (true) {
        const bool closing = s.isClosing();
        if (closing) break;
        if (!sendOps(s, mosq)) break;
        if (!s.connected && s.refusal >= 0) {
          why = refusalText(s.refusal);
          break;
        }
        if (!s.connected && !accepted && msUntil(answerBy) == 0) {
          why = "Keine Antwort von " + where;
          break;
        }
        const int sock = lib().mosquitto_socket(mosq);
        if (sock < 0) break;
        // POLLOUT is asked for only while the library has something to send; an idle socket is
        // nearly always writable and would make the loop spin.
        pollfd fds[2] = {{sock, static_cast<short>(POLLIN | (lib().mosquitto_want_write(mosq) ? POLLOUT : 0)), 0},
                         {s.wakeFd, POLLIN, 0}};
        // Wakes at least once a second, so that mosquitto_loop_misc() gets its turn for the
        // keep-alive. Before the broker has answered, the wait is cut to the deadline: 300 ms left
        // gives 300, and 0 left gives 1.
        const int waitMs = accepted ? 1000 : std::min(1000, std::max(1, msUntil(answerBy)));
        if (::poll(fds, 2, waitMs) < 0 && errno != EINTR) break;
        if (fds[1].revents & POLLIN) s.drainWake();
        // Errors and hang-ups go through the read as well, so that the library meets them and
        // returns the code for the message.
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
          rc = lib().mosquitto_loop_read(mosq, 1);
          if (rc != MOSQ_ERR_SUCCESS) {
            if (s.refusal >= 0 && !s.connected) why = refusalText(s.refusal);
            else if (!accepted) why = "Keine Verbindung zu " + where + ": " + errorText(rc);
            break;
          }
        }
        // Stays true when `connected` falls back to false later: run() needs to know that the
        // broker once took this connection.
        if (s.connected) accepted = true;
        // The read may have closed the socket, so it is asked for again.
        if ((fds[0].revents & POLLOUT) && lib().mosquitto_socket(mosq) >= 0) {
          rc = lib().mosquitto_loop_write(mosq, 1);
          if (rc != MOSQ_ERR_SUCCESS) {
            if (!accepted) why = "Keine Verbindung zu " + where + ": " + errorText(rc);
            break;
          }
        }
        if (lib().mosquitto_loop_misc(mosq) != MOSQ_ERR_SUCCESS) break;
      }
      // Only a wanted close says goodbye. After a failure no DISCONNECT is sent, and the broker
      // publishes the last will.
      if (s.isClosing() && s.connected) goodbye(s, mosq);
    }
    lib().mosquitto_destroy(mosq);
    return {accepted, why};
  }

  // The messages handed over last (the "offline"), until the broker has
  // acknowledged them (the library holds back what exceeds its window of
  // unacknowledged messages, and DISCONNECT would overtake those), then
  // DISCONNECT, so the broker drops the last will; at most `goodbyeMs`.
  static void goodbye(Session& s, mosquitto* mosq) {
    const auto until = Clock::now() + std::chrono::milliseconds(s.timing.goodbyeMs);
    sendOps(s, mosq);
    // One wait for the socket and the reading or writing it allows; false, when the socket is
    // gone, the time is up or a call fails, ends the goodbye.
    const auto turn = [&](short events) {
      const int sock = lib().mosquitto_socket(mosq);
      if (sock < 0) return false;
      pollfd fd{sock, events, 0};
      if (::poll(&fd, 1, std::max(1, msUntil(until))) <= 0) return false;
      if ((fd.revents & (POLLIN | POLLERR | POLLHUP)) && lib().mosquitto_loop_read(mosq, 1) != MOSQ_ERR_SUCCESS) return false;
      if ((fd.revents & POLLOUT) && lib().mosquitto_loop_write(mosq, 1) != MOSQ_ERR_SUCCESS) return false;
      return true;
    };
    while (s.connected && s.unacknowledged > 0 && msUntil(until) > 0) {
      if (!turn(static_cast<short>(POLLIN | (lib().mosquitto_want_write(mosq) ? POLLOUT : 0)))) return;
    }
    lib().mosquitto_disconnect(mosq);
    // DISCONNECT may still sit in the library's buffer; destroying the client now would lose it.
    while (lib().mosquitto_want_write(mosq) && msUntil(until) > 0) {
      if (!turn(POLLOUT)) return;
    }
  }
};

MosquittoClient::MosquittoClient(Timing timing, QObject* parent)
    : QObject(parent), timing_(timing), attempts_(std::make_shared<std::atomic<int>>(0)) {}

MosquittoClient::~MosquittoClient() {
  // Kept because close() resets session_, and the wait below needs the session's mutex and `done`.
  const std::shared_ptr<Session> last = session_;
  close();
  if (!last) return;
  // The worker may sit in a name lookup; it is left to end by itself.
  std::unique_lock lock(last->mutex);
  last->doneChanged.wait_for(lock, std::chrono::milliseconds(timing_.goodbyeMs + 200), [&] { return last->done; });
}

void MosquittoClient::open(const MqttConnectOptions& options) {
  // Taken before close() lets go of it, and handed over before the thread starts, so `previous`
  // needs no lock. The raised sessionId_ makes calls still queued from the old session stale.
  std::shared_ptr<Session> previous = session_;
  close();
  session_ = std::make_shared<Session>(this, ++sessionId_, options, timing_, attempts_);
  session_->previous = std::move(previous);
  // Detached, since a name lookup cannot be interrupted; the captured pointer keeps the session
  // alive until run() returns.
  std::thread([session = session_] { SessionWorker::run(session); }).detach();
}

void MosquittoClient::publish(const std::string& topic, const std::string& payload, bool retain) {
  // Without an open session the message is dropped silently.
  if (!session_) return;
  {
    std::lock_guard lock(session_->mutex);
    session_->ops.push_back({Op::Kind::Publish, topic, payload, retain});
  }
  session_->wake();
}

void MosquittoClient::subscribe(const std::string& topic) {
  if (!session_) return;
  {
    std::lock_guard lock(session_->mutex);
    session_->ops.push_back({Op::Kind::Subscribe, topic, {}, false});
  }
  session_->wake();
}

// Once `client` is cleared under the lock, the worker can queue no further call. Work queued
// before this is still sent by goodbye() if the connection stands. A second close() does nothing.
void MosquittoClient::close() {
  if (!session_) return;
  {
    std::lock_guard lock(session_->mutex);
    session_->closing = true;
    session_->client = nullptr;
  }
  session_->wake();
  session_.reset();
}

int MosquittoClient::attempts() const { return attempts_->load(); }

void MosquittoClient::deliver(std::uint64_t session, std::function<void(MqttClientListener&)> call) {
  // A call queued by session 1 may arrive after open() has started session 2, or after close();
  // both are dropped here.
  if (session != sessionId_ || !session_ || !listener_) return;
  call(*listener_);
}

}  // namespace treberon::platform
