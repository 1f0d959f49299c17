/*
 * Rounds and range-checks one brew in place and builds the short texts that go with it: brew
 * labels, shortened names and amounts. A Checker lives for a single run over a brew: first the
 * mash-in, then the rests, and last the boil, which needs the hop times already rounded. Mash
 * problems land in the brew's errors, boil problems in its boilErrors, and each rounding leaves a
 * note. Parts whose state is not Read are passed over, since their reader has already reported
 * them.
 */
#include "kbh/BrewCheck.h"

#include <algorithm>
#include <cmath>

#include "config/RestRow.h"
#include "core/Numbers.h"
#include "core/Text.h"

namespace treberon::kbh {
namespace {

std::string quotedName(const std::string& name) { return "„" + name + "“"; }

struct Range {
  const char* what;  // "Temperatur", "Dauer"
  const char* unit;  // "°C", "min"
  long long max;
};
constexpr Range kTemperature{"Temperatur", "°C", kMaxTargetC};
constexpr Range kDuration{"Dauer", "min", kMaxTime};

class Checker {
 public:
  Checker(KbhBrew& brew, std::string label) : brew_(brew), label_(std::move(label)) {}

  void run() {
    // Without the state check, a part that failed to read would be checked as the number 0 and
    // pass as a valid temperature.
    if (brew_.mashInC.state == PartState::Read) wholeValue(brew_.mashInC.value, "Einmaischen", kTemperature, brew_.errors);
    if (brew_.rests.state == PartState::Read) {
      for (std::size_t i = 0; i < brew_.rests.value.size(); ++i) checkRest(i, brew_.rests.value[i]);
    }
    checkBoil();
  }

 private:
  // A number of a range, rounded to the whole number; false with an error
  // when it is none or lies outside.
  bool wholeText(std::string& text, const std::string& part, const Range& range, std::vector<std::string>& errors) {
    // The text is replaced only after both the parse and the range check succeed, so a rejected
    // entry keeps its wording.
    const auto value = numbers::parseReal(text);
    if (!value) {
      errors.push_back(label_ + ", " + part + ": " + range.what + " " + quotedName(text) + " ist keine Zahl.");
      return false;
    }
    double number = static_cast<double>(*value);
    if (!wholeValue(number, part, range, errors)) return false;
    text = numbers::formatShortest(number);
    return true;
  }

  bool wholeValue(double& value, const std::string& part, const Range& range, std::vector<std::string>& errors) {
    const std::string shown = numbers::formatShortest(value);
    // The open bounds admit just what rounds into 0 to max: -0.4 becomes 0, while -0.5 is refused.
    // Written as a negated "inside" test, it also turns away NaN, for which both comparisons are
    // false.
    if (!(value > -0.5 && value < static_cast<double>(range.max) + 0.5)) {
      errors.push_back(label_ + ", " + part + ": " + range.what + " " + shown + " " + range.unit +
                       " liegt nicht zwischen 0 und " + std::to_string(range.max) + " " + range.unit + ".");
      return false;
    }
    // Half-even rounding takes 62.5 to 62 and 63.5 to 64; a value that is already whole passes
    // without a note.
    const double whole = static_cast<double>(numbers::roundHalfEven(value));
    if (whole != value) {
      brew_.notes.push_back(part + ": " + range.what + " " + shown + " " + range.unit + " auf " +
                            numbers::formatShortest(whole) + " " + range.unit + " gerundet.");
      value = whole;
    }
    return true;
  }

  void checkRest(std::size_t i, KbhRest& rest) {
    const std::string part = "Rast " + std::to_string(i + 1) + " " + quotedName(rest.name);
    // Both results are ignored on purpose of completeness: a bad temperature does not hide a bad
    // duration of the same rest.
    wholeText(rest.tempText, part, kTemperature, brew_.errors);
    wholeText(rest.durationText, part, kDuration, brew_.errors);
  }

  void checkHops(std::vector<KbhHop>& hops, bool timed) {
    for (KbhHop& hop : hops) {
      // An amount that is no finite number stays as the source wrote it and raises no error.
      if (const auto amount = numbers::parseReal(hop.amountText); amount && std::isfinite(static_cast<double>(*amount))) {
        hop.amountText = amountText(static_cast<double>(*amount));
      }
      // First-wort and knock-out hops have no boil time of their own, so only timed additions get
      // one checked.
      if (!timed) continue;
      wholeValue(hop.zeitMin, "Gabe " + quotedName(hop.name), kDuration, brew_.boilErrors);
    }
  }

  void checkBoil() {
    if (brew_.firstWortHops.state == PartState::Read) checkHops(brew_.firstWortHops.value, false);
    checkHops(brew_.knockOut, false);
    if (brew_.additions.state == PartState::Read) checkHops(brew_.additions.value, true);
    if (brew_.postIsomerisationMin.state == PartState::Read) {
      wholeValue(brew_.postIsomerisationMin.value, "Nachisomerisierungszeit", kDuration, brew_.boilErrors);
    }
    // The boil time is settled only when every time before it was accepted; otherwise the longest
    // addition could be one that was refused.
    if (brew_.boilMin.state != PartState::Read || !brew_.boilErrors.empty()) return;
    const KbhHop* longest = nullptr;
    for (const KbhHop& hop : brew_.additions.value) {
      // The strict comparison keeps the first of several additions with equal times, which is the
      // one the note names.
      if (!longest || hop.zeitMin > longest->zeitMin) longest = &hop;
    }
    double& boil = brew_.boilMin.value;
    // Zero or less counts as "not given". With a boil of 0 and additions at 60 and 15 minutes, the
    // boil becomes 60.
    if (boil <= 0) {
      if (!longest || longest->zeitMin <= 0) {
        brew_.boilErrors.push_back(label_ + ": keine Kochdauer angegeben und keine Hopfengabe mit Kochzeit.");
        return;
      }
      boil = longest->zeitMin;
      brew_.notes.push_back("Keine Kochdauer angegeben: die längste Gabe (" + quotedName(longest->name) + ", " +
                            numbers::formatShortest(boil) + " min) gibt die Kochdauer.");
      return;
    }
    if (!wholeValue(boil, "Kochdauer", kDuration, brew_.boilErrors)) return;
    // An addition cannot boil longer than the wort: a boil of 60 with an addition at 75 is raised
    // to 75, with a note.
    if (longest && longest->zeitMin > boil) {
      brew_.notes.push_back("Die Gabe " + quotedName(longest->name) + " kocht " + numbers::formatShortest(longest->zeitMin) +
                            " min, länger als die Kochdauer von " + numbers::formatShortest(boil) +
                            " min: die Kochdauer wird " + numbers::formatShortest(longest->zeitMin) + " min.");
      boil = longest->zeitMin;
    }
  }

  KbhBrew& brew_;
  std::string label_;
};

// Byte offset after `chars` UTF-8 characters.
std::size_t byteOffset(const std::string& utf8, std::size_t chars) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < utf8.size() && n < chars; ++n) {
    // Steps over the lead byte, then over continuation bytes (10xxxxxx), so a cut never splits a
    // character: two characters of "Süd" give offset 3. A text that is too short gives its full
    // size.
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

std::string trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

}  // namespace

void checkBrew(KbhBrew& brew, const std::string& label) { Checker(brew, label).run(); }

std::string brewLabel(const char* kind, const std::string& id, const std::string& name) {
  return std::string(kind) + " " + id + (name.empty() ? "" : " " + quotedName(name));
}

std::string fitText(const std::string& utf8, std::size_t chars) {
  std::string text = utf8;
  if (text::characterCount(text) <= chars) return text;
  // "Maltoserast (1. Verzuckerung)" is a Maltoserast first of all.
  const auto open = text.find('(');
  // A text that starts with its bracket is left alone, as nothing would remain in front. An
  // unclosed bracket drops everything up to the end.
  if (open != std::string::npos && open > 0) {
    const auto close = text.find(')', open);
    std::string without = trimmed(text.substr(0, open) + (close == std::string::npos ? "" : text.substr(close + 1)));
    if (!without.empty()) text = without;
    if (text::characterCount(text) <= chars) return text;
  }
  // `chars` must be at least 1, or this subtraction wraps around.
  const std::size_t keep = chars - 1;  // room for "…"
  std::size_t cut = byteOffset(text, keep);
  // With 18 characters allowed, "Kombirast Verzuckerung" may keep 17; the blank at 9 lies past the
  // halfway offset 8, so the result is "Kombirast…". An earlier blank would waste too much room,
  // and the word is cut instead.
  const auto blank = text.rfind(' ', cut);
  if (blank != std::string::npos && blank >= byteOffset(text, keep / 2)) cut = blank;
  return trimmed(text.substr(0, cut)) + "…";
}

std::string amountText(double amount) {
  // Rounds in hundredths, half to even: 0.125 becomes 12.5, then 12, and gives "0.12".
  return numbers::formatShortest(static_cast<double>(numbers::roundHalfEven(static_cast<long double>(amount) * 100)) / 100);
}

}  // namespace treberon::kbh
