#include "tools/datagen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>

namespace datagen {

namespace {

// Byte values that are characters in ISO-8859-1 (the rest are control codes
// and keep an empty rectangle).
bool Printable(int c) { return (c >= 32 && c <= 126) || c >= 160; }

class Library {
public:
    Library() {
        if (FT_Init_FreeType(&lib_)) throw std::runtime_error("cannot start FreeType");
    }
    ~Library() { FT_Done_FreeType(lib_); }
    FT_Library get() const { return lib_; }

private:
    FT_Library lib_ = nullptr;
};

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

}  // namespace

FontSheet RenderFont(const FontSpec& spec) {
    Library lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib.get(), spec.face, 0, &face)) throw std::runtime_error(std::string("cannot load font ") + spec.face);
    struct FaceGuard {
        FT_Face f;
        ~FaceGuard() { FT_Done_Face(f); }
    } guard{face};
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(spec.pixels));
    // The line: the face's ascender and descender, widened where a glyph of
    // the set reaches further (accented capitals), so that none is clipped.
    int ascent = int((face->size->metrics.ascender + 63) >> 6);
    int descent = int((-face->size->metrics.descender + 63) >> 6);
    // The cell of a glyph is its advance, or its picture's width where the
    // picture is wider (antialiased edges of A, V, W...).
    std::array<int, 256> cellW{};
    for (int c = 0; c < 256; ++c) {
        if (!Printable(c)) continue;
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER)) throw std::runtime_error("glyph missing");
        const FT_GlyphSlot g = face->glyph;
        cellW[c] = std::max(int((g->advance.x + 32) >> 6), int(g->bitmap.width));
        if (g->bitmap.rows > 0) {
            ascent = std::max(ascent, int(g->bitmap_top));
            descent = std::max(descent, int(g->bitmap.rows) - int(g->bitmap_top));
        }
    }
    FontSheet sheet;
    sheet.lineHeight = ascent + descent;
    const int lineH = sheet.lineHeight;
    const int sheetW = spec.pixels > 18 ? 512 : 256;
    int x = 1, y = 1;
    for (int c = 0; c < 256; ++c) {
        if (!Printable(c)) continue;
        if (x + cellW[c] + 1 > sheetW) {
            x = 1;
            y += lineH + 1;
        }
        sheet.rects[c] = {x, y, x + cellW[c], y + lineH};
        x += cellW[c] + 1;
    }
    const int sheetH = NextPowerOfTwo(y + lineH + 1);
    sheet.colour = ByteImage(sheetW, sheetH, 3);
    std::fill(sheet.colour.px.begin(), sheet.colour.px.end(), uint8_t(255));
    sheet.alpha = ByteImage(sheetW, sheetH, 1);

    // Second pass: each glyph into its cell on the baseline (one pixel of
    // empty sheet lies between cells, so linear filtering never mixes two).
    for (int c = 0; c < 256; ++c) {
        if (!Printable(c)) continue;
        if (FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER)) throw std::runtime_error("glyph missing");
        const FT_Bitmap& bm = face->glyph->bitmap;
        const GlyphRect& r = sheet.rects[c];
        // Moved sideways as little as needed to lie inside its cell.
        int ox = r.left + std::clamp(int(face->glyph->bitmap_left), 0, (r.right - r.left) - int(bm.width));
        int oy = r.top + ascent - face->glyph->bitmap_top;
        for (unsigned j = 0; j < bm.rows; ++j)
            for (unsigned i = 0; i < bm.width; ++i) {
                int sx = ox + int(i), sy = oy + int(j);
                if (sx < r.left || sx >= r.right || sy < r.top || sy >= r.bottom) continue;  // never happens
                uint8_t v = bm.buffer[int(j) * bm.pitch + int(i)];
                uint8_t& dst = sheet.alpha.px[size_t(sy) * sheetW + sx];
                dst = std::max(dst, v);
            }
    }
    return sheet;
}

std::string RectBytes(const FontSheet& sheet) {
    std::string out;
    out.reserve(4096);
    for (const GlyphRect& r : sheet.rects)
        for (int32_t v : {r.left, r.top, r.right, r.bottom})
            for (int b = 0; b < 4; ++b) out.push_back(char(uint32_t(v) >> (8 * b) & 0xFF));
    return out;
}

}  // namespace datagen
