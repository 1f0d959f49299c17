/*
 * Writes date and time with leading zeros, which keeps trace stamps equally wide; snprintf cuts
 * text that would overrun the buffer.
 */
#include "links/TraceTime.h"

#include <cstdio>

namespace treberon {

std::string traceTime(const LocalDateTime& at) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", at.day, at.month, at.year, at.hour, at.minute,
                at.second);
  return text;
}

}  // namespace treberon
