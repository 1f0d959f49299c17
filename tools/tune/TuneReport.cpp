/*
 * Turns the finished results of the tuning into German text and finds the brew log to use when
 * none is named. The describe functions only build strings and leave the printing to the caller;
 * for a failed search or write the text is just the problem. Decimal figures pass through fixed
 * and durations through hms, so the report lines and the --kettle argument are formatted the same
 * way.
 */
#include "TuneReport.h"

#include <cstdio>

#include "core/Numbers.h"
#include "core/ProgramPaths.h"

namespace treberon::tune {
namespace {

std::string fixed(double v, int decimals) { return numbers::formatFixed(v, 18, decimals); }

std::string withSigma(const Estimate& e, int decimals, const std::string& unit) {
  std::string s = fixed(e.value, decimals) + " ± " + fixed(e.sigma, decimals) + " " + unit;
  if (!e.identifiable) s += "  (aus diesem Log nicht sicher bestimmbar)";
  return s;
}

std::string pad(std::string s, std::size_t width) {
  // Width in characters, not bytes: the labels hold umlauts.
  std::size_t chars = 0;
  // In UTF-8 the second and later bytes of a character have the form 10xxxxxx and are not counted.
  // "ü" takes two bytes but adds one, so a label with it still lines up. Text longer than the
  // width is left uncut.
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  if (chars < width) s.append(width - chars, ' ');
  return s;
}

std::string restLine(const RestFigures& r) {
  return hms(r.secondsToReach) + (r.reached ? "" : " (nicht erreicht)") + ", Überschwingen " + fixed(r.overshootK, 2) +
         " K (Maische " + fixed(r.mashOvershootK, 2) + " K), Halteband " + fixed(r.holdBandK, 2) + " K";
}

}  // namespace

std::string hms(double seconds) {
  // Adding 0.5 before the cut rounds to the nearest second: 3722.6 becomes 3723 and prints as
  // 1:02:03. Hours are not wrapped, so a day shows as 24:00:00.
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return text;
}

std::string simKettleArgument(const sim::KettleParameters& k) {
  return "litres=" + fixed(k.litres, 1) + ",watts=" + fixed(k.watts, 0) + ",loss_w_per_k=" +
         fixed(k.lossWattsPerKelvin, 1) + ",ambient=" + fixed(k.ambientC, 1) + ",lag_s=" + fixed(k.lagSeconds, 1);
}

std::string describeFit(const KettleFit& fit, double litres, bool litresGiven) {
  // The log gives only ratios to the heat capacity, so watts and loss depend on the litres passed
  // in: 2000 W at 25 L would be 4000 W at 50 L for the same log.
  const KettleFigures k = kettleFor(fit, litres);
  std::string out = "Kessel aus dem Log (" + std::to_string(fit.rows) + " Zeilen, " + hms(fit.durationSeconds) + "):\n";
  out += "  Aufheizrate bei voller Leistung: " + withSigma(fit.heatRateKPerMin, 3, "K/min") + "\n";
  out += "  Wärmeverlust bei " + fixed(fit.meanReadingC, 0) + " °C: " + fixed(k.lossWattsAtMean, 0) + " W\n";
  out += "  litres: " + fixed(litres, 1) + (litresGiven ? " (angegeben)" : " (angenommen; mit --litres anzugeben)") + "\n";
  out += "  watts: " + fixed(k.kettle.watts, 0) + " ± " + fixed(k.wattsSigma, 0) + " W\n";
  // The doubt mark comes from the fit's lossPerHour, because the loss in W/K is derived from it
  // and the litres.
  out += "  loss_w_per_k: " + fixed(k.kettle.lossWattsPerKelvin, 2) + " ± " + fixed(k.lossSigma, 2) + " W/K" +
         (fit.lossPerHour.identifiable ? "" : "  (aus diesem Log nicht sicher bestimmbar)") + "\n";
  out += "  ambient: " + withSigma(fit.ambientC, 1, "°C") + "\n";
  out += "  lag_s: " + withSigma(fit.lagSeconds, 1, "s") + "\n";
  out += "  Wärmekapazität und Heizleistung zeigt das Log nur zusammen (als Aufheizrate): watts und loss_w_per_k\n"
         "  gelten für die genannten litres und ändern sich mit ihnen im gleichen Verhältnis.\n";
  out += "  Fehler der Anpassung: " + fixed(fit.rmsErrorK, 3) + " K (Mittel), höchstens " + fixed(fit.maxErrorK, 2) +
         " K\n";
  out += "  Für treberon-sim: --kettle " + simKettleArgument(k.kettle) + "\n";
  return out;
}

std::string describeSearch(const SearchResult& r) {
  // A problem goes before a cancelled search, and both return before the settings and predictions
  // are read.
  if (!r.problem.empty()) return r.problem + "\n";
  std::string out;
  if (r.cancelled) return "Die Suche wurde abgebrochen.\n";
  out += "Einstellungen (" + std::to_string(r.runs) + " simulierte Brauvorgänge):\n";
  out += "  " + pad("", 34) + pad("jetzt", 10) + "empfohlen\n";
  const auto now = settingValues(r.current);
  const auto recommended = settingValues(r.recommended);
  // Rows are paired by index, so settingValues must give both lists the same length and order. The
  // star compares the printed texts: a difference lost in their rounding is not marked.
  for (std::size_t i = 0; i < now.size(); ++i) {
    out += "  " + pad(now[i].label, 34) + pad(now[i].text, 10) + recommended[i].text +
           (now[i].text != recommended[i].text ? "  *" : "") + "\n";
  }
  out += "Vorhersage mit den jetzigen Einstellungen:\n";
  for (const auto& rest : r.currentPrediction.rests) {
    out += "  Rast " + std::to_string(rest.rest) + " (" + fixed(rest.targetC, 0) + " °C): " + restLine(rest) + "\n";
  }
  if (!r.improved) {
    out += "Keine Einstellung war besser: die jetzigen bleiben empfohlen.\n";
    return out;
  }
  out += "Vorhersage mit den empfohlenen Einstellungen:\n";
  for (const auto& rest : r.recommendedPrediction.rests) {
    out += "  Rast " + std::to_string(rest.rest) + " (" + fixed(rest.targetC, 0) + " °C): " + restLine(rest) + "\n";
  }
  return out;
}

std::string describeApplied(const ApplyOutcome& o) {
  if (!o.problem.empty()) return o.problem + "\n";
  // An empty list of changes without a problem means that the file already matched, so no kept
  // copy is named.
  if (o.changed.empty()) return "Das SetupFile hält die empfohlenen Einstellungen schon; nichts wurde geschrieben.\n";
  std::string out = "Das SetupFile wurde geändert (die alte Fassung liegt in " + o.keptCopy.string() + "):\n";
  for (const auto& c : o.changed) {
    out += "  Zeile " + std::to_string(c.line) + " " + c.label + ": " + c.before + " -> " + c.after + "\n";
  }
  out += "Ein laufendes treberon übernimmt die Änderung erst nach einem Neustart; bis dahin schreibt es seine\n"
         "eigenen Einstellungen zurück.\n";
  return out;
}

std::optional<std::filesystem::path> lastBrewLog(const std::filesystem::path& programDir) {
  std::error_code ec;
  const auto folder = resolveIgnoringCase(programDir, "log");
  std::optional<std::filesystem::path> best;
  std::filesystem::file_time_type bestTime{};
  // A folder that can't be opened sets ec, the loop never runs and the result stays empty. An
  // error on a single file does not end the search, since increment sets ec anew before the
  // condition reads it.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // rfind with position 0 tests only the start of the name. The extension must match in case
    // too, and the file system is asked about the type only once the name fits.
    if (name.rfind("log_", 0) != 0 || it->path().extension() != ".log" || !it->is_regular_file(ec)) continue;
    const auto time = it->last_write_time(ec);
    // The newest is chosen by modification time, not by the name. With equal times the first one
    // met stays, and the directory order is unspecified.
    if (!best || time > bestTime) {
      best = it->path();
      bestTime = time;
    }
  }
  return best;
}

}  // namespace treberon::tune
