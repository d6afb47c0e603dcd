#pragma once
// Small image files for the texture tests, written with the image library's
// own writers. Pixels are given as red, green, blue (or grey) by a function
// of the column and row, row 0 at the top.
#include <functional>
#include <string>
#include <vector>

namespace glkittest {

struct Rgb {
    unsigned char r, g, b;
};
using RgbAt = std::function<Rgb(int x, int y)>;
using GreyAt = std::function<unsigned char(int x, int y)>;

// A 24-bit TGA file (top-left origin, raw). False when it cannot be written.
bool WriteTga24(const std::string& path, int w, int h, const RgbAt& at);
// An 8-bit grey TGA file without colour map.
bool WriteTga8(const std::string& path, int w, int h, const GreyAt& at);
// A colour JPEG file of the given quality.
bool WriteJpeg(const std::string& path, int w, int h, const RgbAt& at, int quality = 95);

// The pixels of a function as red, green, blue rows, top first.
std::vector<unsigned char> RgbRows(int w, int h, const RgbAt& at);

// Distinct colours that encode the position, to catch swapped or shifted tiles.
Rgb PositionColour(int x, int y);

}  // namespace glkittest
