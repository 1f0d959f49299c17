#include "process/RestControls.h"

#include <algorithm>
#include <limits>

#include "core/Numbers.h"

namespace treberon {
namespace {

int number(const Control* c) {
  if (c == nullptr) return 0;
  const auto v = numbers::parseInt(c->text());
  // Clamped, not wrapped: 4294967366 must not turn into 70.
  return v ? static_cast<int>(std::clamp<std::int64_t>(*v, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()))
           : 0;
}

template <typename T>
T* optional(Form& f, const std::string& name) {
  return dynamic_cast<T*>(f.find(name));
}

}  // namespace

int RestControls::targetC() const { return number(target); }
int RestControls::durationUnits() const { return number(duration); }
int RestControls::remainingUnits() const { return number(remaining); }

RestTable findRestControls(Form& f) {
  RestTable rows;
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
