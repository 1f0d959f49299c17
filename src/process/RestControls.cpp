/*
 * Ties the ten rest rows to their form controls by name and reads target, duration and remaining
 * time from the text fields as integers. findRestControls fills the table, and the getters then
 * work through the pointers stored in it, so the form has to outlive the table.
 */
#include "process/RestControls.h"

#include <algorithm>
#include <limits>

#include "core/Numbers.h"

namespace treberon {
namespace {

std::optional<int> clampedInt(const std::string& text) {
  const auto v = numbers::parseInt(text);
  if (!v) return std::nullopt;
  // Clamped, not wrapped: 4294967366 must not turn into 70.
  return static_cast<int>(
      std::clamp<std::int64_t>(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A null control and a text that holds no number both give 0, so a caller cannot tell either from
// a typed 0.
int number(const Control* c, ParsedText<int>& cache) {
  if (c == nullptr) return 0;
  return cache.of(*c, clampedInt).value_or(0);
}

// Gives null for a missing control and also for one of another type, because dynamic_cast yields
// null in both cases.
template <typename T>
T* optional(Form& f, const std::string& name) {
  return dynamic_cast<T*>(f.find(name));
}

}  // namespace

int RestControls::targetC() const { return number(target, targetNumber_); }
int RestControls::durationUnits() const { return number(duration, durationNumber_); }
int RestControls::remainingUnits() const { return number(remaining, remainingNumber_); }

RestTable findRestControls(Form& f) {
  RestTable rows;
  // Entry 0 keeps its null pointers, so its getters return 0.
  for (int n = 1; n <= 10; ++n) {
    const std::string k = std::to_string(n);
    RestControls& r = rows[static_cast<std::size_t>(n)];
    r.enabled = &f.get<CheckBox>("Rastwahl" + k);
    r.target = &f.get<Edit>("Solltempwahl" + k);
    r.duration = &f.get<Edit>("Solldauerwahl" + k);
    r.brewerCall = &f.get<CheckBox>("BrauerrufWahl" + k);
    r.stirrer = &f.get<CheckBox>("RuehrwerkWahl" + k);
    r.message = &f.get<Edit>("RastMeldeWahl" + k);
    r.mode = f.find("RastTypBtn" + k);
    r.heatFunction = optional<ComboBox>(f, "ZF_HA" + k);
    r.restFunction = optional<ComboBox>(f, "ZF_RA" + k);
    r.endFunction = optional<ComboBox>(f, "ZF_RE" + k);
    r.remaining = &f.get<Edit>("Edit" + std::to_string(20 + n));
    r.remainingUnit = &f.get<Label>("Label" + std::to_string(25 + n));
    r.gauge = &f.get<Gauge>("Gauge" + k);
  }
  return rows;
}

}  // namespace treberon
