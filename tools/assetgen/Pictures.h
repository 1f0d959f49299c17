#pragma once
// The picture sets of the Graphics folder, one writer per set.
#include "OutputFolder.h"

namespace assetgen {

void writeThermometers(const OutputFolder& out);
void writeLoadPictures(const OutputFolder& out);
void writeStatusPictures(const OutputFolder& out);
void writeButtonGlyphs(const OutputFolder& out);
void writeWarningPicture(const OutputFolder& out);
void writeProgramIcon(const OutputFolder& out);

} // namespace assetgen
