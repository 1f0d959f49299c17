#pragma once
// Where the import tab and treberon-import take their brews from: a KBH
// database or a BeerXML file, opened anew for every selection.
#include <cstddef>

#include "kbh/KbhBrew.h"
#include "kbh/KbhFilter.h"

namespace treberon::kbh {

class BrewSource {
 public:
  virtual ~BrewSource() = default;
  // The brew at `index` of the filtered brews; an index beyond the last
  // brew selects the last one.
  virtual BrewSelection select(BrewFilter filter, std::size_t index) = 0;
};

}  // namespace treberon::kbh
