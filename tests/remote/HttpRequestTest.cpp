/*
 * Feeds raw bytes to the HTTP request reader and texts to the flat JSON parser, and checks both
 * what they take and what they turn away. The reader keeps its state between feed() calls: it
 * answers NeedMore until a request is whole, then Complete, and next() comes before the following
 * request is fed. A refusal is final for that reader and carries the HTTP status to answer with.
 * The parser gives either a map of texts or nothing at all.
 */
#include <gtest/gtest.h>

#include "remote/HttpRequest.h"
#include "remote/JsonObject.h"

namespace treberon::remote {
namespace {

using State = HttpRequestReader::State;

TEST(HttpRequestReader, AWholeRequestInPiecesAndTheNextBehindIt) {
  HttpRequestReader reader;
  const std::string two =
      "POST /api/command?x=1 HTTP/1.1\r\nHost: 127.0.0.1:8080\r\nContent-Length: 5\r\nOrigin: http://a\r\n\r\nhello"
      "GET /api/status HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n";
  State state = State::NeedMore;
  // Ends up at the first byte of the second request, because the loop stops with the last byte of
  // the body. The later substr(fed) therefore feeds exactly the rest.
  std::size_t fed = 0;
  // One byte at a time: no piece is too small.
  while (state == State::NeedMore && fed < two.size()) state = reader.feed(two.substr(fed++, 1));
  ASSERT_EQ(state, State::Complete);
  EXPECT_EQ(reader.request().method, "POST");
  EXPECT_EQ(reader.request().path, "/api/command");
  EXPECT_EQ(reader.request().target, "/api/command?x=1");
  EXPECT_EQ(reader.request().body, "hello");
  // Names are found whatever their case: sent as Origin, asked for as origin.
  ASSERT_NE(reader.request().header("origin"), nullptr);
  EXPECT_EQ(*reader.request().header("origin"), "http://a");
  // HTTP/1.1 keeps the connection open unless a header says close, as the second request does.
  EXPECT_TRUE(reader.request().keepAlive());
  EXPECT_EQ(reader.next(), State::NeedMore);
  state = reader.feed(two.substr(fed));
  ASSERT_EQ(state, State::Complete);
  EXPECT_EQ(reader.request().path, "/api/status");
  EXPECT_FALSE(reader.request().keepAlive());
}

TEST(HttpRequestReader, EveryKindOfBadRequestIsRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  const HttpLimits limits;
  // Host and these 41 make 42 short headers of a few hundred bytes, so it is their number that is
  // refused, not their size.
  std::string manyHeaders = "GET / HTTP/1.1\r\nHost: h\r\n";
  for (int i = 0; i < 41; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
  manyHeaders += "\r\n";
  // A header that grows too long gets 431 even without its closing blank line. The body of 4097
  // bytes is refused by its declared length, before any of it arrives. Rows with a NUL pass their
  // length, as a plain literal would end there.
  const Case cases[] = {
      {"huge header", "GET / HTTP/1.1\r\nHost: h\r\nX: " + std::string(9000, 'a') + "\r\n\r\n", 431},
      {"endless header", "GET / HTTP/1.1\r\nX: " + std::string(9000, 'a'), 431},
      {"too many headers", manyHeaders, 431},
      {"too large a body", "POST /api/login HTTP/1.1\r\nHost: h\r\nContent-Length: 4097\r\n\r\n", 413},
      {"two lengths", "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
      {"negative length", "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: -1\r\n\r\n", 400},
      {"length with sign", "POST / HTTP/1.1\r\nHost: h\r\nContent-Length: +1\r\n\r\na", 400},
      {"chunked", "POST / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411},
      {"no host", "GET / HTTP/1.1\r\n\r\n", 400},
      {"no version", "GET /\r\n\r\n", 400},
      {"other version", "GET / HTTP/2.0\r\nHost: h\r\n\r\n", 505},
      {"a TLS greeting", std::string("\x16\x03\x01\x02\x00\x01", 6), 400},
      {"garbage", "\xff\xfe GET / HTTP/1.1\r\n\r\n", 400},
      {"absolute target", "GET http://evil/ HTTP/1.1\r\nHost: h\r\n\r\n", 400},
      {"star", "OPTIONS * HTTP/1.1\r\nHost: h\r\n\r\n", 400},
      {"folded header", "GET / HTTP/1.1\r\nHost: h\r\nX: a\r\n b\r\n\r\n", 400},
      {"header without colon", "GET / HTTP/1.1\r\nHost h\r\n\r\n", 400},
      {"control in target", std::string("GET /a\x01 HTTP/1.1\r\nHost: h\r\n\r\n"), 400},
      {"space in method", "G ET / HTTP/1.1\r\nHost: h\r\n\r\n", 400},
      {"NUL in header", std::string("GET / HTTP/1.1\r\nHost: h\0x\r\n\r\n", 30), 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequestReader reader(limits);
    EXPECT_EQ(reader.feed(c.bytes), State::Refused);
    EXPECT_EQ(reader.refusal(), c.status);
    // After a bad request it is uncertain where the next one begins, so even a good one must not
    // be read.
    EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\nHost: h\r\n\r\n"), State::Refused) << "nothing more is read";
  }
}

TEST(HttpRequestReader, AHeaderJustWithinTheLimitIsTaken) {
  HttpLimits limits;
  limits.maxHeaderBytes = 100;
  const std::string head = "GET / HTTP/1.1\r\nHost: h\r\nX: ";
  // 28 bytes of head, 68 letters and 4 closing bytes make exactly 100.
  const std::string request = head + std::string(100 - head.size() - 4, 'a') + "\r\n\r\n";
  ASSERT_EQ(request.size(), 100u);
  HttpRequestReader reader(limits);
  EXPECT_EQ(reader.feed(request), State::Complete);
  HttpRequestReader over(limits);
  // One letter more makes 101 bytes, the first size over the limit.
  EXPECT_EQ(over.feed(head + std::string(100 - head.size() - 3, 'a') + "\r\n\r\n"), State::Refused);
}

TEST(FlatJsonObject, TheObjectsThePageSends) {
  struct Case {
    const char* json;
    std::map<std::string, std::string> members;
  };
  const Case cases[] = {
      {"{\"command\":\"pause\"}", {{"command", "pause"}}},
      {" { \"password\" : \"a\\\"b\\\\c\\u00e4\\ud83c\\udf7a\" } ", {{"password", "a\"b\\c\xc3\xa4\xf0\x9f\x8d\xba"}}},
      {"{}", {}},
      {"{\"a\":1.5e3,\"b\":true,\"c\":null,\"d\":-2}", {{"a", "1.5e3"}, {"b", "true"}, {"c", "null"}, {"d", "-2"}}},
  };
  for (const Case& c : cases) {
    const auto parsed = parseFlatJsonObject(c.json);
    ASSERT_TRUE(parsed.has_value()) << c.json;
    EXPECT_EQ(*parsed, c.members) << c.json;
  }
}

TEST(FlatJsonObject, AnythingElseIsNone) {
  // Nesting, a repeated key, half a surrogate pair, a raw control character or a byte that is not
  // UTF-8 gives no object, rather than the members read so far.
  for (const char* bad : {"", "null", "[]", "{", "{\"a\"}", "{\"a\":}", "{\"a\":\"b\",}", "{\"a\":\"b\"} x",
                          "{\"a\":{\"b\":1}}", "{\"a\":[1]}", "{a:1}", "{\"a\":'b'}", "{\"a\":\"\\x\"}",
                          "{\"a\":\"\\ud83c\"}", "{\"a\":\"\x01\"}", "{\"a\":1,\"a\":2}", "{\"a\":01x}",
                          "{\"a\":\"\xff\"}", "{\"a\":.5}", "{\"a\":tru}"}) {
    EXPECT_FALSE(parseFlatJsonObject(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace treberon::remote
