#pragma once
// A JSON object written member by member, for the messages to the broker.
#include <initializer_list>
#include <string>
#include <string_view>

namespace treberon::remote {

class JsonWriter {
 public:
  JsonWriter& add(std::string_view key, std::string_view text);
  JsonWriter& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
  JsonWriter& add(std::string_view key, bool value);
  JsonWriter& add(std::string_view key, const JsonWriter& object) { return addJson(key, object.text()); }
  // An array of strings.
  JsonWriter& add(std::string_view key, std::initializer_list<std::string_view> texts);
  // `json` is written as it is: an object, array or number made elsewhere.
  JsonWriter& addJson(std::string_view key, std::string_view json);
  std::string text() const { return body_ + "}"; }

 private:
  void key(std::string_view name);
  std::string body_ = "{";
};

}  // namespace treberon::remote
