// Texture fonts: a glyph sheet (white), its alpha sheet (coverage) and the
// 4096-byte table of glyph rectangles, one per byte value of ISO-8859-1.
#pragma once

#include "tools/datagen/core.h"

#include <array>
#include <string>

namespace datagen {

struct FontSpec {
    const char* name;  // file name stem: name.tga, A_name.tga, R_name.bin
    const char* face;  // TrueType file
    int pixels;        // em size in pixels
};

struct GlyphRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct FontSheet {
    ByteImage colour, alpha;
    std::array<GlyphRect, 256> rects;
    int lineHeight = 0;
};

// Throws std::runtime_error when the face cannot be loaded.
FontSheet RenderFont(const FontSpec& spec);
// The rectangle file: 256 records of four little-endian 32-bit integers.
std::string RectBytes(const FontSheet& sheet);

}  // namespace datagen
