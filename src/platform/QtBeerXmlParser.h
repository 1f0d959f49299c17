#pragma once
// BeerXML through Qt's QXmlStreamReader. A file that declares entities is
// refused: external entities are never resolved, internal ones are no part
// of BeerXML.
#include "kbh/BeerXmlSource.h"

namespace treberon {

class QtBeerXmlParser : public kbh::BeerXmlParser {
 public:
  kbh::BeerXmlRecipes parse(std::string_view bytes) override;
};

}  // namespace treberon
