/*
 * Decodes a colour JPEG to 24-bit pixels, converts them to the wanted kind's component count and
 * writes them out as a new file.
 */
#include "viewer/jpeg_kinds.h"

#include <vector>

#include "files/GraflibJpeg.h"
#include "support/jpeg_file.h"

namespace astrotest {

bool RewriteJpeg(const std::string& from, const std::string& to, JpegKind kind) {
    CGraflibJpeg in;
    try {
        in.Read(from.c_str(), nullptr);
    } catch (const CGraflibException&) {
        return false;
    }
    const unsigned char* rgb = static_cast<const unsigned char*>(in.data);
    if (rgb == nullptr || in.bpp != 24) {
        // Reached with a null buffer too, where delete[] does nothing.
        delete[] rgb;
        return false;
    }
    const int components = kind == JpegKind::kGrey ? 1 : kind == JpegKind::kCmyk ? 4 : 3;
    std::vector<unsigned char> px(static_cast<size_t>(in.width) * in.height * components);
    for (size_t i = 0; i < static_cast<size_t>(in.width) * in.height; i++) {
        const unsigned char* s = rgb + i * 3;
        unsigned char* d = &px[i * components];
        if (kind == JpegKind::kGrey) {
            // The weights add up to 100, so white stays 255 and pure red 200 gives 60.
            d[0] = static_cast<unsigned char>((s[0] * 30 + s[1] * 59 + s[2] * 11) / 100);
        } else if (kind == JpegKind::kCmyk) {
            // Inks are the complement of the light, with black left at 0: red 200 becomes cyan 55.
            for (int k = 0; k < 3; k++) d[k] = static_cast<unsigned char>(255 - s[k]);
            d[3] = 0;
        } else {
            for (int k = 0; k < 3; k++) d[k] = s[k];
        }
    }
    delete[] rgb;
    // Progressive pixels are plain RGB; only the last argument sets that kind apart.
    return WriteJpegPixels(to, in.width, in.height, components, px.data(), 90, kind == JpegKind::kProgressive);
}

}  // namespace astrotest
