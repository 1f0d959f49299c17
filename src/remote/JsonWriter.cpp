/*
 * Builds the text of a JSON object by appending to one string. Each member starts with key(),
 * which writes the comma, the name and the colon; the value follows directly.
 */
#include "remote/JsonWriter.h"

#include <utility>

#include "remote/BrewStatus.h"

namespace treberon::remote {

void JsonWriter::key(std::string_view name) {
  // A length of 1 is the opening brace alone, so the first member gets no comma.
  if (body_.size() > 1) body_ += ',';
  body_ += jsonString(name);
  body_ += ':';
}

JsonWriter& JsonWriter::add(std::string_view name, std::string_view text) {
  key(name);
  body_ += jsonString(text);
  return *this;
}

JsonWriter& JsonWriter::add(std::string_view name, bool value) {
  key(name);
  body_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::add(std::string_view name, std::initializer_list<std::string_view> texts) {
  key(name);
  body_ += '[';
  bool first = true;
  for (const auto text : texts) {
    if (!std::exchange(first, false)) body_ += ',';
    body_ += jsonString(text);
  }
  body_ += ']';
  return *this;
}

JsonWriter& JsonWriter::addJson(std::string_view name, std::string_view json) {
  key(name);
  body_ += json;
  return *this;
}

}  // namespace treberon::remote
