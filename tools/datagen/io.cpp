/*
 * Moves pixels between image files and ByteImage, and turns failures of the image libraries into
 * std::runtime_error. For JPEG and TGA a reader object loads the file, then Take copies the pixels
 * out and frees the object's buffers. PNG goes through libpng's simplified interface, where one
 * png_image struct carries the state from call to call.
 */
#include "tools/datagen/io.h"

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "tools/rgbfiles/RgbFiles.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

namespace datagen {

namespace {

// Takes the pixels a reader left in the image object.
ByteImage Take(CGraflib& g, const std::string& path) {
    // Ownership of both buffers passes to this function. The object's pointers are cleared so that
    // it keeps none to freed memory, and the palette is released even when the pixels are then
    // refused.
    unsigned char* px = static_cast<unsigned char*>(g.data);
    delete[] static_cast<unsigned char*>(g.palette);
    g.data = g.palette = nullptr;
    if (!px || (g.bpp != 8 && g.bpp != 24) || g.width <= 0 || g.height <= 0) {
        delete[] px;
        throw std::runtime_error("no 8- or 24-bit pixels in " + path);
    }
    ByteImage img(g.width, g.height, g.bpp / 8);
    std::copy(px, px + img.px.size(), img.px.begin());
    delete[] px;
    return img;
}

}  // namespace

bool MakeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        // The result of mkdir is ignored because it also fails for folders that exist already; the
        // stat at the end decides. "a/b" tries "a", then "a/b". The test for an empty cur skips
        // the root of an absolute path.
        if ((i == path.size() || path[i] == '/') && !cur.empty()) mkdir(cur.c_str(), 0755);
        if (i < path.size()) cur += path[i];
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void WriteJpeg(const std::string& path, const ByteImage& rgb, int quality) {
    // The call below passes a bare pointer and no channel count, so a grey buffer, a third of the
    // size, has to be stopped here.
    if (rgb.channels != 3) throw std::runtime_error("JPEG files take colour images: " + path);
    if (!rgbfiles::WriteJpeg(path, rgb.width, rgb.height, rgb.px.data(), quality))
        throw std::runtime_error("cannot write " + path);
}

void WriteTgaColour(const std::string& path, const ByteImage& rgb, bool compress) {
    if (rgb.channels != 3) throw std::runtime_error("not a colour image: " + path);
    if (!rgbfiles::WriteTgaColour(path, rgb.width, rgb.height, rgb.px.data(), compress))
        throw std::runtime_error("cannot write " + path);
}

void WriteTgaGrey(const std::string& path, const ByteImage& grey, bool compress) {
    if (grey.channels != 1) throw std::runtime_error("not a grey image: " + path);
    if (!rgbfiles::WriteTgaGrey(path, grey.width, grey.height, grey.px.data(), compress))
        throw std::runtime_error("cannot write " + path);
}

ByteImage ReadJpeg(const std::string& path) {
    CGraflibJpeg g;
    try {
        g.Read(path.c_str());
    } catch (const CGraflibException& e) {
        throw std::runtime_error("cannot read " + e.file);
    }
    return Take(g, path);
}

ByteImage ReadTga(const std::string& path) {
    CGraflibTga g;
    if (!g.Read(path.c_str())) throw std::runtime_error("cannot open " + path);
    ByteImage img = Take(g, path);
    // TGA pixels arrive blue first, so red and blue change places; JPEG pixels are taken as they
    // come.
    if (img.channels == 3)
        for (size_t i = 0; i + 2 < img.px.size(); i += 3) std::swap(img.px[i], img.px[i + 2]);
    return img;
}

void WritePng(const std::string& path, const ByteImage& rgb) {
    if (rgb.channels != 3) throw std::runtime_error("not a colour image: " + path);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(rgb.width);
    image.height = png_uint_32(rgb.height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 lets libpng derive it from the width, for rows without padding.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.px.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot write " + path + ": " + why);
    }
}

ByteImage ReadPng(const std::string& path) {
    // Far above any map; keeps a damaged header from asking for gigabytes.
    constexpr png_uint_32 kMaxSide = 16384;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("cannot read " + path + ": " + image.message);
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        throw std::runtime_error("unexpected size of " + path);
    }
    // Set between the two read calls, this makes libpng convert whatever the file holds to four
    // 8-bit channels, matching the buffer below. The result has to be reduced to three channels
    // before WritePng or WriteJpeg accepts it.
    image.format = PNG_FORMAT_RGBA;
    ByteImage img(int(image.width), int(image.height), 4);
    if (!png_image_finish_read(&image, nullptr, img.px.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot read " + path + ": " + why);
    }
    return img;
}

}  // namespace datagen
