#pragma once
// Writing pixel buffers as image files through the project's image library,
// for the build-time tools, the tests and the benchmarks. The image object
// only borrows the buffer while it writes.
#include <string>

namespace rgbfiles {

// Red, green, blue rows, top first, as a colour JPEG; false on failure.
bool WriteJpeg(const std::string& path, int w, int h, const unsigned char* rgb, int quality);
// Red, green, blue rows, top first, as a 24-bit TGA (stored blue, green,
// red), raw or run-length; false on failure.
bool WriteTgaColour(const std::string& path, int w, int h, const unsigned char* rgb, bool compress);
// One byte a pixel, top first, as an 8-bit grey TGA; false on failure.
bool WriteTgaGrey(const std::string& path, int w, int h, const unsigned char* grey, bool compress);

}  // namespace rgbfiles
