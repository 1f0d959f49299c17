#pragma once
// The LAN page of a running program: its answers, the server that carries
// them, and the settings that switch it on, off or elsewhere without a
// restart.
#include <functional>
#include <string>

#include "platform/QtWebServer.h"
#include "program/Program.h"
#include "remote/BrewChart.h"
#include "remote/WebApi.h"

namespace treberon::platform {

class WebRemote {
 public:
  // `tell` shows the brewer why the page cannot be offered.
  WebRemote(Program& program, std::function<void(const std::string&)> tell, WebServerLimits limits = {});
  ~WebRemote();
  WebRemote(const WebRemote&) = delete;
  WebRemote& operator=(const WebRemote&) = delete;

  QtWebServer& server() { return server_; }

  // A session token: 128 bits from the system's secure random source.
  static std::string newToken();

 private:
  void apply(const remote::RemoteSettings& settings);

  Program& program_;
  std::function<void(const std::string&)> tell_;
  remote::BrewChart chart_;
  remote::WebApi api_;
  QtWebServer server_;
  int listener_ = 0;
  bool control_ = false;
  std::string password_;
};

}  // namespace treberon::platform
