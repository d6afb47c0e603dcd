/*
 * Builds test images by calling a pixel function for each column and row into a tightly packed
 * buffer, top row first, and hands that buffer to the image library's writers, whose success flag
 * is returned.
 */
#include "image_fixtures.h"

#include "tools/rgbfiles/RgbFiles.h"

namespace glkittest {

std::vector<unsigned char> RgbRows(int w, int h, const RgbAt& at) {
    std::vector<unsigned char> rows(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            Rgb c = at(x, y);
            unsigned char* p = &rows[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    return rows;
}

bool WriteTga24(const std::string& path, int w, int h, const RgbAt& at) {
    std::vector<unsigned char> rows = RgbRows(w, h, at);
    return rgbfiles::WriteTgaColour(path, w, h, rows.data(), false);
}

bool WriteTga8(const std::string& path, int w, int h, const GreyAt& at) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[static_cast<size_t>(y) * w + x] = at(x, y);
    return rgbfiles::WriteTgaGrey(path, w, h, px.data(), false);
}

bool WriteJpeg(const std::string& path, int w, int h, const RgbAt& at, int quality) {
    // The temporary rows live until the end of the full expression, so the pointer stays valid
    // during the write.
    return rgbfiles::WriteJpeg(path, w, h, RgbRows(w, h, at).data(), quality);
}

// The casts wrap modulo 256: x = 40, y = 2 gives red 282 - 256 = 26, green 10 + 1 = 11 and blue 40
// ^ 6 = 46.
Rgb PositionColour(int x, int y) {
    return Rgb{static_cast<unsigned char>(x * 7 + y), static_cast<unsigned char>(y * 5 + (x >> 5)),
               static_cast<unsigned char>(x ^ (y * 3))};
}

}  // namespace glkittest
