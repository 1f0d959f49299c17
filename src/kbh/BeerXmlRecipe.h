#pragma once
// A BeerXML recipe into the brew record, by the same rules as a KBH brew:
// the mash steps are the rests (the first one gives the mash-in), first-wort
// hops, boil and aroma hops at their TIME; dry and mash hops are no part of
// the boil.
#include <optional>
#include <string>
#include <vector>

#include "kbh/KbhBrew.h"

namespace treberon::kbh {

// The fields of a recipe as the XML holds them (text of each element).
struct BeerXmlStep {
  std::string name, type, stepTemp, stepTime;
};
struct BeerXmlHop {
  std::string name, use, amountKg, time;
};
struct BeerXmlRecipeText {
  std::string name, boilTime;
  std::vector<BeerXmlStep> steps;
  std::vector<BeerXmlHop> hops;
};

// Also adds one "Kein Eintrag in DB vorhanden." per part that cannot be read.
KbhBrew brewFromBeerXml(const BeerXmlRecipeText& recipe, std::size_t number, std::vector<std::string>& notices);

}  // namespace treberon::kbh
