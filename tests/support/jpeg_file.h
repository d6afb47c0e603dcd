#pragma once
// JPEG fixtures of every kind libjpeg writes: the image library writes
// colour only, and tests also need grey, CMYK and progressive files.
#include <string>

namespace astrotest {

// Rows of `components` bytes a pixel, top first (1 grey, 3 red, green,
// blue, 4 C, M, Y, K), written by libjpeg at the quality, progressive or
// baseline; false when the file cannot be made.
bool WriteJpegPixels(const std::string& path, int w, int h, int components, const unsigned char* px, int quality,
                     bool progressive = false);

}  // namespace astrotest
