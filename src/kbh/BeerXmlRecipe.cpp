/*
 * Builds a brew record from the text fields of one recipe, part by part. A text that is no number
 * marks its part with a field error and adds a notice, while the other parts are still read. The
 * mash-in is taken from the first rest, so the rests must be read before it.
 */
#include "kbh/BeerXmlRecipe.h"

#include <algorithm>

#include "core/Numbers.h"
#include "core/Text.h"
#include "kbh/KbhTexts.h"

namespace treberon::kbh {
namespace {

// The round trip through Windows-1252 limits a name to what that character set can hold.
std::string shown(const std::string& utf8) { return text::fromWindows1252(text::toWindows1252(utf8)); }

// A number as the rest fields show it; nothing when the text is none.
std::optional<std::string> numberText(const std::string& value) {
  const auto number = numbers::parseReal(value);
  if (!number) return std::nullopt;
  return numbers::formatShortest(static_cast<double>(*number));
}

}  // namespace

KbhBrew brewFromBeerXml(const BeerXmlRecipeText& recipe, std::size_t number, std::vector<std::string>& notices) {
  KbhBrew brew;
  brew.id = numbers::formatInt(static_cast<std::int64_t>(number));
  brew.name = shown(recipe.name);
  // Only the first failure of a part adds a notice: three hops with unreadable amounts in the
  // additions give one.
  const auto fail = [&](PartState& state) {
    if (state != PartState::FieldError) notices.emplace_back(kNoEntry);
    state = PartState::FieldError;
  };

  brew.rests.state = PartState::Read;
  for (const BeerXmlStep& step : recipe.steps) {
    const auto temp = numberText(step.stepTemp);
    const auto time = numberText(step.stepTime);
    if (!temp || !time) {
      fail(brew.rests.state);
      // One bad step ends the rests: if the third of four fails, the first two are kept.
      break;
    }
    brew.rests.value.push_back({shown(step.name), *temp, *time});
  }
  brew.mashInC.state = PartState::Read;
  if (brew.rests.value.empty()) {
    // A recipe without steps fails here alone; an unreadable first step fails both parts and gives
    // two notices.
    fail(brew.mashInC.state);
  } else {
    brew.mashInC.value = static_cast<double>(*numbers::parseReal(brew.rests.value.front().tempText));
  }

  const auto boil = numbers::parseReal(recipe.boilTime);
  brew.boilMin.state = boil ? PartState::Read : PartState::FieldError;
  if (boil) brew.boilMin.value = static_cast<double>(*boil);
  else notices.emplace_back(kNoEntry);

  brew.firstWortHops.state = PartState::Read;
  brew.additions.state = PartState::Read;
  for (const BeerXmlHop& hop : recipe.hops) {
    const bool firstWort = text::equalsIgnoreCase(hop.use, "First Wort");
    const bool boiled = text::equalsIgnoreCase(hop.use, "Boil") || text::equalsIgnoreCase(hop.use, "Aroma");
    // Other uses are left out before their amount is read, so a bad amount there raises no notice.
    if (!firstWort && !boiled) continue;
    const auto kg = numbers::parseReal(hop.amountKg);
    if (!kg) {
      fail(firstWort ? brew.firstWortHops.state : brew.additions.state);
      // Unlike a bad step, a bad hop is only skipped and the later ones are still read.
      continue;
    }
    // Grams to the hundredth: kilograms in binary would show 28.000000000000004.
    const double grams = static_cast<double>(numbers::roundHalfEven(*kg * 100000)) / 100;
    // For 0.028 kg the rounding gives 2800 hundredths, hence 28 grams. First-wort hops keep the
    // time 0, as their TIME is not read.
    KbhHop entry{numbers::formatShortest(grams), shown(hop.name), 0.0};
    if (firstWort) {
      brew.firstWortHops.value.push_back(entry);
      continue;
    }
    const auto time = numbers::parseReal(hop.time);
    if (!time) {
      fail(brew.additions.state);
      continue;
    }
    entry.zeitMin = static_cast<double>(*time);
    brew.additions.value.push_back(entry);
  }
  // Stable, so hops with equal times keep their file order: times 10, 60, 10 become 60, first 10,
  // second 10.
  std::stable_sort(brew.additions.value.begin(), brew.additions.value.end(),
                   [](const KbhHop& a, const KbhHop& b) { return a.zeitMin > b.zeitMin; });
  // BeerXML 1.0 keeps no whirlpool time.
  brew.postIsomerisationMin = {0.0, PartState::Read};
  return brew;
}

}  // namespace treberon::kbh
