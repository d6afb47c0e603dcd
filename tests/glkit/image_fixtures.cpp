#include "image_fixtures.h"

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"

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

namespace {

// Pixel rows as the TGA writer takes them, top first.
bool sWriteTga(const std::string& path, int w, int h, int bpp, std::vector<unsigned char>& rows) {
    CGraflibTga tga;
    tga.data = rows.data();
    tga.width = w;
    tga.height = h;
    tga.bpp = bpp;
    const bool ok = tga.Write(path.c_str(), false, nullptr) != 0;
    tga.data = nullptr;
    return ok;
}

}  // namespace

bool WriteTga24(const std::string& path, int w, int h, const RgbAt& at) {
    std::vector<unsigned char> rows = RgbRows(w, h, at);
    for (size_t i = 0; i + 2 < rows.size(); i += 3) std::swap(rows[i], rows[i + 2]);  // file order: b, g, r
    return sWriteTga(path, w, h, 24, rows);
}

bool WriteTga8(const std::string& path, int w, int h, const GreyAt& at) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) px[static_cast<size_t>(y) * w + x] = at(x, y);
    return sWriteTga(path, w, h, 8, px);
}

bool WriteJpeg(const std::string& path, int w, int h, const RgbAt& at, int quality) {
    std::vector<unsigned char> rows = RgbRows(w, h, at);
    CGraflibJpeg jpeg;
    jpeg.data = rows.data();
    jpeg.width = w;
    jpeg.height = h;
    jpeg.bpp = 24;
    jpeg.quality = quality;
    bool ok = true;
    try {
        jpeg.Write(path.c_str(), false, nullptr);
    } catch (const CGraflibException&) {
        ok = false;
    }
    jpeg.data = nullptr;
    return ok;
}

Rgb PositionColour(int x, int y) {
    return Rgb{static_cast<unsigned char>(x * 7 + y), static_cast<unsigned char>(y * 5 + (x >> 5)),
               static_cast<unsigned char>(x ^ (y * 3))};
}

}  // namespace glkittest
