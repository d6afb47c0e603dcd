// The texture font: loading the glyph sheet, its alpha sheet and the glyph
// rectangles, measuring texts and drawing them one quad per byte.
#include "interface/FontTableau.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "files/FileIO.h"
#include "interface/ZelFatal.h"
#include "interface/ZelNumbers.h"

namespace {

// One record is four 32-bit values: left, top, right, bottom. The record of byte value c starts at
// c * 16, so that of 'A' (65) starts at byte 1040.
constexpr int kRecordBytes = 16;
constexpr int kRectBytes = 256 * kRecordBytes;

// A signed 32-bit little-endian value, on any host.
int32_t sLittle32(const unsigned char* b) {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more is not
    // shifted into a sign bit.
    const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(u);
}

}  // namespace

bool CGL_FontTableau::Load(const char* dir, const char* name, int sh) {
    const std::string d = dir ? dir : "", n = name ? name : "";
    const std::string sheet = d + "/" + n + ".tga";
    const std::string alpha = d + "/A_" + n + ".tga";
    const std::string rects = d + "/R_" + n + ".bin";
    return Load(sheet.c_str(), alpha.c_str(), rects.c_str(), sh);
}

bool CGL_FontTableau::Load(const char* sheetFile, const char* alphaFile, const char* rectFile, int sh) {
    if (!LoadTextureTga2D(sheetFile, alphaFile, false, false)) {
        std::cout << "***** Font loading failed\n";
        return false;
    }
    screenHeight = sh;
    unsigned char bytes[kRectBytes] = {};
    size_t got = 0;
    // A named pipe, a device or a folder in the file's place is not opened
    // (a pipe would hold the program) and gives no bytes; only a file that
    // is not there, or cannot be opened, ends the program.
    const bool plain = CFileIO::IsPlainFile(rectFile);
    std::error_code ec;
    const bool there = rectFile != nullptr && std::filesystem::exists(rectFile, ec);
    std::FILE* f = plain ? std::fopen(rectFile, "rb") : nullptr;
    if (!there || (plain && !f)) {
        std::cout << "***** file error: " << (rectFile ? rectFile : "") << '\n';
        ZelFatalEnd();
    }
    if (f) {
        got = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }
    // Records the file does not hold whole stay empty: those bytes draw
    // nothing and measure 0.
    const size_t whole = got / kRecordBytes;
    if (got < sizeof bytes)
        std::cout << "***** glyph rectangle file too short (" << got << " of " << kRectBytes
                  << " bytes): " << rectFile << '\n';
    for (int c = 0; c < 256; c++)
        for (int k = 0; k < 4; k++)
            rect[c][k] = size_t(c) < whole ? sLittle32(bytes + c * kRecordBytes + 4 * k) : 0;
    for (int c = 0; c < 256; c++) ZelTexKoors(rect[c], width, height, texKoors[c]);
    return true;
}

int CGL_FontTableau::FontWidth(const char* s) {
    if (!s) return 0;
    int64_t sum = 0;
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(s); *b; b++) {
        // One operand is widened before the subtraction, so the difference is exact for any two
        // ints. A rectangle whose right edge lies left of its left edge reduces the sum.
        sum += static_cast<int64_t>(rect[*b][2]) - rect[*b][0];
        sum = ZelClampToInt(sum);  // a string of absurd glyphs saturates instead of wrapping
    }
    return static_cast<int>(sum);
}

// The height rests on record 32 alone, so a rectangle file of fewer than 528 bytes gives 0.
int CGL_FontTableau::FontHeight() { return ZelSpan(rect[32][1], rect[32][3]); }

void CGL_FontTableau::DrawString(const char* s, int x, int y) {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Turns the top edge, measured down, into the lower edge, measured up: with screenHeight 600,
    // y 10 and a line height of 20 the quads start at 570.
    const int64_t glY = static_cast<int64_t>(screenHeight) - y - FontHeight();
    DrawStringRaw(s, static_cast<float>(x), static_cast<float>(glY));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void CGL_FontTableau::DrawStringRaw(const char* s, float x, float y) {
    if (!s) return;
    // The bytes are read as unsigned so that 128 to 255 index the upper half of the tables instead
    // of becoming negative.
    for (const unsigned char* b = reinterpret_cast<const unsigned char*>(s); *b; b++) {
        const int* r = rect[*b];
        const float* t = texKoors[*b];
        const float w = static_cast<float>(static_cast<int64_t>(r[2]) - r[0]);
        const float h = static_cast<float>(static_cast<int64_t>(r[3]) - r[1]);
        glBindTexture(GL_TEXTURE_2D, id);
        glBegin(GL_TRIANGLE_STRIP);
        // The corners go bottom left, bottom right, top left, top right, the order in which a
        // strip's two triangles fill the quad. t[1], the sheet's bottom edge, goes with the lower
        // y.
        glTexCoord2f(t[0], t[1]);
        glVertex3f(x, y, 0.0f);
        glTexCoord2f(t[2], t[1]);
        glVertex3f(x + w, y, 0.0f);
        glTexCoord2f(t[0], t[3]);
        glVertex3f(x, y + h, 0.0f);
        glTexCoord2f(t[2], t[3]);
        glVertex3f(x + w, y + h, 0.0f);
        glEnd();
        // The next glyph starts where this one ends, using the same widths that FontWidth adds up.
        x += w;
    }
}
