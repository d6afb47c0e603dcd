#include "glkit/Texture.h"

#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/Graflib.h"
#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"

namespace {

// Frees what an image object holds; the object itself stays.
void sFreePixels(CGraflib* image) {
    delete[] static_cast<unsigned char*>(image->data);
    delete[] static_cast<unsigned char*>(image->palette);
    image->data = nullptr;
    image->palette = nullptr;
}

// Rows of every image here are tightly packed, whatever their length in
// bytes: uploads run with an unpack alignment of 1, and the caller's setting
// comes back afterwards.
class CUnpackAlignment {
public:
    CUnpackAlignment() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~CUnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved); }
    CUnpackAlignment(const CUnpackAlignment&) = delete;
    CUnpackAlignment& operator=(const CUnpackAlignment&) = delete;

private:
    GLint saved = 4;
};

// Steps 1 to 3 of every upload: a new name, GL_MODULATE, bound.
GLuint sNewBoundTexture(GLenum target) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(target, name);
    return name;
}

void sFilters(GLenum target, GLint mag, GLint min) {
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
}

void sWrap(GLenum target, GLint wrap) {
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

// One 2D texture from an image's pixels, as the plain loaders make it.
GLuint sUpload2D(const CGraflib& image, GLint components, GLenum format, bool mip, GLint wrapWithoutMip) {
    CUnpackAlignment packed;
    GLuint name = sNewBoundTexture(GL_TEXTURE_2D);
    if (mip) {
        sFilters(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        sWrap(GL_TEXTURE_2D, GL_CLAMP_TO_EDGE);
        gluBuild2DMipmaps(GL_TEXTURE_2D, components, image.width, image.height, format, GL_UNSIGNED_BYTE,
                          image.data);
    } else {
        sFilters(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR);
        sWrap(GL_TEXTURE_2D, wrapWithoutMip);
        glTexImage2D(GL_TEXTURE_2D, 0, format, image.width, image.height, 0, format, GL_UNSIGNED_BYTE, image.data);
    }
    return name;
}

bool sHasPixels(const CGraflib* image) { return image != nullptr && image->data != nullptr; }

// A TGA image read for one loader call; its buffers go when it goes, on
// every path.
class CTgaScratch : public CGraflibTga {
public:
    CTgaScratch() = default;
    ~CTgaScratch() override { sFreePixels(this); }
    CTgaScratch(const CTgaScratch&) = delete;
    CTgaScratch& operator=(const CTgaScratch&) = delete;
};

// Reads a TGA file with its 24-bit pixels turned red, green, blue.
void sReadRgb(CGraflibTga& image, const char* file) {
    image.Read(file, nullptr);
    image.SwapRedBlue();
}

// The last step of every loader: the new name and the image's size.
bool sAdopt(CGL_Texture& texture, GLuint name, const CGraflib& image, int depth) {
    texture.id = name;
    texture.width = image.width;
    texture.height = image.height;
    texture.bpp = depth;
    return true;
}

// Cuts a 24-bit (3 bytes) or 32-bit (4 bytes) image into nx x ny tiles, one
// texture each, top-left tile first. The columns and rows left over by the
// truncating tile size belong to no tile.
GLuint* sSplit(const CGraflib& image, int nx, int ny, int bytesPerPixel, bool alphaForm) {
    const int tw = image.width / nx;
    const int th = image.height / ny;
    const GLenum format = bytesPerPixel == 4 ? GL_RGBA : GL_RGB;
    const size_t tileRow = static_cast<size_t>(tw) * bytesPerPixel;
    const size_t imageRow = static_cast<size_t>(image.width) * bytesPerPixel;
    const unsigned char* pixels = static_cast<const unsigned char*>(image.data);

    GLuint* ids = new GLuint[static_cast<size_t>(nx) * static_cast<size_t>(ny)];
    std::vector<unsigned char> buffer(tileRow * static_cast<size_t>(th));
    CUnpackAlignment packed;
    for (int r = 0; r < ny; r++) {
        for (int c = 0; c < nx; c++) {
            // A tile of no columns has no buffer to copy into.
            for (int k = 0; k < th && tileRow > 0; k++) {
                const size_t row = static_cast<size_t>(r) * th + k;
                std::memcpy(buffer.data() + static_cast<size_t>(k) * tileRow,
                            pixels + row * imageRow + static_cast<size_t>(c) * tileRow, tileRow);
            }
            GLuint& name = ids[static_cast<size_t>(r) * nx + c];
            name = sNewBoundTexture(GL_TEXTURE_2D);
            sFilters(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR);
            if (!alphaForm) sWrap(GL_TEXTURE_2D, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, format, tw, th, 0, format, GL_UNSIGNED_BYTE, buffer.data());
        }
        if (alphaForm) std::printf("  tile row %d: %d tiles copied\n", r, nx);
    }
    return ids;
}

}  // namespace

bool CGL_Texture::LoadTextureTga(const char* file, bool mip) {
    if (file == nullptr) return false;
    CTgaScratch image;
    sReadRgb(image, file);
    if (!sHasPixels(&image) || image.bpp != 24) return false;
    return sAdopt(*this, sUpload2D(image, 3, GL_RGB, mip, GL_REPEAT), image, 24);
}

bool CGL_Texture::LoadTextureTga2D(const char* file, const char* alphaFile, bool mip, bool grey) {
    if (file == nullptr || alphaFile == nullptr) return false;
    CTgaScratch image;
    sReadRgb(image, file);
    if (grey) image.GreyScale24bit();
    CTgaScratch alpha;
    alpha.Read(alphaFile, nullptr);
    if (!sHasPixels(&image) || !sHasPixels(&alpha) || image.InterleaveAlpha(&alpha) == 0) return false;
    return sAdopt(*this, sUpload2D(image, 4, GL_RGBA, mip, GL_CLAMP_TO_EDGE), image, 32);
}

bool CGL_Texture::LoadTextureTga8Bit2D(const char* file) {
    if (file == nullptr) return false;
    CTgaScratch image;
    if (!image.Read(file, nullptr)) std::printf("***** CGL_Texture::LoadTextureTga8Bit2D Fehler: %s\n", file);
    if (!sHasPixels(&image)) return false;
    // The first width x height bytes become the luminance, whatever the depth:
    // every depth the reader yields has at least one byte per pixel.
    return sAdopt(*this, sUpload2D(image, 1, GL_LUMINANCE, false, GL_REPEAT), image, 8);
}

bool CGL_Texture::LoadTextureTga1D(const char* file, const char* alphaFile, bool mip) {
    if (file == nullptr || alphaFile == nullptr) return false;
    CTgaScratch image;
    sReadRgb(image, file);
    CTgaScratch alpha;
    alpha.Read(alphaFile, nullptr);
    if (!sHasPixels(&image)) {
        std::printf("***** cannot load TGA file:%s\n", file);
        std::exit(1);
    }
    if (!sHasPixels(&alpha)) {
        std::printf("***** cannot load TGA-Alpha file:%s\n", alphaFile);
        std::exit(1);
    }
    if (image.InterleaveAlpha(&alpha) == 0) return false;
    CUnpackAlignment packed;
    const GLuint name = sNewBoundTexture(GL_TEXTURE_1D);
    if (mip) {
        sFilters(GL_TEXTURE_1D, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        sWrap(GL_TEXTURE_1D, GL_CLAMP_TO_EDGE);
        gluBuild1DMipmaps(GL_TEXTURE_1D, 4, image.width, GL_RGBA, GL_UNSIGNED_BYTE, image.data);
    } else {
        glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, image.width, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data);
    }
    return sAdopt(*this, name, image, 32);
}

CGraflib* CGL_Texture::CreateGlib(const char* file) {
    if (file == nullptr) return nullptr;
    const char* dot = std::strrchr(file, '.');
    if (dot == nullptr) return nullptr;
    if (std::strcmp(dot, ".tga") == 0 || std::strcmp(dot, ".TGA") == 0) {
        CGraflibTga* tga = new CGraflibTga;
        tga->Read(file, nullptr);
        if (tga->bpp == 24) tga->SwapRedBlue();
        return tga;
    }
    if (std::strcmp(dot, ".jpg") == 0 || std::strcmp(dot, ".JPG") == 0) {
        CGraflibJpeg* jpeg = new CGraflibJpeg;
        jpeg->quality = 80;
        try {
            jpeg->Read(file, nullptr);
        } catch (const CGraflibException&) {
            // An unreadable texture must not end the program: the caller
            // sees an image without pixels.
            sFreePixels(jpeg);
        }
        return jpeg;
    }
    return nullptr;
}

void CGL_Texture::ReleaseGlib(CGraflib* image) {
    if (image == nullptr) return;
    sFreePixels(image);
    delete image;
}

GLuint* CGL_Texture::CreateSplitTextures(const char* file, int nx, int ny, bool grey) {
    if (nx < 1 || ny < 1) return nullptr;
    CGraflib* image = CreateGlib(file);
    if (image == nullptr) return nullptr;
    if (grey) image->GreyScale24bit();
    GLuint* ids = nullptr;
    if (sHasPixels(image) && image->bpp == 24) ids = sSplit(*image, nx, ny, 3, false);
    ReleaseGlib(image);
    return ids;
}

GLuint* CGL_Texture::CreateSplitTextures(const char* file, const char* alphaFile, int nx, int ny, bool /*grey*/) {
    if (nx < 1 || ny < 1) return nullptr;
    CGraflib* image = CreateGlib(file);
    CGraflib* alpha = CreateGlib(alphaFile);
    GLuint* ids = nullptr;
    if (image != nullptr && alpha != nullptr) {
        std::printf("CreateSplitTextures: %s with alpha %s\n", file, alphaFile);
        if (alpha->width != image->width || alpha->height != image->height) {
            std::printf("***** Alphafile doesnt fit!\n");
        } else if (image->bpp != 24) {
            std::printf("***** Grafics-file must be 24-bit format\n");
        } else if (alpha->bpp != 8) {
            std::printf("***** Alpha-file must be 8-bit format\n");
        } else if (image->InterleaveAlpha(alpha) != 0 && sHasPixels(image)) {
            // Only a merged 32-bit image may be read 4 bytes a pixel.
            std::printf("  %d x %d tiles of %d x %d pixels from %d x %d\n", nx, ny, image->width / nx,
                        image->height / ny, image->width, image->height);
            ids = sSplit(*image, nx, ny, 4, true);
        }
    }
    ReleaseGlib(image);
    ReleaseGlib(alpha);
    return ids;
}

void CGL_Texture::DeleteTexture() {
    if (id != 0) {
        glDeleteTextures(1, &id);
        id = 0;
    }
}
