/*
 * Compresses a pixel buffer held in memory into a JPEG file through libjpeg, one row at a time.
 */
#include "support/jpeg_file.h"

#include <cstddef>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace astrotest {

bool WriteJpegPixels(const std::string& path, int w, int h, int components, const unsigned char* px, int quality,
                     bool progressive) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = components;
    c.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    // The defaults derive from in_color_space, so that is set before; quality and progression come
    // after, or this call would overwrite them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Rows are packed without padding: 10 RGB pixels take 30 bytes, so row 2 starts at byte 60.
    const size_t row = static_cast<size_t>(w) * components;
    for (int y = 0; y < h; y++) {
        JSAMPROW p = const_cast<unsigned char*>(px + row * y);
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0;
}

}  // namespace astrotest
