#pragma once
// Where the import tab and treberon-import take their brews from: a KBH
// database or a BeerXML file, opened anew for every selection.
#include <cstddef>

#include "kbh/KbhBrew.h"
#include "kbh/KbhFilter.h"

namespace treberon::kbh {

// Every brew of a filter, read in one pass over the file.
struct BrewList {
  bool listed = false;  // as BrewSelection::listed
  std::vector<KbhBrew> brews;
  // Messages on the file as a whole, then on each brew (as many as brews).
  std::vector<std::string> notices;
  std::vector<std::vector<std::string>> brewNotices;
};

class BrewSource {
 public:
  virtual ~BrewSource() = default;
  // The brew at `index` of the filtered brews; an index beyond the last
  // brew selects the last one.
  virtual BrewSelection select(BrewFilter filter, std::size_t index) = 0;
  virtual BrewList all(BrewFilter filter) = 0;
};

}  // namespace treberon::kbh
