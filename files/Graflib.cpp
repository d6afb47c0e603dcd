/*
 * Changes pixels in the buffer the image describes, relying on rows being packed without padding.
 * The operations on the image itself test depth and buffer first and do nothing when these do not
 * fit. InterleaveAlpha is the one that may replace the buffer; the others there work in place.
 * DownScaleLine2 never touches the image's own pixels: the caller passes the rows, and the
 * whole-row form calls the per-channel form once for each channel.
 */
#include "files/Graflib.h"

#include <cstring>

namespace {
unsigned char* Bytes(void* p) { return static_cast<unsigned char*>(p); }
}  // namespace

void CGraflib::SwapRedBlue() {
    if (!data || bpp != 24) return;
    CPixel24* p = static_cast<CPixel24*>(data);
    // Signed counters make a negative size run no pass at all.
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) (p++)->SwapRedBlue();
    }
}

void CGraflib::GreyScale24bit() {
    if (!data || bpp != 24 || width < 0 || height < 0) return;
    unsigned char* p = Bytes(data);
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < n; i++, p += 3) {
        // The sum is formed as int, so it cannot overflow a byte; the mean is cut down, as 10, 20,
        // 40 give 70 / 3 = 23.
        unsigned char g = static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3);
        p[0] = p[1] = p[2] = g;
    }
}

int CGraflib::InterleaveAlpha(CGraflib* alpha) {
    // The sizes must match exactly, since a single index walks both images.
    if (!alpha || alpha->bpp != 8 || alpha->width != width || alpha->height != height) return 0;
    if (!data || !alpha->data || (bpp != 24 && bpp != 32)) return 0;
    // A negative size would make the pixel count wrap around.
    if (width < 0 || height < 0) return 0;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    const unsigned char* a = Bytes(alpha->data);
    if (bpp == 24) {
        const unsigned char* s = Bytes(data);
        unsigned char* d = new unsigned char[n * 4];
        for (size_t i = 0; i < n; i++) {
            d[4 * i] = s[3 * i];
            d[4 * i + 1] = s[3 * i + 1];
            d[4 * i + 2] = s[3 * i + 2];
            d[4 * i + 3] = a[i];
        }
        // Pointers kept to the old pixels are invalid from here on. The buffer must come from new
        // unsigned char[].
        delete[] Bytes(data);
        data = d;
        bpp = 32;
    } else {
        unsigned char* d = Bytes(data);
        for (size_t i = 0; i < n; i++) d[4 * i + 3] = a[i];
    }
    return 1;
}

void CGraflib::Yflip() {
    if (!data || height < 2 || width <= 0 || bpp < 8) return;
    const size_t row = static_cast<size_t>(bpp / 8) * static_cast<size_t>(width);
    unsigned char* tmp = new unsigned char[row];
    unsigned char* p = Bytes(data);
    // Swaps row i with its mirror from the middle outwards. With height 5, rows 1 and 3 change
    // places, then 0 and 4, and row 2 stays.
    for (int i = height / 2 - 1; i >= 0; i--) {
        unsigned char* a = p + row * static_cast<size_t>(i);
        unsigned char* b = p + row * static_cast<size_t>(height - 1 - i);
        std::memcpy(tmp, a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp, row);
    }
    delete[] tmp;
}

// Works on the rows it is given; the image supplies only the depth.
void CGraflib::DownScaleLine2(void* src, void* dst, int count, int offset, int channel) {
    // An odd count loses its last pixel: 5 pixels give 2.
    const int n = count / 2;
    if (bpp == 8) {
        const unsigned char* s = Bytes(src);
        unsigned char* d = Bytes(dst);
        for (int i = 0; i < n; i++) {
            // The four bytes are added as int and the result is cut down: 10, 11, 12, 14 give 47
            // >> 2 = 11. With offset 0 the row is averaged with itself.
            d[i] = static_cast<unsigned char>(
                (s[2 * i] + s[2 * i + 1] + s[offset + 2 * i] + s[offset + 2 * i + 1]) >> 2);
        }
    } else if (bpp == 16) {
        // Whole 16-bit words, not colour fields.
        const unsigned char* s = Bytes(src);
        unsigned char* d = Bytes(dst);
        // Indexes count words from src, and memcpy lets a row begin at an odd address.
        auto word = [s](long i) {
            unsigned short w;
            std::memcpy(&w, s + 2 * i, 2);
            return static_cast<unsigned int>(w);
        };
        for (int i = 0; i < n; i++) {
            unsigned short v = static_cast<unsigned short>(
                (word(2 * i) + word(2 * i + 1) + word(offset + 2L * i) + word(offset + 2L * i + 1)) >> 2);
            std::memcpy(d + 2 * i, &v, 2);
        }
    } else if (bpp == 24) {
        // Both pointers start at the wanted channel, so the steps of 6 and 3 bytes stay on it. For
        // i = 1 the bytes at 6 and 9 of each row, pixels 2 and 3, go to byte 3, pixel 1.
        const unsigned char* s = Bytes(src) + channel;
        unsigned char* d = Bytes(dst) + channel;
        for (int i = 0; i < n; i++) {
            d[3 * i] = static_cast<unsigned char>(
                (s[6 * i] + s[6 * i + 3] + s[offset + 6 * i] + s[offset + 6 * i + 3]) >> 2);
        }
    }
}

// Takes the pixel count from the image's width, so src must be a row at the image's current width.
// At 32 bit no branch applies and dst stays as it was.
void CGraflib::DownScaleLine2(void* src, void* dst, int offset) {
    if (bpp == 24) {
        for (int ch = 0; ch < 3; ch++) DownScaleLine2(src, dst, width, offset, ch);
    } else {
        DownScaleLine2(src, dst, width, offset, 0);
    }
}
