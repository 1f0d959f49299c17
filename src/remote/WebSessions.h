#pragma once
// The logins of the LAN page: a session per successful login, kept in a
// cookie; failed logins are slowed to a few a minute, for everyone at once,
// so that guessing the password from many devices is no faster.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/Scheduler.h"

namespace treberon::remote {

class WebSessions {
 public:
  static constexpr int kFailuresPerMinute = 3;
  static constexpr std::int64_t kFailureWindowMs = 60'000;
  // A session unused for this long is over.
  static constexpr std::int64_t kIdleMs = 12LL * 3600 * 1000;
  static constexpr std::size_t kMaxSessions = 16;

  enum class Login { Accepted, Refused, Slowed, NoPassword };

  // `newToken` gives a fresh unguessable token each call.
  WebSessions(const Scheduler& scheduler, std::function<std::string()> newToken);

  // Checks `given` against `password`; Accepted gives a token in `token`.
  // While too many logins failed in the last minute, none is checked.
  Login login(const std::string& given, const std::string& password, std::string& token);
  // Seconds until a login is checked again (0 when it is now).
  int waitSeconds() const;
  // Whether the token is a live session (and keeps it alive).
  bool valid(const std::string& token);
  void logout(const std::string& token);
  // Every session ends (a new password, control switched off).
  void clear() { sessions_.clear(); }

 private:
  void forgetOldFailures() const;

  const Scheduler& scheduler_;
  std::function<std::string()> newToken_;
  std::map<std::string, std::int64_t> sessions_;  // token, last use
  mutable std::deque<std::int64_t> failures_;
};

// Compares without leaking through its time where the texts differ.
bool sameSecret(const std::string& a, const std::string& b);

}  // namespace treberon::remote
