/*
 * Writes a brew status as JSON text by hand, key by key in a fixed order. Numbers go through the
 * number formatter, and free text through jsonString(), which adds the quotes and escapes. The
 * state word and the key names are fixed plain words and are put in as they are.
 */
#include "remote/BrewStatus.h"

#include <cstdio>

#include "core/Numbers.h"

namespace treberon::remote {

const char* stateWord(BrewState state) {
  switch (state) {
    case BrewState::Running: return "running";
    case BrewState::Paused: return "paused";
    case BrewState::Stopped: return "stopped";
  }
  // Reached only by a value outside the enum; it then reads as stopped.
  return "stopped";
}

std::string jsonString(std::string_view text) {
  std::string out;
  // Room for the text and its two quotes; escapes may make it grow further.
  out.reserve(text.size() + 2);
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      // Each CR counts as a break of its own, so a CR LF pair comes out as two.
      case '\r': out += "\\n"; break;  // the program's windows break lines with CR
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += escaped;
        } else if (c == '<') {
          // Otherwise a text containing a closing script tag would end the script it is embedded
          // in. A JSON parser turns the escape back into the same character.
          out += "\\u003c";  // safe inside a page's script as well
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

namespace {

std::string number(double value) { return numbers::formatShortest(value); }
// The word null goes out without quotes, so a reader can tell a missing value from a text.
std::string textOrNull(const std::string& text) { return text.empty() ? "null" : jsonString(text); }
const char* boolean(bool on) { return on ? "true" : "false"; }

}  // namespace

std::string toJson(const BrewStatus& s) {
  std::string out = "{";
  out += "\"temperature\":" + (s.temperature ? number(*s.temperature) : std::string("null"));
  out += ",\"target\":" + number(s.target);
  out += ",\"state\":\"" + std::string(stateWord(s.state)) + "\"";
  out += ",\"rest\":" + numbers::formatInt(s.rest);
  out += ",\"rests\":" + numbers::formatInt(s.rests);
  out += ",\"remaining_s\":" + numbers::formatInt(s.remainingS);
  out += ",\"progress\":" + numbers::formatInt(s.progress);
  out += ",\"end_time\":" + textOrNull(s.endTime);
  out += ",\"loads\":{";
  out += "\"heater\":" + std::string(boolean(s.loads.heater));
  out += ",\"cooler\":" + std::string(boolean(s.loads.cooler));
  out += ",\"stirrer\":" + std::string(boolean(s.loads.stirrer));
  out += ",\"pump\":" + std::string(boolean(s.loads.pump));
  out += ",\"alarm\":" + std::string(boolean(s.loads.alarm));
  out += "}";
  out += ",\"call\":" + (s.call ? jsonString(*s.call) : std::string("null"));
  out += ",\"updated\":" + textOrNull(s.updated);
  out += "}";
  return out;
}

}  // namespace treberon::remote
