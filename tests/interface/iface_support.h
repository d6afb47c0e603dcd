#pragma once
// Small trees, fixture fonts and the 2D drawing set-up for the interface
// tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "interface/ZelResChild.h"
#include "interface/ZelResource.h"

namespace ifacetest {

// The layout anchors live as long as the process: each test starts without.
class FreshAnchors : public ::testing::Test {
protected:
    void SetUp() override { CZelResChild::LastObject = CZelResChild::LastReference = nullptr; }
};

// An element of a fixed unscaled size that counts what the passes do to it.
// With hit set, its Inside reports it the way the controls do (by throwing).
class TElem : public CZelResource {
public:
    int w = 0, h = 0;
    bool hit = false;
    int draws = 0, insideAsked = 0;
    std::vector<int> resets;  // modes, in call order
    std::vector<std::string>* log = nullptr;  // shared draw order, when set

    TElem(const char* n, int width = 0, int height = 0, EResourceType t = EResVoid) : w(width), h(height) {
        name = n;
        type = t;
    }
    void Draw(SZelDrawParams* p) override {
        draws++;
        if (log) log->push_back(name);
        CZelResource::Draw(p);
    }
    void Reset(int mode) override { resets.push_back(mode); }
    bool Inside(SZelDrawParams* p, CVector2<int>* pt) override {
        insideAsked++;
        if (hit && CZelResource::Inside(p, pt)) throw CInsideObject{this};
        return false;
    }
    int UnscaledWidth() override { return w; }
    int UnscaledHeight() override { return h; }
    int ResetCount(int mode) const {
        int n = 0;
        for (int m : resets) n += m == mode;
        return n;
    }
};

// Appends an entry that places child in parent (bound, parent pointer set)
// and returns it. The list keeps it at its address.
CZelResChild& Place(CZelResource& parent, CZelResource& child, float x = 0, float y = 0,
                    uint32_t flags = CHILD_ACTIVE);

// Draw parameters at (x, y) with scale (sx, sy) and size (w, h).
SZelDrawParams Params(float x, float y, float w = 0, float h = 0, float sx = 1, float sy = 1);

// A rectangle of four ints: left, top, right, bottom.
void SetRect(int* r, int left, int top, int right, int bottom);

// Standard output of fn, exactly.
template <class Fn>
std::string Stdout(Fn fn) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    fn();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// A font's three files: a white sheet of w x h whose alpha is 255 inside the
// rectangle of every byte value but the blank, and the 4096-byte rectangle
// file of rects (all other records empty).
using Rect4 = std::array<int, 4>;
bool WriteFont(const std::string& dir, const std::string& name, int w, int h, const std::map<int, Rect4>& rects);
// The rectangle file alone, as the bytes it holds.
std::string RectFileBytes(const std::map<int, Rect4>& rects);

// GL: one unit a pixel, origin bottom left, depth test and lighting off,
// cleared to black.
void WindowOrtho(int w, int h);

// RGBA pixels read back from GL (bottom row first) as RGB, top row first.
std::vector<uint8_t> TopRowFirstRgb(const std::vector<uint8_t>& rgba, int w, int h);
// The same pixels as a TGA picture, for looking at.
bool SavePicture(const std::vector<uint8_t>& rgba, int w, int h, const std::string& tgaPath);

}  // namespace ifacetest
