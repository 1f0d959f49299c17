#pragma once
// A headless Chromium started by a test on a fresh profile, driven over
// its DevTools protocol on 127.0.0.1, and ended by the test.
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace treberon::testing {

class HeadlessChromium {
 public:
  // `pump` runs the event loop (and the program's time) a little.
  explicit HeadlessChromium(std::function<void()> pump);
  ~HeadlessChromium();

  static bool available();
  bool started() const { return socket_ && socket_->state() == QAbstractSocket::ConnectedState; }
  const std::string& problem() const { return problem_; }

  // One DevTools command; its result, or an object with "error".
  QJsonObject call(const QString& method, const QJsonObject& params = {}, int waitMs = 10000);
  // The value of a script expression in the page (promises awaited).
  QJsonValue evaluate(const QString& expression);
  // Polls the expression until it yields `expected`, at most waitMs.
  bool waitFor(const QString& expression, const QJsonValue& expected, int waitMs = 10000);
  void navigate(const QString& url);

 private:
  std::function<void()> pump_;
  QTemporaryDir profile_;
  QProcess process_;
  std::unique_ptr<QWebSocket> socket_;
  std::map<int, QJsonObject> answers_;
  int nextId_ = 1;
  std::string problem_;
};

}  // namespace treberon::testing
