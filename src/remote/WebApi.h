#pragma once
// The LAN page's answers, whatever carries the bytes: the page, the status
// as JSON and as a stream of server-sent events, the chart, the login, and
// the commands (POST only, with a session, the Origin matching the Host,
// and only with Steuern=1). No answer carries a secret.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Scheduler.h"
#include "remote/BrewStatusSource.h"
#include "remote/HttpRequest.h"
#include "remote/RemoteCommand.h"
#include "remote/RemoteSettingsStore.h"
#include "remote/WebSessions.h"

namespace treberon::remote {

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The answer opens an event stream: the connection stays open and gets
  // every later status as an event.
  bool eventStream = false;
  // A command to run once the answer is on its way (a button's handler
  // may open a window that waits for the brewer at the desk).
  std::optional<RemoteCommand> then;
};

struct WebApiParts {
  Scheduler& scheduler;
  BrewStatusSource& status;
  RemoteCommands& commands;
  RemoteSettingsStore& settings;
  // This brew's chart as JSON (BrewChart).
  std::function<std::string()> chartJson;
  // A fresh unguessable session token.
  std::function<std::string()> newToken;
};

class WebApi {
 public:
  static constexpr const char* kCookie = "treberon_sitzung";
  // The page asks again this long after a lost stream.
  static constexpr int kRetryMs = 2000;

  explicit WebApi(WebApiParts parts);

  // `secure`: the request came over HTTPS.
  HttpResponse handle(const HttpRequest& request, bool secure);

  // The bytes of an answer; `head` leaves the body out, `keepAlive` says
  // whether the connection stays open.
  static std::string responseBytes(const HttpResponse& response, bool head, bool keepAlive);
  // An answer to a request that could not be read (400, 413, 431 …).
  static HttpResponse refusal(int status);
  // One event of the stream.
  static std::string event(const BrewStatus& status);
  // A comment that keeps the stream (and the page's watchdog) alive.
  static std::string heartbeat() { return "event: ping\ndata: 1\n\n"; }
  static const char* reason(int status);

  // Every session ends; the server calls it when the password or the
  // control setting changes.
  void endSessions() { sessions_.clear(); }

 private:
  HttpResponse login(const HttpRequest& request, bool secure);
  HttpResponse logout(const HttpRequest& request, bool secure);
  HttpResponse command(const HttpRequest& request);
  HttpResponse session(const HttpRequest& request);
  // The POST rules: the Origin must be this page's own.
  bool sameOrigin(const HttpRequest& request, bool secure) const;
  std::string sessionToken(const HttpRequest& request) const;
  static HttpResponse json(int status, std::string body);
  static HttpResponse message(int status, bool done, const std::string& text);

  WebApiParts parts_;
  WebSessions sessions_;
};

}  // namespace treberon::remote
