/*
 * Turns a correct password into a token and tracks how long that token stays alive. login() stamps
 * a new token with the scheduler's time; valid() renews the stamp or drops the token once it has
 * idled for kIdleMs. Refused logins go into one queue of times shared by all callers, and login()
 * consults it before it looks at the password.
 */
#include "remote/WebSessions.h"

namespace treberon::remote {

bool sameSecret(const std::string& a, const std::string& b) {
  // Padding with 0 alone would make "a" equal to "a" plus a zero byte, so a size difference
  // already counts as unequal.
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  const std::size_t n = a.size() > b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
    const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
    diff |= static_cast<unsigned char>(x ^ y);
  }
  return diff == 0;
}

WebSessions::WebSessions(const Scheduler& scheduler, std::function<std::string()> newToken)
    : scheduler_(scheduler), newToken_(std::move(newToken)) {}

// Times are appended in clock order, so the oldest is in front and the loop can stop at the first
// one still inside the window.
void WebSessions::forgetOldFailures() const {
  const std::int64_t now = scheduler_.nowMs();
  while (!failures_.empty() && now - failures_.front() >= kFailureWindowMs) failures_.pop_front();
}

int WebSessions::waitSeconds() const {
  forgetOldFailures();
  if (static_cast<int>(failures_.size()) < kFailuresPerMinute) return 0;
  // login() adds no failure while slowed, so the queue holds at most three and the front one
  // leaving ends the wait. Failures at 0, 10 000 and 20 000 ms, asked at 30 000, leave 30 000 ms,
  // so 30 s. Rounding up keeps a last 1 ms from reading as 0.
  const std::int64_t left = kFailureWindowMs - (scheduler_.nowMs() - failures_.front());
  return static_cast<int>((left + 999) / 1000);
}

WebSessions::Login WebSessions::login(const std::string& given, const std::string& password, std::string& token) {
  // Comes before the comparison, so even the right password is turned away while the wait lasts.
  if (waitSeconds() > 0) return Login::Slowed;
  if (password.empty()) return Login::NoPassword;
  if (!sameSecret(given, password)) {
    failures_.push_back(scheduler_.nowMs());
    return Login::Refused;
  }
  // When full, the session with the oldest last use gives way, so a new login is not refused for
  // lack of room.
  if (sessions_.size() >= kMaxSessions) {
    auto oldest = sessions_.begin();
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it) {
      if (it->second < oldest->second) oldest = it;
    }
    sessions_.erase(oldest);
  }
  token = newToken_();
  sessions_[token] = scheduler_.nowMs();
  return Login::Accepted;
}

bool WebSessions::valid(const std::string& token) {
  if (token.empty()) return false;
  const auto it = sessions_.find(token);
  if (it == sessions_.end()) return false;
  if (scheduler_.nowMs() - it->second >= kIdleMs) {
    sessions_.erase(it);
    return false;
  }
  it->second = scheduler_.nowMs();
  return true;
}

void WebSessions::logout(const std::string& token) { sessions_.erase(token); }

}  // namespace treberon::remote
