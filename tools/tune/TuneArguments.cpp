/*
 * Reads the argument words once from left to right and returns either filled TuneArguments or a
 * German error text, never both. The first fault ends the reading, and a flag given twice keeps
 * its last value.
 */
#include "TuneArguments.h"

#include "core/Numbers.h"

namespace treberon::tune {

TuneParse parseTuneArguments(const std::vector<std::string>& args) {
  TuneArguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Returns before the check for --dir after the loop, so help needs no folder.
    if (flag == "--help" || flag == "-h") {
      a.help = true;
      return {a, {}};
    }
    if (flag == "--apply") {
      a.apply = true;
      continue;
    }
    // An unknown word in last place also ends here, before its name is looked at.
    if (i + 1 >= args.size()) return {std::nullopt, "Wert fehlt nach " + flag};
    const std::string& value = args[++i];
    if (flag == "--dir") {
      a.dir = value;
    } else if (flag == "--log") {
      a.log = value;
    } else if (flag == "--recipe") {
      a.recipe = value;
    } else if (flag == "--litres") {
      const auto v = numbers::parseReal(value);
      // The negated range also refuses NaN, for which both comparisons are false.
      if (!v || !(*v > 0 && *v <= 10000)) return {std::nullopt, "Keine gültige Menge bei --litres: " + value};
      a.litres = static_cast<double>(*v);
    } else if (flag == "--threads") {
      const auto v = numbers::parseInt(value);
      if (!v || *v < 1 || *v > 1024) return {std::nullopt, "Keine gültige Zahl bei --threads: " + value};
      a.threads = static_cast<unsigned>(*v);
    } else {
      return {std::nullopt, "Unbekannte Angabe: " + flag};
    }
  }
  if (a.dir.empty()) return {std::nullopt, "--dir fehlt."};
  if (a.apply && a.recipe.empty()) return {std::nullopt, "--apply braucht --recipe: ohne Suche gibt es nichts zu schreiben."};
  return {a, {}};
}

}  // namespace treberon::tune
