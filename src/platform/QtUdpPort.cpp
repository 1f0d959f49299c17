/*
 * Sends datagrams from one socket and passes those arriving on a second, replaceable socket to a
 * callback. listen binds the second socket and connects its readyRead signal to readPending, which
 * hands the payloads on in bounded batches.
 */
#include "platform/QtUdpPort.h"

#include <QHostAddress>
#include <QNetworkDatagram>

namespace treberon::platform {
namespace {

// Datagrams read in one go; the rest waits for the next turn of the event
// loop, so a flood cannot hold it.
constexpr int kDatagramsPerTurn = 64;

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
  // The old listener goes before the port is checked, so after a failed call nothing is listening.
  stopListening();
  if (port < 1 || port > 65535) return false;
  auto socket = std::make_unique<QUdpSocket>();
  if (!socket->bind(QHostAddress::AnyIPv4, static_cast<quint16>(port),
                    QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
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

void QtUdpPort::readPending() {
  // The receiver runs between two datagrams and may have stopped listening, so listener_ is tested
  // on each round.
  for (int i = 0; i < kDatagramsPerTurn && listener_ && listener_->hasPendingDatagrams(); ++i) {
    const QNetworkDatagram datagram = listener_->receiveDatagram();
    const QByteArray data = datagram.data();
    if (receiver_) receiver_(std::string(data.constData(), static_cast<std::size_t>(data.size())));
  }
  // What is left is read on a later turn.
  if (listener_ && listener_->hasPendingDatagrams()) {
    // readyRead does not come again for datagrams left unread, so the method queues itself: 150
    // waiting ones go in turns of 64, 64 and 22.
    QMetaObject::invokeMethod(this, &QtUdpPort::readPending, Qt::QueuedConnection);
  }
}

}  // namespace treberon::platform
