#pragma once
// The Arduino's LAN link over QUdpSocket on the Qt event loop: one socket
// sends the controller messages, another listens on Port-IN, bound as the
// port's only listener; every datagram received is handed to the receiver
// with its sender from the event loop, on the thread that runs the engine.
#include <QObject>
#include <QUdpSocket>
#include <memory>

#include "links/ArduinoPorts.h"

namespace treberon::platform {

class QtUdpPort : public QObject, public UdpPort {
  Q_OBJECT

 public:
  // Datagrams read in one turn of the event loop at most, and the time a
  // turn may take; what is left waits for the next turn, so a flood cannot
  // hold the loop.
  static constexpr int kDatagramsPerTurn = 64;
  static constexpr int kTurnMs = 20;

  explicit QtUdpPort(QObject* parent = nullptr);
  ~QtUdpPort() override;

  bool send(const std::string& host, int port, std::string_view bytes) override;
  bool listen(int port) override;
  void stopListening() override;
  void setReceiver(std::function<void(std::string, std::string)> receiver) override {
    receiver_ = std::move(receiver);
  }

 private:
  void readPending();

  QUdpSocket sender_;
  std::unique_ptr<QUdpSocket> listener_;
  std::function<void(std::string, std::string)> receiver_;
};

}  // namespace treberon::platform
