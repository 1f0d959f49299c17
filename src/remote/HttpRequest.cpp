/*
 * Reads HTTP/1.x requests from bytes that arrive in pieces of any size. feed() collects them in
 * one buffer and parse() works from there: first the head, checked by parseHead(), then as many
 * body bytes as the head announced. A finished request stays in request_ until next() drops it and
 * goes on with the bytes left over. A breach of the rules goes through refuse(), which keeps a
 * status code and ends the reader for good.
 */
#include "remote/HttpRequest.h"

#include "core/Numbers.h"

namespace treberon::remote {
namespace {

// Changes ASCII letters only, whatever the locale.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The characters HTTP allows in a method or header name; an empty text is no token.
bool isToken(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    if (!ok) return false;
  }
  return true;
}

bool hasControl(std::string_view s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7f) return true;
  }
  return false;
}

}  // namespace

// The name must be given in lower case, as the keys are stored that way. With repeated headers the
// first one is returned.
const std::string* HttpRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key == name) return &value;
  }
  return nullptr;
}

bool HttpRequest::keepAlive() const {
  const std::string* connection = header("connection");
  const std::string value = connection == nullptr ? std::string() : lower(*connection);
  // HTTP/1.0 closes unless asked to stay; HTTP/1.1 stays open unless the header contains close,
  // also within a list such as "close, te".
  if (version == "HTTP/1.0") return value == "keep-alive";
  return value.find("close") == std::string::npos;
}

HttpRequestReader::State HttpRequestReader::refuse(int status) {
  refusal_ = status;
  state_ = State::Refused;
  // Nothing after a refusal is parsed, since it is no longer known where the next request would
  // begin.
  buffer_.clear();
  return state_;
}

HttpRequestReader::State HttpRequestReader::feed(std::string_view bytes) {
  if (state_ == State::Refused) return state_;
  buffer_.append(bytes);
  // Bytes that come before next() is called are only kept, so the finished request is not
  // overwritten.
  if (state_ == State::Complete) return state_;
  return state_ = parse();
}

HttpRequestReader::State HttpRequestReader::next() {
  if (state_ != State::Complete) return state_;
  request_ = HttpRequest{};
  headDone_ = false;
  bodyLength_ = 0;
  state_ = State::NeedMore;
  // The buffer may already hold the whole next request, so it is parsed at once rather than at the
  // next feed().
  return state_ = parse();
}

// The head is a view into buffer_, which refuse() clears, so each refusal must return at once
// without touching the head again.
bool HttpRequestReader::parseHead(std::string_view head) {
  std::size_t lineEnd = head.find("\r\n");
  const std::string_view requestLine = head.substr(0, lineEnd);
  const auto sp1 = requestLine.find(' ');
  const auto sp2 = sp1 == std::string_view::npos ? sp1 : requestLine.find(' ', sp1 + 1);
  // Exactly two spaces are allowed. A missing first space leaves sp2 at npos as well, so one test
  // covers both.
  if (sp2 == std::string_view::npos || requestLine.find(' ', sp2 + 1) != std::string_view::npos) {
    refuse(400);
    return false;
  }
  request_.method = std::string(requestLine.substr(0, sp1));
  request_.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
  request_.version = std::string(requestLine.substr(sp2 + 1));
  if (!isToken(request_.method) || request_.target.empty() || hasControl(request_.target)) {
    refuse(400);
    return false;
  }
  if (request_.version != "HTTP/1.1" && request_.version != "HTTP/1.0") {
    // A well-formed prefix with another version gets 505; anything else there is a malformed
    // request.
    refuse(request_.version.rfind("HTTP/", 0) == 0 ? 505 : 400);
    return false;
  }
  // Only paths of our own: no absolute form, no authority form, no "*".
  if (request_.target.front() != '/') {
    refuse(400);
    return false;
  }
  // Cuts off query and fragment: "/api/status?x=1" gives "/api/status". Without either, the whole
  // target is the path.
  request_.path = request_.target.substr(0, request_.target.find_first_of("?#"));

  std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view line = head.substr(pos, end - pos);
    // After the last line this lies beyond the end of the head, which ends the loop.
    pos = end + 2;
    // A folded header line is obsolete and a way to smuggle requests.
    if (line.empty() || line.front() == ' ' || line.front() == '\t') {
      refuse(400);
      return false;
    }
    const auto colon = line.find(':');
    // A space before the colon fails the token test too, so "Host : x" is refused.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon)) || hasControl(line)) {
      refuse(400);
      return false;
    }
    if (request_.headers.size() >= limits_.maxHeaders) {
      refuse(431);
      return false;
    }
    request_.headers.emplace_back(lower(line.substr(0, colon)), std::string(trimmed(line.substr(colon + 1))));
  }
  if (request_.version == "HTTP/1.1" && request_.header("host") == nullptr) {
    refuse(400);
    return false;
  }
  // A body comes only with a length given once; chunked bodies are not taken.
  if (request_.header("transfer-encoding") != nullptr) {
    refuse(411);
    return false;
  }
  int lengths = 0;
  for (const auto& [key, value] : request_.headers) {
    if (key != "content-length") continue;
    ++lengths;
    const auto n = numbers::parseInt(value);
    // The digit test also refuses a sign, as in "+5", whatever parseInt() makes of it.
    if (!n || *n < 0 || value.find_first_not_of("0123456789") != std::string::npos) {
      refuse(400);
      return false;
    }
    if (static_cast<std::uint64_t>(*n) > limits_.maxBodyBytes) {
      refuse(413);
      return false;
    }
    bodyLength_ = static_cast<std::size_t>(*n);
  }
  // Two lengths are refused even when they agree.
  if (lengths > 1) {
    refuse(400);
    return false;
  }
  return true;
}

HttpRequestReader::State HttpRequestReader::parse() {
  if (!headDone_) {
    // Blank lines before a request are allowed and skipped.
    while (buffer_.rfind("\r\n", 0) == 0) buffer_.erase(0, 2);
    // Bytes that cannot begin a method (a TLS greeting on the plain port)
    // are refused at once, not after the wait for a whole head.
    const std::size_t methodEnd = buffer_.find(' ');
    // Without a space yet, the whole buffer is tested, so a partial "GE" passes and waits for
    // more. A lone CR may be the first half of a blank line and is let through.
    if (!isToken(std::string_view(buffer_).substr(0, methodEnd == std::string::npos ? buffer_.size() : methodEnd)) &&
        !(buffer_.empty() || buffer_ == "\r")) {
      return refuse(400);
    }
    const auto end = buffer_.find("\r\n\r\n");
    if (end == std::string::npos) {
      // Checked while the end is still missing too, or a head that never ends would grow the
      // buffer without limit.
      if (buffer_.size() > limits_.maxHeaderBytes) return refuse(431);
      return State::NeedMore;
    }
    if (end + 4 > limits_.maxHeaderBytes) return refuse(431);
    if (!parseHead(std::string_view(buffer_).substr(0, end))) return state_;
    buffer_.erase(0, end + 4);
    // Later calls for the same request skip the head and only wait for the body.
    headDone_ = true;
  }
  if (buffer_.size() < bodyLength_) return State::NeedMore;
  request_.body = buffer_.substr(0, bodyLength_);
  // Only the body is removed. With a length of 5 and "helloGET /" in the buffer, "GET /" stays for
  // next().
  buffer_.erase(0, bodyLength_);
  return State::Complete;
}

}  // namespace treberon::remote
