#pragma once
// The number a control's text stands for, parsed again only when the text
// changed: the tick reads the same fields every second.
#include <optional>
#include <string>

namespace treberon {

template <typename T>
class ParsedText {
 public:
  template <typename Parse>
  const std::optional<T>& of(const std::string& text, Parse parse) {
    if (!known_ || text != text_) {
      text_ = text;
      value_ = parse(text);
      known_ = true;
    }
    return value_;
  }

 private:
  bool known_ = false;
  std::string text_;
  std::optional<T> value_;
};

}  // namespace treberon
