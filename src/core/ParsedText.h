#pragma once
// The number a control's text stands for, parsed again only when the
// control changed: the tick reads the same fields every second, and a
// control's revision tells a change without comparing its text.
#include <cstdint>
#include <optional>

#include "core/Controls.h"

namespace treberon {

template <typename T>
class ParsedText {
 public:
  template <typename Parse>
  const std::optional<T>& of(const Control& control, Parse parse) {
    if (control_ != &control || revision_ != control.revision()) {
      value_ = parse(control.text());
      control_ = &control;
      revision_ = control.revision();
    }
    return value_;
  }

 private:
  const Control* control_ = nullptr;
  std::uint64_t revision_ = 0;
  std::optional<T> value_;
};

}  // namespace treberon
