/*
 * Ties the web API and its server to the program's remote settings: a settings listener calls
 * apply, which ends sessions where needed and passes the web settings on to the server. The API is
 * built before the server, which works on it.
 */
#include "platform/WebRemote.h"

#include <QRandomGenerator>

namespace treberon::platform {

std::string WebRemote::newToken() {
  static const char* const digits = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 4; ++i) {
    // Four words of eight hex digits give 32 characters; each word is taken from its low end, so
    // 0x1234ABCD becomes "dcba4321".
    quint32 word = QRandomGenerator::system()->generate();
    for (int k = 0; k < 8; ++k, word >>= 4) token += digits[word & 0xF];
  }
  return token;
}

WebRemote::WebRemote(Program& program, std::function<void(const std::string&)> tell, WebServerLimits limits)
    : program_(program),
      tell_(std::move(tell)),
      api_(remote::WebApiParts{program.scheduler(), program.brewStatus(), program.remoteCommands(),
                               program.remoteSettings(),
                               [this] { return chart_.json(program_.logging().brewLog().BrewLogPath()); },
                               &WebRemote::newToken}),
      server_(api_, program.brewStatus(), program.remoteCommands(), limits) {
  // The listener captures this, so the destructor has to remove it before the members go.
  listener_ = program.remoteSettings().addListener([this](const remote::RemoteSettings& s) { apply(s); });
}

WebRemote::~WebRemote() { program_.remoteSettings().removeListener(listener_); }

void WebRemote::apply(const remote::RemoteSettings& settings) {
  // A new password or control switched off ends every login.
  const std::string password = program_.remoteSettings().webPassword();
  // Compared with the values of the previous call, so other changes of the settings leave logins
  // standing. Sessions end before the server takes the new settings.
  if (settings.web.control != control_ || password != password_) api_.endSessions();
  control_ = settings.web.control;
  password_ = password;
  const std::string problem = server_.apply(settings.web);
  if (!problem.empty() && tell_) tell_(problem);
}

}  // namespace treberon::platform
