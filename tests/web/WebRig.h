#pragma once
// The whole program with its LAN page on a free port of 127.0.0.1, its
// time virtual but run along on the Qt event loop, so that sockets and
// the program's timers both go on.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <memory>
#include <string>

#include "fakes/ProgramFixture.h"
#include "platform/WebRemote.h"

namespace treberon::testing {

inline int freeTcpPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

struct WebRig {
  static constexpr const char* kPassword = "Maische#Geheim";

  explicit WebRig(bool control = true, platform::WebServerLimits limits = {}) {
    port = freeTcpPort();
    fx.dir.write("Setup/Fernzugriff.ini", "[Web]\r\nAktiv=1\r\nAdresse=127.0.0.1\r\nPort=" + std::to_string(port) +
                                              "\r\nSteuern=" + (control ? "1" : "0") + "\r\n");
    fx.secrets.secrets[remote::RemoteSettingsStore::kWebPasswordKey] = kPassword;
    std::filesystem::create_directories(fx.dir / "log");
    fx.program->FormCreate();
    web = std::make_unique<platform::WebRemote>(*fx.program, [this](const std::string& p) { problems += p; }, limits);
  }

  // Runs the event loop for `realMs`, and the program's time `speed` times
  // as fast.
  void run(int realMs, int speed = 1) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < realMs) step(speed);
  }
  // Until `done`, at most `realMs`.
  bool runUntil(const std::function<bool()>& done, int realMs = 5000, int speed = 1) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < realMs) step(speed);
    return done();
  }
  // The program's time follows the real time since the last step, `speed`
  // times as fast.
  void step(int speed) {
    if (!clock.isValid()) clock.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 now = clock.nsecsElapsed();
    owedNs += (now - lastNs) * speed;
    lastNs = now;
    const qint64 ms = owedNs / 1'000'000;
    owedNs -= ms * 1'000'000;
    if (ms > 0) fx.scheduler.advance(ms);
    if (onStep) onStep();
  }
  QElapsedTimer clock;
  qint64 lastNs = 0;
  qint64 owedNs = 0;

  // A fresh line of the temperature file, stamped with the program's clock.
  void reading(double c) {
    const LocalDateTime now = fx.scheduler.wallClock();
    char line[64];
    std::snprintf(line, sizeof line, "%02d.%02d.%02d %02d:%02d:%02d;0;%.1f\r\n", now.day, now.month, now.year % 100,
                  now.hour, now.minute, now.second, c);
    fx.writeTemperatureFile(line);
  }

  fakes::ProgramFixture fx;
  int port = 0;
  std::string problems;
  std::unique_ptr<platform::WebRemote> web;
  std::function<void()> onStep;
};

// Sends raw bytes on a fresh connection; what came back until the server
// closed it or `waitMs` passed.
inline std::string exchange(WebRig& rig, const std::string& bytes, int waitMs = 2000, bool* closed = nullptr) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(rig.port));
  rig.runUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2000);
  socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
  std::string got;
  rig.runUntil(
      [&] {
        got += socket.readAll().toStdString();
        return socket.state() == QAbstractSocket::UnconnectedState;
      },
      waitMs);
  got += socket.readAll().toStdString();
  if (closed != nullptr) *closed = socket.state() == QAbstractSocket::UnconnectedState;
  return got;
}

}  // namespace treberon::testing
