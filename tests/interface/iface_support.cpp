/*
 * Joins test elements into trees, writes fixture fonts, sets up GL for 2D and turns pixels read
 * back into pictures. Trees are joined by raw pointers, so the elements a test declares must
 * outlive the entries that name them. WriteFont derives the alpha sheet and the record file from
 * one map of rectangles, which keeps the two in step; SavePicture flips its pixels through
 * TopRowFirstRgb before it writes them.
 */
#include <gtest/gtest.h>

#include "iface_support.h"

#include <GL/gl.h>

#include <algorithm>

#include "support/test_paths.h"
#include "tools/rgbfiles/RgbFiles.h"

namespace ifacetest {

// Overwrites the child's parent pointer, so an element placed twice ends with the parent of the
// later call, while both entries stay bound to it.
CZelResChild& Place(CZelResource& parent, CZelResource& child, float x, float y, uint32_t flags) {
    CZelResChild c;
    c.name = child.name;
    c.resource = &child;
    c.flags = flags;
    c.params.x = x;
    c.params.y = y;
    parent.children.push_back(c);
    child.parent = &parent;
    return parent.children.back();
}

SZelDrawParams Params(float x, float y, float w, float h, float sx, float sy) {
    SZelDrawParams p;
    p.x = x;
    p.y = y;
    p.scaleX = sx;
    p.scaleY = sy;
    p.width = w;
    p.height = h;
    return p;
}

void SetRect(int* r, int left, int top, int right, int bottom) {
    r[0] = left;
    r[1] = top;
    r[2] = right;
    r[3] = bottom;
}

std::string RectFileBytes(const std::map<int, Rect4>& rects) {
    // 256 records of 16 bytes indexed by character code, so keys must lie in 0..255. 'A' (65)
    // starts at byte 1040; a left edge of 300 is stored low byte first as 44, 1, 0, 0.
    std::string out(4096, '\0');
    for (const auto& [c, r] : rects)
        for (int k = 0; k < 4; k++)
            for (int b = 0; b < 4; b++)
                out[static_cast<size_t>(c) * 16 + k * 4 + b] = static_cast<char>(static_cast<uint32_t>(r[k]) >> (8 * b));
    return out;
}

bool WriteFont(const std::string& dir, const std::string& name, int w, int h, const std::map<int, Rect4>& rects) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3, 255);
    std::vector<unsigned char> alpha(static_cast<size_t>(w) * h, 0);
    for (const auto& [c, r] : rects) {
        if (c == ' ') continue;
        // Clipping keeps a rectangle that sticks out of the sheet from writing past alpha; the
        // record file still gets it unclipped.
        for (int y = std::max(r[1], 0); y < std::min(r[3], h); y++)
            for (int x = std::max(r[0], 0); x < std::min(r[2], w); x++) alpha[static_cast<size_t>(y) * w + x] = 255;
    }
    return rgbfiles::WriteTgaColour(dir + "/" + name + ".tga", w, h, rgb.data(), false) &&
           rgbfiles::WriteTgaGrey(dir + "/A_" + name + ".tga", w, h, alpha.data(), false) &&
           astrotest::WriteFileBytes(dir + "/R_" + name + ".bin", RectFileBytes(rects));
}

void WindowOrtho(int w, int h) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
}

std::vector<uint8_t> TopRowFirstRgb(const std::vector<uint8_t>& rgba, int w, int h) {
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int k = 0; k < 3; k++)
                rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3 + k] = rgba[(static_cast<size_t>(y) * w + x) * 4 + k];
    return rgb;
}

bool SavePicture(const std::vector<uint8_t>& rgba, int w, int h, const std::string& tgaPath) {
    return rgbfiles::WriteTgaColour(tgaPath, w, h, TopRowFirstRgb(rgba, w, h).data(), false);
}

}  // namespace ifacetest
