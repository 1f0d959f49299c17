// A BeerXML file: whatever it holds, the reader ends, and every recipe it
// gives turns into a listing and three plans of their full length.
#include "FuzzInput.h"
#include "kbh/KbhListing.h"
#include "kbh/KbhPlans.h"
#include "platform/QtBeerXmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace treberon;
  QtBeerXmlParser parser;
  const kbh::BeerXmlRecipes read = parser.parse(treberon::fuzz::bytesOf(data, size));
  for (const kbh::KbhBrew& brew : read.recipes) {
    (void)kbh::listingLines(brew);
    for (const kbh::Plan plan : {kbh::Plan::Mash, kbh::Plan::Boil, kbh::Plan::Combined}) {
      fuzz::require(kbh::buildPlan(brew, plan, kbh::PlanOptions{}).size() == kbh::kPlanLines, "every plan has its lines");
    }
  }
  return 0;
}
