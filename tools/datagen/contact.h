// The contact sheet: every image of a written file set, read back through
// the image library, with globes, rings, halo and font samples as the
// viewer would show them, as one PNG file.
#pragma once

#include <string>

namespace datagen {

// Throws std::runtime_error when a file of the set cannot be read.
void WriteContactSheet(const std::string& dataDir, const std::string& sheetPath);

}  // namespace datagen
