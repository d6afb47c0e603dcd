#pragma once
// A picture of the file set written again as another kind of JPEG file, for
// tests of what the program does with each kind in place of a body's map.
#include <string>

namespace astrotest {

enum class JpegKind {
    kGrey,         // one component
    kCmyk,         // four components (C, M, Y, K), as print files have
    kProgressive,  // colour, in successive scans
};

// Reads the colour JPEG `from` and writes it to `to` as that kind; false
// when either fails.
bool RewriteJpeg(const std::string& from, const std::string& to, JpegKind kind);

}  // namespace astrotest
