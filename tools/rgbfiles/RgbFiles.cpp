/*
 * Hands a caller's pixel buffer to the image library's JPEG and TGA writers, copying it only where
 * the byte order has to change. Each writer wraps the buffer in a Borrowed object for one Write
 * call and turns the library's way of failing, an exception for JPEG and a zero result for TGA,
 * into false.
 */
#include "tools/rgbfiles/RgbFiles.h"

#include <utility>
#include <vector>

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"

namespace rgbfiles {

namespace {

// Points the image object at the caller's pixels and takes them back before
// the object goes, so it neither keeps nor frees them.
template <class G>
struct Borrowed {
    G img;
    Borrowed(const void* px, int w, int h, int bpp) {
        img.data = const_cast<void*>(px);
        img.palette = nullptr;
        img.width = w;
        img.height = h;
        img.bpp = bpp;
    }
    ~Borrowed() { img.data = nullptr; }
};

}  // namespace

bool WriteJpeg(const std::string& path, int w, int h, const unsigned char* rgb, int quality) {
    Borrowed<CGraflibJpeg> b(rgb, w, h, 24);
    b.img.quality = quality;
    try {
        b.img.Write(path.c_str(), false, nullptr);
    } catch (const CGraflibException&) {
        return false;
    }
    return true;
}

bool WriteTgaColour(const std::string& path, int w, int h, const unsigned char* rgb, bool compress) {
    // The swap is done in a copy because the caller's buffer is const; the cast makes the size
    // product a size_t before it can overflow int.
    std::vector<unsigned char> bgr(rgb, rgb + static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i + 2 < bgr.size(); i += 3) std::swap(bgr[i], bgr[i + 2]);
    Borrowed<CGraflibTga> b(bgr.data(), w, h, 24);
    return b.img.Write(path.c_str(), compress, nullptr) != 0;
}

bool WriteTgaGrey(const std::string& path, int w, int h, const unsigned char* grey, bool compress) {
    Borrowed<CGraflibTga> b(grey, w, h, 8);
    return b.img.Write(path.c_str(), compress, nullptr) != 0;
}

}  // namespace rgbfiles
