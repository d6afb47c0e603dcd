#pragma once
// OpenGL textures made from image files: the texture part of every drawable,
// and the only place where image files meet OpenGL.
#include <GL/gl.h>

class CGraflib;

class CGL_Texture {
public:
    // The name of the texture this object owns; 0 means none. Drawables start
    // with CGL_Object::kNoTexture.
    GLuint id = 0;
    int width = 0;   // of the image the texture was made from
    int height = 0;
    int bpp = 0;     // depth of the uploaded data: 24 RGB, 32 RGBA, 8 luminance

    // Each loader leaves GL_MODULATE set and its new texture bound. On failure
    // no texture is made and id keeps its value. A loader does not release a
    // texture the object already holds.
    bool LoadTextureTga(const char* file, bool mip);
    bool LoadTextureTga2D(const char* file, const char* alphaFile, bool mip, bool grey);
    bool LoadTextureTga8Bit2D(const char* file);
    bool LoadTextureTga1D(const char* file, const char* alphaFile, bool mip);

    // The image of a ".tga"/".TGA" or ".jpg"/".JPG" file in a new image object
    // (24-bit TGA pixels already red, green, blue); null for any other name.
    // An unreadable file gives an object without pixels. Release it with
    // ReleaseGlib.
    CGraflib* CreateGlib(const char* file);
    static void ReleaseGlib(CGraflib* image);

    // Cuts an image into nx x ny tile textures, the top-left tile first, row
    // by row. The caller owns the array (array new) and every name in it.
    // Null when the image cannot be read or does not fit.
    GLuint* CreateSplitTextures(const char* file, int nx, int ny, bool grey);
    GLuint* CreateSplitTextures(const char* file, const char* alphaFile, int nx, int ny, bool grey);

    void DeleteTexture();
};
