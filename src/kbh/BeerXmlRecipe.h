#pragma once
// A BeerXML recipe into the brew record, by the same rules as a KBH brew:
// the mash steps are the rests (the first one gives the mash-in, heated to
// its infusion temperature), infusions and decoctions are brewer calls;
// first-wort hops at the start of the boil, boil hops and other boil
// additions at their TIME, aroma and whirlpool hops at knock-out; dry and
// mash hops are no part of the brew day.
#include <optional>
#include <string>
#include <vector>

#include "kbh/KbhBrew.h"

namespace treberon::kbh {

// The fields of a recipe as the XML holds them (text of each element; an
// element that is not there reads as nothing).
struct BeerXmlStep {
  std::string name, type;
  std::optional<std::string> stepTemp, stepTime;
  std::string infuseAmount, infuseTemp, decoctionAmount;
};
struct BeerXmlHop {
  std::string name, use, amountKg, time;
};
struct BeerXmlMisc {
  std::string name, use, amount, amountIsWeight, time;
};
struct BeerXmlRecipeText {
  std::string name, boilTime;
  std::vector<BeerXmlStep> steps;
  std::vector<BeerXmlHop> hops;
  std::vector<BeerXmlMisc> miscs;
};

// Adds one message to `notices` per part that cannot be read, naming the
// recipe, the record and the field; they also bar the brew's conversion.
KbhBrew brewFromBeerXml(const BeerXmlRecipeText& recipe, std::size_t number, std::vector<std::string>& notices);

}  // namespace treberon::kbh
