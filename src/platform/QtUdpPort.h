#pragma once
// The Arduino's LAN link over QUdpSocket on the Qt event loop: one socket
// sends the controller messages, another listens on Port-IN; every
// datagram received is handed to the receiver from the event loop, on the
// thread that runs the engine.
#include <QObject>
#include <QUdpSocket>
#include <memory>

#include "links/ArduinoPorts.h"

namespace treberon::platform {

class QtUdpPort : public QObject, public UdpPort {
  Q_OBJECT

 public:
  explicit QtUdpPort(QObject* parent = nullptr);
  ~QtUdpPort() override;

  bool send(const std::string& host, int port, std::string_view bytes) override;
  bool listen(int port) override;
  void stopListening() override;
  void setReceiver(std::function<void(std::string)> receiver) override { receiver_ = std::move(receiver); }

 private:
  void readPending();

  QUdpSocket sender_;
  std::unique_ptr<QUdpSocket> listener_;
  std::function<void(std::string)> receiver_;
};

}  // namespace treberon::platform
