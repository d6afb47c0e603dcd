#pragma once
// A texture font: one RGBA glyph sheet and, for each of the 256 byte values,
// the rectangle of its glyph on the sheet. Text is drawn byte by byte, one
// textured quad per byte, each as wide as its glyph.
#include "glkit/Texture.h"

class CGL_FontTableau : public CGL_Texture {
public:
    int screenHeight = 0;           // window height, turns a top-down y into GL's y
    int rect[256][4] = {};          // left, top, right, bottom on the sheet, by byte value
    float texKoors[256][4] = {};    // s-left, t-bottom, s-right, t-top

    // dir + "/" + name + ".tga", dir + "/A_" + name + ".tga", dir + "/R_" + name + ".bin".
    bool Load(const char* dir, const char* name, int screenHeight);
    // False (with a diagnostic line) when the sheets cannot be made into a
    // texture; a missing rectangle file ends the process with status 1.
    bool Load(const char* sheetFile, const char* alphaFile, const char* rectFile, int screenHeight);

    int FontWidth(const char* s);  // sum of the glyph widths of s
    int FontHeight();              // the blank's glyph height: the line height
    // Top-left corner at window position (x, y), y measured down from the top.
    // Texturing and blending are on while it draws and off afterwards.
    void DrawString(const char* s, int x, int y);
    // Bottom-left corner of the first glyph at GL window (x, y), y up; changes
    // no GL state but the bound texture.
    void DrawStringRaw(const char* s, float x, float y);
};
