#pragma once
// Date and time in the trace of the Arduino link: "21.12.2026 04:05:06".
#include <string>

#include "core/DateTime.h"

namespace treberon {

std::string traceTime(const LocalDateTime& at);

}  // namespace treberon
