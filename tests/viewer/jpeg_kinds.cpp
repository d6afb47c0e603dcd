#include "viewer/jpeg_kinds.h"

#include <cstdio>
#include <vector>

#include "files/GraflibJpeg.h"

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
        delete[] rgb;
        return false;
    }
    FILE* f = std::fopen(to.c_str(), "wb");
    if (f == nullptr) {
        delete[] rgb;
        return false;
    }
    const int components = kind == JpegKind::kGrey ? 1 : kind == JpegKind::kCmyk ? 4 : 3;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(in.width);
    c.image_height = static_cast<JDIMENSION>(in.height);
    c.input_components = components;
    c.in_color_space = kind == JpegKind::kGrey ? JCS_GRAYSCALE : kind == JpegKind::kCmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    if (kind == JpegKind::kProgressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(in.width) * components);
    for (int y = 0; y < in.height; y++) {
        const unsigned char* s = rgb + static_cast<size_t>(y) * in.width * 3;
        for (int x = 0; x < in.width; x++, s += 3) {
            unsigned char* d = &row[static_cast<size_t>(x) * components];
            if (kind == JpegKind::kGrey) {
                d[0] = static_cast<unsigned char>((s[0] * 30 + s[1] * 59 + s[2] * 11) / 100);
            } else if (kind == JpegKind::kCmyk) {
                for (int k = 0; k < 3; k++) d[k] = static_cast<unsigned char>(255 - s[k]);
                d[3] = 0;
            } else {
                for (int k = 0; k < 3; k++) d[k] = s[k];
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    delete[] rgb;
    return std::fclose(f) == 0;
}

}  // namespace astrotest
