#include "platform/QtUdpPort.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>

namespace treberon::platform {
namespace {

// The sender as the engine compares it: dotted IPv4, also where the system
// hands over an IPv4 address mapped into IPv6.
std::string senderOf(const QHostAddress& address) {
  bool v4 = false;
  const quint32 ip = address.toIPv4Address(&v4);
  return (v4 ? QHostAddress(ip) : address).toString().toStdString();
}

}  // namespace

QtUdpPort::QtUdpPort(QObject* parent) : QObject(parent) {}

QtUdpPort::~QtUdpPort() { stopListening(); }

bool QtUdpPort::send(const std::string& host, int port, std::string_view bytes) {
  // Only numeric addresses work, since QHostAddress looks up no names: "arduino.local" gives a
  // null address and false.
  const QHostAddress address(QString::fromStdString(host).trimmed());
  if (address.isNull() || port < 1 || port > 65535) return false;
  const qint64 written = sender_.writeDatagram(bytes.data(), static_cast<qint64>(bytes.size()), address,
                                               static_cast<quint16>(port));
  // True means that the system took the whole datagram, not that it arrived.
  return written == static_cast<qint64>(bytes.size());
}

bool QtUdpPort::listen(int port) {
  stopListening();
  if (port < 1 || port > 65535) return false;
  auto socket = std::make_unique<QUdpSocket>();
  // The port is the Arduino's and ours alone: without SO_REUSEADDR on our
  // socket Linux refuses a second bind of the port, with SO_REUSEADDR or
  // without, so no other program can take the readings, and a port that
  // another program holds fails here rather than sharing it silently.
  if (!socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(port), QAbstractSocket::DontShareAddress)) {
    return false;
  }
  connect(socket.get(), &QUdpSocket::readyRead, this, &QtUdpPort::readPending);
  listener_ = std::move(socket);
  return true;
}

void QtUdpPort::stopListening() {
  if (!listener_) return;
  listener_->disconnect(this);
  listener_->close();
  listener_.reset();
}

// Runs in the socket's readyRead only. A queue read empty outside that
// signal (by the queued call that once read the rest) leaves Qt's read
// notifier off, and no datagram is reported again. Datagrams left in the
// queue keep the socket readable, and Qt emits readyRead anew on the next
// turn of the event loop: so a turn reads a bounded share, in count and in
// time, and leaves the rest for the next turns, between which the loop
// serves the window and the timers.
void QtUdpPort::readPending() {
  QElapsedTimer turn;
  turn.start();
  for (int i = 0; i < kDatagramsPerTurn && listener_ && listener_->hasPendingDatagrams(); ++i) {
    if (i > 0 && turn.elapsed() >= kTurnMs) break;
    const QNetworkDatagram datagram = listener_->receiveDatagram();
    const QByteArray data = datagram.data();
    if (receiver_) {
      receiver_(std::string(data.constData(), static_cast<std::size_t>(data.size())),
                senderOf(datagram.senderAddress()));
    }
  }
}

}  // namespace treberon::platform
