#pragma once
// Help/: the brewer's help pages, built into the generator from help/ and
// copied byte for byte.
#include "OutputFolder.h"

namespace assetgen {

void writeHelpPages(const OutputFolder& out);

} // namespace assetgen
