#pragma once
// One HTTP/1.1 request read piece by piece from a connection, within
// limits: the request line and headers, their number, and the body. A
// request that breaks a rule is refused with the status to answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace treberon::remote {

struct HttpLimits {
  std::size_t maxHeaderBytes = 8192;  // request line and all headers
  std::size_t maxHeaders = 40;
  std::size_t maxBodyBytes = 4096;
};

struct HttpRequest {
  std::string method;
  std::string target;  // as sent, with the query
  std::string path;    // the target without its query
  std::string version;  // "HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  // The value of the first header of that (lower-case) name, or nothing.
  const std::string* header(std::string_view name) const;
  // Whether the connection stays open after the answer.
  bool keepAlive() const;
};

class HttpRequestReader {
 public:
  enum class State { NeedMore, Complete, Refused };

  explicit HttpRequestReader(HttpLimits limits = {}) : limits_(limits) {}

  // Takes the bytes that came; returns Complete once a whole request is
  // there (the bytes after it stay for the next one), Refused when it broke
  // a rule (see refusal()).
  State feed(std::string_view bytes);
  const HttpRequest& request() const { return request_; }
  // The status to answer a refused request with: 400, 405 … 431, 505.
  int refusal() const { return refusal_; }
  // Starts on the next request of the same connection.
  State next();

 private:
  State parse();
  State refuse(int status);
  bool parseHead(std::string_view head);

  HttpLimits limits_;
  std::string buffer_;
  HttpRequest request_;
  std::size_t bodyLength_ = 0;
  bool headDone_ = false;
  int refusal_ = 0;
  State state_ = State::NeedMore;
};

}  // namespace treberon::remote
