// Writing the file set and reading its sources: JPEG and TGA through the
// project's own image-file library, PNG through libpng.
#pragma once

#include "tools/datagen/core.h"

#include <string>

namespace datagen {

// Creates the folder and its parents; false on failure.
bool MakeDirs(const std::string& path);

// Each writer throws std::runtime_error when the file cannot be written.
void WriteJpeg(const std::string& path, const ByteImage& rgb, int quality);
void WriteTgaColour(const std::string& path, const ByteImage& rgb, bool compress);
void WriteTgaGrey(const std::string& path, const ByteImage& grey, bool compress);
// Throws std::runtime_error when the file cannot be read.
ByteImage ReadJpeg(const std::string& path);
// 8-bit grey or 24-bit colour (returned red, green, blue); throws
// std::runtime_error when the file cannot be read or has another depth.
ByteImage ReadTga(const std::string& path);
// Red, green, blue as an 8-bit PNG file; throws std::runtime_error when
// the file cannot be written.
void WritePng(const std::string& path, const ByteImage& rgb);
// Any PNG file, as red, green, blue, alpha (8 bits each); throws
// std::runtime_error when it cannot be read.
ByteImage ReadPng(const std::string& path);

}  // namespace datagen
