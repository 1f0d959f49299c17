/*
 * Fills a KettleArguments, which starts with its defaults, flag by flag from the command line. The
 * first fault ends the parse with a message and no arguments.
 */
#include "KettleArguments.h"

#include "core/Numbers.h"
#include "links/UdpPortNumber.h"

namespace treberon::kettle {
ParseResult parseArguments(const std::vector<std::string>& args) {
  KettleArguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Returns at once: later arguments and the port comparison are not checked, but a fault before
    // the flag is still reported.
    if (flag == "--help" || flag == "-h") {
      a.help = true;
      return {a, {}};
    }
    if (flag == "--usb") {
      a.usb = true;
      continue;
    }
    if (i + 1 >= args.size()) return {std::nullopt, "Wert fehlt nach " + flag};
    // Steps past the value, so the loop goes on with the next flag. The value is taken as it is,
    // even if it begins with "--".
    const std::string& value = args[++i];
    if (flag == "--port-out" || flag == "--port-in") {
      const auto port = parseUdpPort(value);
      if (!port) return {std::nullopt, "Kein UDP-Port (1 … 65535) bei " + flag + ": " + value};
      (flag == "--port-out" ? a.portOut : a.portIn) = *port;
    } else if (flag == "--host") {
      a.host = value;
    } else if (flag == "--start-temp") {
      const auto t = numbers::parseReal(value);
      if (!t) return {std::nullopt, "Keine Zahl bei --start-temp: " + value};
      a.startTempC = static_cast<double>(*t);
    } else if (flag == "--kettle") {
      if (auto error = sim::applyKettle(value, a.kettle); !error.empty()) return {std::nullopt, error};
    } else {
      return {std::nullopt, "Unbekannte Angabe: " + flag};
    }
  }
  // Compared only after the loop, because the flags come in either order and one may be left out:
  // --port-out 5001 alone collides with the default Port-IN of 5001.
  if (a.portOut == a.portIn) return {std::nullopt, "Port-OUT und Port-IN müssen verschieden sein."};
  return {a, {}};
}

}  // namespace treberon::kettle
