/*
 * Reads the arguments from left to right into one ImportArguments and stops at the first mistake
 * with a German message. Options that need a value fetch it through a small helper which moves the
 * loop on. Only after the loop are the combinations checked, so the options may come in any order.
 */
#include "ImportArguments.h"

#include "core/Numbers.h"

namespace treberon::import {
namespace {

bool isStirrerSeconds(const std::string& value) {
  const auto n = numbers::parseInt(value);
  return n && *n >= 0 && *n <= 9999;
}

}  // namespace

ParseResult parseArguments(const std::vector<std::string>& args) {
  ImportArguments a;
  // The plan has a default, so its value cannot tell whether --plan was given.
  bool planGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the following argument whatever it looks like, even one with a leading dash, and steps
    // i past it. At the end of the list it returns false and leaves out as it was.
    const auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--list") {
      a.list = true;
    } else if (arg == "--stir-mash") {
      a.options.stirMash = true;
    } else if (arg == "--stir-boil") {
      a.options.stirBoil = true;
    } else if (arg == "--filter") {
      if (!value(v)) return {std::nullopt, "--filter braucht einen Wert."};
      const auto filter = kbh::filterFromText(v);
      if (!filter) return {std::nullopt, "Unbekannter Filter: " + v};
      a.filter = *filter;
    } else if (arg == "--brew") {
      if (!value(a.brewId)) return {std::nullopt, "--brew braucht eine ID."};
    } else if (arg == "--plan") {
      if (!value(v)) return {std::nullopt, "--plan braucht einen Wert."};
      if (v == "mash") a.plan = kbh::Plan::Mash;
      else if (v == "boil") a.plan = kbh::Plan::Boil;
      else if (v == "combined") a.plan = kbh::Plan::Combined;
      else return {std::nullopt, "Unbekannter Plan: " + v};
      planGiven = true;
    } else if (arg == "-o") {
      if (!value(a.output)) return {std::nullopt, "-o braucht einen Dateinamen."};
    } else if (arg == "--boil-point") {
      if (!value(v)) return {std::nullopt, "--boil-point braucht einen Wert."};
      const auto c = numbers::parseInt(v);
      if (!c || *c < 94 || *c > 100) return {std::nullopt, "Der Siedepunkt muss zwischen 94 und 100 liegen: " + v};
      a.options.boilPointC = numbers::formatInt(*c);
    } else if (arg == "--stir-on" || arg == "--stir-off") {
      // A missing value and a bad one share this message. The text is stored as typed, not as the
      // parsed number.
      if (!value(v) || !isStirrerSeconds(v)) return {std::nullopt, arg + " braucht eine ganze Zahl von 0 bis 9999."};
      (arg == "--stir-on" ? a.options.stirOnS : a.options.stirOffS) = v;
    } else if (!arg.empty() && arg[0] == '-') {
      return {std::nullopt, "Unbekannte Option: " + arg};
    } else if (a.file.empty()) {
      a.file = arg;
    } else {
      return {std::nullopt, "Nur eine Datei erlaubt: " + arg};
    }
  }
  if (a.file.empty()) return {std::nullopt, "Keine Datei angegeben."};
  // Filter, boiling point and stirring options do not count as converting, so they are accepted
  // beside --list as well.
  const bool convert = !a.brewId.empty() || planGiven || !a.output.empty();
  // Equal flags mean that both modes were asked for or neither; exactly one is allowed.
  if (a.list == convert) return {std::nullopt, "Entweder --list oder --brew ID --plan PLAN -o DATEI angeben."};
  if (convert && (a.brewId.empty() || !planGiven || a.output.empty())) {
    return {std::nullopt, "--brew, --plan und -o gehören zusammen."};
  }
  return {a, ""};
}

}  // namespace treberon::import
