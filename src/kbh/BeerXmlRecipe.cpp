/*
 * Turns the text fields of one recipe into a KbhBrew. RecipeConversion runs its four readers over
 * the recipe, each filling its part of brew_, then sorts the additions and hands the record to
 * checkBrew. A part that cannot be read gets the state FieldError and a message through
 * fieldError, while an ingredient left out on purpose becomes a note. Reading goes on after an
 * error, so one pass can report several.
 */
#include "kbh/BeerXmlRecipe.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/Text.h"
#include "kbh/BrewCheck.h"

namespace treberon::kbh {
namespace {

// The way through Windows-1252 and back leaves only characters which that code page can hold, in
// names and messages alike.
std::string shown(const std::string& utf8) { return text::fromWindows1252(text::toWindows1252(utf8)); }

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> number(const std::string& text) {
  const auto value = numbers::parseReal(text);
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

// A temperature of the display fields ("75.0 C", "167 F"), in °C.
std::optional<double> displayTemperature(const std::string& text) {
  std::string t = trimmed(text);
  bool fahrenheit = false;
  // A text without a unit letter is taken as Celsius. "167 F" loses its letter and becomes (167 -
  // 32) * 5 / 9 = 75.
  if (!t.empty() && (t.back() == 'F' || t.back() == 'f' || t.back() == 'C' || t.back() == 'c')) {
    fahrenheit = t.back() == 'F' || t.back() == 'f';
    t.pop_back();
    // The degree sign takes more than one byte in UTF-8, so its length comes from the string
    // instead of a second pop_back.
    if (t.ends_with("°")) t.resize(t.size() - std::string("°").size());
  }
  const auto value = number(t);
  if (!value) return std::nullopt;
  return fahrenheit ? (*value - 32) * 5 / 9 : *value;
}

bool isUse(const std::string& use, std::string_view word) { return text::equalsIgnoreCase(trimmed(use), word); }

// Works for one recipe and one call: convert moves brew_ out at the end. The recipe and the
// notices are held by reference and must outlive the object.
class RecipeConversion {
 public:
  RecipeConversion(const BeerXmlRecipeText& recipe, std::size_t number, std::vector<std::string>& notices)
      : recipe_(recipe), notices_(notices) {
    brew_.id = numbers::formatInt(static_cast<std::int64_t>(number));
    brew_.name = shown(trimmed(recipe.name));
    label_ = brewLabel("Rezept", brew_.id, brew_.name);
  }

  KbhBrew convert() {
    readSteps();
    readBoil();
    readHops();
    readMiscs();
    // BeerXML 1.0 keeps no whirlpool time.
    brew_.postIsomerisationMin = {0.0, PartState::Read};
    // Longest time first. The sort is stable, so equal times keep their reading order, hops before
    // other ingredients: a hop at 10, a hop at 60 and a spice at 10 become hop 60, hop 10, spice
    // 10.
    std::stable_sort(brew_.additions.value.begin(), brew_.additions.value.end(),
                     [](const KbhHop& a, const KbhHop& b) { return a.zeitMin > b.zeitMin; });
    checkBrew(brew_, label_);
    return std::move(brew_);
  }

 private:
  // The message goes to the caller's notices and to the brew. `boil` picks the brew's list:
  // boilErrors for boil time, hops and other ingredients, errors for the mash.
  void fieldError(std::string message, bool boil = false) {
    message = label_ + ", " + message;
    notices_.push_back(message);
    (boil ? brew_.boilErrors : brew_.errors).push_back(std::move(message));
  }

  void readSteps() {
    brew_.rests.state = PartState::Read;
    for (std::size_t i = 0; i < recipe_.steps.size(); ++i) {
      const BeerXmlStep& step = recipe_.steps[i];
      const std::string name = shown(trimmed(step.name));
      const std::string where = "Maischschritt " + std::to_string(i + 1) + (name.empty() ? "" : " „" + name + "“");
      const std::string temp = trimmed(step.stepTemp.value_or(""));
      const std::string time = trimmed(step.stepTime.value_or(""));
      // A step lacking either field is dropped and the loop goes on. With both missing, the
      // message names STEP_TEMP alone.
      if (temp.empty() || time.empty()) {
        brew_.rests.state = PartState::FieldError;
        fieldError(where + ": das Feld " + (temp.empty() ? "STEP_TEMP" : "STEP_TIME") + " fehlt oder ist leer.");
        continue;
      }
      // Temperature and time are kept as text and not parsed here. A second step without a name is
      // called "Rast 2".
      KbhRest rest{name.empty() ? "Rast " + std::to_string(i + 1) : name, temp, time};
      describe(step, i == 0, rest);
      brew_.rests.value.push_back(std::move(rest));
    }
    brew_.mashInC.state = PartState::Read;
    if (recipe_.steps.empty()) {
      brew_.mashInC.state = PartState::FieldError;
      fieldError("MASH: das Rezept hat keinen Maischschritt.");
      return;
    }
    // With steps present but no rest kept, each step has already been reported above, so no
    // further message is added.
    if (brew_.rests.value.empty()) return;
    const auto first = number(brew_.rests.value.front().tempText);
    if (!first) {
      brew_.mashInC.state = PartState::FieldError;  // the rest's own message says why
      return;
    }
    brew_.mashInC.value = *first;
    // The water's temperature replaces the rest's only when it is higher: a rest at 65 with an
    // INFUSE_TEMP of 72 gives a mash-in of 72 and a note with both numbers. An equal, lower or
    // unreadable value leaves the 65.
    if (const auto strike = displayTemperature(recipe_.steps.front().infuseTemp);
        strike && *strike > brew_.mashInC.value && isUse(recipe_.steps.front().type, "Infusion")) {
      brew_.notes.push_back("Einmaischen: das Wasser wird auf " + numbers::formatShortest(*strike) +
                            " °C geheizt (INFUSE_TEMP), die Maische hat dann " + brew_.rests.value.front().tempText + " °C.");
      brew_.mashInC.value = *strike;
    }
  }

  // An infusion after the mash-in adds hot water, a decoction boils a part
  // of the mash: both are the brewer's work.
  void describe(const BeerXmlStep& step, bool first, KbhRest& rest) const {
    if (isUse(step.type, "Decoction")) {
      rest.kind = RestKind::Decoction;
      const std::string amount = trimmed(step.decoctionAmount);
      rest.call = "Dekoktion: " + (amount.empty() ? std::string("einen Teil") : shown(amount)) +
                  " der Maische ziehen, aufkochen, zurückgeben";
      return;
    }
    const auto litres = number(trimmed(step.infuseAmount));
    // The first step's water belongs to the mash-in, and without a positive amount there is
    // nothing to pour, so in both cases the rest keeps its default kind and gets no call.
    if (first || !isUse(step.type, "Infusion") || !litres || *litres <= 0) return;
    rest.kind = RestKind::Infusion;
    const auto temp = displayTemperature(step.infuseTemp);
    // A missing temperature is left out of the call. A half is rounded to the even degree, so 92.5
    // is shown as 92.
    rest.call = "Zubrühen: " + amountText(*litres) + " l Wasser" +
                (temp ? " mit " + numbers::formatInt(numbers::roundHalfEven(*temp)) + " °C" : std::string());
  }

  void readBoil() {
    const std::string boil = trimmed(recipe_.boilTime);
    brew_.boilMin.state = PartState::Read;
    if (boil.empty()) return;  // the longest hop gives the boil time
    const auto minutes = number(boil);
    // An empty BOIL_TIME has already returned without an error; one that holds something other
    // than a number is reported and bars the value.
    if (!minutes) {
      brew_.boilMin.state = PartState::FieldError;
      fieldError("BOIL_TIME: „" + shown(boil) + "“ ist keine Zahl.", true);
      return;
    }
    brew_.boilMin.value = *minutes;
  }

  // An amount of the file in kilograms or litres, in grams or millilitres.
  std::optional<std::string> amountOf(const std::string& text, const std::string& where) {
    const auto amount = number(trimmed(text));
    // Zero passes as an amount, a negative one does not. "0.025" is handed on as 25.
    if (!amount || *amount < 0) {
      fieldError(where + ": AMOUNT „" + shown(trimmed(text)) + "“ ist keine Menge.", true);
      return std::nullopt;
    }
    return amountText(*amount * 1000);
  }

  std::optional<double> timeOf(const std::string& text, const std::string& where) {
    const auto minutes = number(trimmed(text));
    if (!minutes) fieldError(where + ": TIME „" + shown(trimmed(text)) + "“ ist keine Zahl.", true);
    return minutes;
  }

  void readHops() {
    brew_.firstWortHops.state = PartState::Read;
    brew_.additions.state = PartState::Read;
    for (const BeerXmlHop& hop : recipe_.hops) {
      const std::string name = shown(trimmed(hop.name));
      const std::string where = "Hopfen „" + name + "“";
      const bool firstWort = isUse(hop.use, "First Wort");
      const bool boiled = isUse(hop.use, "Boil");
      const bool knockOut = isUse(hop.use, "Aroma") || isUse(hop.use, "Whirlpool");
      // The use is settled before amount and time are read, so a dry hop with broken fields gives
      // a note and no error.
      if (!firstWort && !boiled && !knockOut) {
        brew_.notes.push_back(where + " (" + shown(trimmed(hop.use)) + ") gehört nicht zum Brautag und fehlt im Rezept.");
        continue;
      }
      const auto grams = amountOf(hop.amountKg, where);
      // The error is marked on the list the hop was meant for; a knock-out hop is charged to the
      // additions.
      if (!grams) {
        (firstWort ? brew_.firstWortHops.state : brew_.additions.state) = PartState::FieldError;
        continue;
      }
      KbhHop entry{*grams, name, 0.0};
      // First-wort hops leave before TIME is read, so a missing time is no error for them and
      // zeitMin stays 0.
      if (firstWort) {
        brew_.firstWortHops.value.push_back(entry);
        continue;
      }
      const auto time = timeOf(hop.time, where);
      if (!time) {
        brew_.additions.state = PartState::FieldError;
        continue;
      }
      if (knockOut) {
        // The TIME of an aroma hop is its steep time after the boil.
        if (*time > 0) entry.note = numbers::formatInt(numbers::roundHalfEven(*time)) + " min ziehen lassen";
        brew_.knockOut.push_back(entry);
        continue;
      }
      entry.zeitMin = *time;
      brew_.additions.value.push_back(entry);
    }
  }

  void readMiscs() {
    for (const BeerXmlMisc& misc : recipe_.miscs) {
      const std::string name = shown(trimmed(misc.name));
      const std::string where = "Zutat „" + name + "“";
      if (!isUse(misc.use, "Boil")) {
        brew_.notes.push_back(where + " (" + shown(trimmed(misc.use)) + ") gehört nicht zum Kochen und fehlt im Rezept.");
        continue;
      }
      // Both fields are read before either is tested, so one ingredient can give two messages. A
      // hop stops at its first.
      const auto amount = amountOf(misc.amount, where);
      const auto time = timeOf(misc.time, where);
      if (!amount || !time) {
        brew_.additions.state = PartState::FieldError;
        continue;
      }
      // The flag tells kilograms from litres, and amountOf has multiplied by 1000 either way:
      // "0.005" is 5 g with TRUE and 5 ml with anything else.
      const bool weight = isUse(misc.amountIsWeight, "TRUE");
      brew_.additions.value.push_back({*amount, name, *time, weight ? "g" : "ml"});
    }
  }

  const BeerXmlRecipeText& recipe_;
  std::vector<std::string>& notices_;
  KbhBrew brew_;
  std::string label_;
};

}  // namespace

KbhBrew brewFromBeerXml(const BeerXmlRecipeText& recipe, std::size_t number, std::vector<std::string>& notices) {
  return RecipeConversion(recipe, number, notices).convert();
}

}  // namespace treberon::kbh
