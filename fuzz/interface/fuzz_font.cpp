// The texture font's files on arbitrary bytes: the input is cut into a
// glyph sheet, its alpha sheet and a glyph-rectangle file, which the font
// loads through both of its entries; whatever it loads must then measure
// and draw any text without reading outside its tables.
//
// Input: one byte of which files exist (bit 0 sheet, bit 1 alpha sheet,
// bit 2 rectangle file), two little-endian 16-bit lengths of the sheet and
// of the alpha sheet, the two sheets, then the rectangle file. The text to
// measure is the input itself.
//
// No GL context: gl_shim.cpp stands in for the calls the font makes.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_file.h"
#include "interface/FontTableau.h"
#include "interface/ZelFatal.h"

namespace {

void Use(CGL_FontTableau& font, const std::string& text) {
    const int height = font.FontHeight();
    const int width = font.FontWidth(text.c_str());
    // Every byte on its own, so that each of the 256 rectangles counts.
    long sum = 0;
    for (int c = 1; c < 256; ++c) {
        const char one[2] = {static_cast<char>(c), 0};
        sum += font.FontWidth(one);
    }
    (void)height;
    (void)width;
    (void)sum;
    font.DrawString(text.c_str(), 3, 5);
    font.DrawStringRaw(text.c_str(), -1.0f, 2.0f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > (1u << 20)) return 0;
    const unsigned present = data[0];
    size_t sheetLen = data[1] | data[2] << 8;
    size_t alphaLen = data[3] | data[4] << 8;
    const uint8_t* p = data + 5;
    size_t left = size - 5;
    sheetLen = sheetLen < left ? sheetLen : left;
    const uint8_t* sheet = p;
    p += sheetLen, left -= sheetLen;
    alphaLen = alphaLen < left ? alphaLen : left;
    const uint8_t* alpha = p;
    p += alphaLen, left -= alphaLen;

    const std::string dir = FuzzScratchDir() + "font";
    static const bool made = [&] { return mkdir(dir.c_str(), 0700) == 0; }();
    if (!made) std::abort();
    const std::string sheetFile = dir + "/f.tga", alphaFile = dir + "/A_f.tga", rectFile = dir + "/R_f.bin";
    std::remove(sheetFile.c_str());
    std::remove(alphaFile.c_str());
    std::remove(rectFile.c_str());
    if (present & 1) FuzzWriteFile(sheetFile, sheet, sheetLen);
    if (present & 2) FuzzWriteFile(alphaFile, alpha, alphaLen);
    if (present & 4) FuzzWriteFile(rectFile, p, left);
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (int entry = 0; entry < 2; ++entry) {
        CGL_FontTableau font;
        try {
            const bool loaded = entry == 0 ? font.Load(dir.c_str(), "f", 768)
                                           : font.Load(sheetFile.c_str(), alphaFile.c_str(), rectFile.c_str(), 600);
            // Loaded or not, the font measures and draws from its tables.
            (void)loaded;
            Use(font, text);
        } catch (const CZelFatalEnd&) {
            // No rectangle file: the end of this input, as the program's.
        }
    }
    return 0;
}
