/*
 * Turns the command line of a dry run into a SimArguments, or into one German message for the
 * first thing found wrong. parseArguments walks the words once from left to right and leaves the
 * conversion of values to small helpers; applyKettle writes a "key=value" list into the kettle's
 * parameters. Errors are returned, not printed. A flag given twice takes its last value, except
 * that --press collects its clicks and a second --kettle changes only the keys it names.
 */
#include "SimArguments.h"

#include <map>

#include "core/Numbers.h"

namespace treberon::sim {
namespace {

std::optional<double> number(const std::string& text) {
  const auto v = numbers::parseReal(text);
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}

// Empty entries are kept, so each entry holds its place: "a.rzt,,b.rzt" gives three entries with
// an empty one in the middle. An empty list gives one empty entry, never none.
std::vector<std::string> splitCommas(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    out.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

// Whole virtual seconds from 0 to the longest run.
std::optional<std::int64_t> second(const std::string& text) {
  const auto v = numbers::parseInt(text);
  // Both ends are allowed: 8784 hours times 3600 makes 31622400 the last second accepted.
  if (!v || *v < 0 || static_cast<double>(*v) > kMaxHours * 3600) return std::nullopt;
  return *v;
}

}  // namespace

std::string applyKettle(const std::string& list, KettleParameters& k) {
  // The map holds pointers into `k`, so each right entry is written at once. When a later entry is
  // wrong, the earlier ones stay written; parseArguments then returns no arguments at all.
  const std::map<std::string, double*> keys = {
      {"litres", &k.litres},      {"watts", &k.watts},     {"cooling_watts", &k.coolingWatts},
      {"loss_w_per_k", &k.lossWattsPerKelvin}, {"ambient", &k.ambientC}, {"lag_s", &k.lagSeconds},
      {"boil_c", &k.boilingC},    {"stuck_on", &k.stuckOn}};
  std::size_t start = 0;
  // `<=` lets an empty item have its turn: an empty list, or the end of "litres=20,", is refused
  // for its missing "=" instead of being passed over.
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t eq = item.find('=');
    if (eq == std::string::npos) return "Kesselangabe ohne \"=\": " + item;
    const auto key = keys.find(item.substr(0, eq));
    if (key == keys.end()) return "Unbekannte Kesselangabe: " + item.substr(0, eq);
    const auto value = number(item.substr(eq + 1));
    if (!value) return "Keine Zahl bei " + item.substr(0, eq) + ": " + item.substr(eq + 1);
    *key->second = *value;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Checked on the finished parameters, after the whole list, so the order of the keys does not
  // matter.
  if (k.litres <= 0) return "litres muss größer als 0 sein.";
  if (k.lagSeconds < 0 || k.watts < 0 || k.coolingWatts < 0 || k.lossWattsPerKelvin < 0) {
    return "Kesselangaben dürfen nicht negativ sein.";
  }
  return {};
}

ParseResult parseArguments(const std::vector<std::string>& args) {
  SimArguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Returns before the check for --dir, so help needs no other argument. A wrong argument
    // further left is still reported first.
    if (flag == "--help" || flag == "-h") {
      a.help = true;
      return {a, {}};
    }
    // Every flag from here on takes a value, so this is checked before the name is known. The next
    // word is taken as the value even when it begins with "--".
    if (i + 1 >= args.size()) return {std::nullopt, "Wert fehlt nach " + flag};
    const std::string& value = args[++i];
    if (flag == "--dir") {
      a.dir = value;
    } else if (flag == "--out") {
      if (value.empty()) return {std::nullopt, "Leerer Ordnername bei --out."};
      a.out = value;
    } else if (flag == "--recipe") {
      a.recipe = value;
    } else if (flag == "--start-temp") {
      a.startTempC = number(value);
      if (!a.startTempC) return {std::nullopt, "Keine Zahl bei --start-temp: " + value};
    } else if (flag == "--kettle") {
      if (auto error = applyKettle(value, a.kettle); !error.empty()) return {std::nullopt, error};
    } else if (flag == "--answer-after") {
      const auto v = number(value);
      if (!v || *v < 0) return {std::nullopt, "Keine gültige Zahl bei --answer-after: " + value};
      a.answerAfterSeconds = *v;
    } else if (flag == "--max-hours") {
      const auto v = number(value);
      // Put as a negated range so that a NaN, for which every comparison is false, is refused too.
      if (!v || !(*v > 0 && *v <= kMaxHours)) {
        return {std::nullopt, "Keine gültige Zahl bei --max-hours (mehr als 0, höchstens 8784): " + value};
      }
      a.maxHours = *v;
    } else if (flag == "--trace") {
      a.traceFile = value;
    } else if (flag == "--queue") {
      a.queue = splitCommas(value);
      if (a.queue.size() > 5) return {std::nullopt, "Höchstens fünf Rezepte bei --queue: " + value};
    } else if (flag == "--timer-start") {
      a.timerStartSecond = second(value);
      if (!a.timerStartSecond) return {std::nullopt, "Keine gültige Sekundenzahl bei --timer-start: " + value};
    } else if (flag == "--cut") {
      a.cutSecond = second(value);
      if (!a.cutSecond) return {std::nullopt, "Keine gültige Sekundenzahl bei --cut: " + value};
    } else if (flag == "--press") {
      const std::size_t colon = value.find(':');
      // Split at the first colon: "900:BitBtn2" gives second 900 and control "BitBtn2". Without a
      // colon `at` stays empty, and the test below ends there before it uses `colon`.
      const auto at = colon == std::string::npos ? std::nullopt : second(value.substr(0, colon));
      if (!at || colon + 1 >= value.size()) {
        return {std::nullopt, "--press erwartet SEKUNDEN:STEUERELEMENT, nicht: " + value};
      }
      a.presses.push_back({*at, value.substr(colon + 1)});
    } else {
      return {std::nullopt, "Unbekannte Angabe: " + flag};
    }
  }
  if (a.dir.empty()) return {std::nullopt, "--dir fehlt."};
  return {a, {}};
}

}  // namespace treberon::sim
