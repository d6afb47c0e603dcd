// Each element class drawn in a real GL context and read back in pixels:
// boxes per state, clip frames, lines, images from a tableau, strings by
// language, tooltips at the window's edge, the controls' faces, the text
// field with its cursor, and the GL state every element leaves.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <map>
#include <string>

#include "iface_support.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceDialog.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceFrame.h"
#include "interface/ZelResourceImage.h"
#include "interface/ZelResourceLine.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceOButton.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTableau.h"
#include "interface/ZelResourceTextfield.h"
#include "interface/ZelResourceTooltipp.h"
#include "support/gl_context.h"
#include "support/test_paths.h"
#include "tools/rgbfiles/RgbFiles.h"

using astrotest::PixelAt;
using ifacetest::Params;
using ifacetest::Place;
using ifacetest::SetRect;
using ifacetest::Stdout;
using ifacetest::TElem;

namespace {

// Draws elements into a square back buffer kWin pixels wide and compares single pixels with the
// expected colours. The Draw fixture writes a font and a tableau into a scratch directory, loads
// both and points gGlobals at its own globals; each test then wires its elements, draws and
// probes. WindowOrtho comes before each new picture, and the tests rely on it to start from black.
// Elements count y from the top and probes count rows from the bottom, so in this 256 high window
// an element at window y 50 has its top edge at GL y 206.
constexpr int kWin = astrotest::kGlWidth;

// Not const, because the elements' colour slots are plain float pointers. Being globals, these
// arrays outlive the elements that point at them.
float kRed[4] = {1, 0, 0, 1};
float kGreen[4] = {0, 1, 0, 1};
float kBlue[4] = {0, 0, 1, 1};

struct Rgb {
    int r, g, b;
};
const Rgb Black{0, 0, 0}, White{255, 255, 255}, Red{255, 0, 0}, Green{0, 255, 0}, Blue{0, 0, 255};

// Allows a difference of 2 per channel for the rounding from float colours to bytes: 0.15 becomes
// 38.25 and is compared with 38. Alpha is not compared.
bool Near(astrotest::Rgba p, Rgb c) {
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

struct Probe {
    int x, y;  // GL window coordinates
    Rgb colour;
};

// Reads the picture as it stands, so it has to run before the next WindowOrtho. A wrong pixel does
// not stop the remaining probes.
void ExpectPixels(const std::vector<Probe>& probes, const std::string& what) {
    for (const Probe& p : probes) {
        astrotest::Rgba got = PixelAt(p.x, p.y);
        EXPECT_TRUE(Near(got, p.colour)) << what << " at " << p.x << "," << p.y << ": " << int(got.r) << " "
                                         << int(got.g) << " " << int(got.b);
    }
}

bool AllBlack() {
    // Four bytes per pixel; the fourth, alpha, is skipped, so a window cleared with some alpha
    // still counts as black.
    std::vector<uint8_t> px = astrotest::ReadBackBuffer(0, 0, kWin, kWin);
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] || px[i + 1] || px[i + 2]) return false;
    return true;
}

// The tableau's pixels, 256 x 128: blue left of x 64; from 64 to 127 red
// above row 16 and green below; white from 128 on.
Rgb TableauColour(int x, int y) {
    if (x < 64) return Blue;
    if (x < 128) return y < 16 ? Red : Green;
    return White;
}

class Draw : public ifacetest::FreshAnchors {
protected:
    CZelGlobals globals;
    CZelResourceFont font;
    CZelResourceTableau tableau;
    std::string dir;

    void SetUp() override {
        FreshAnchors::SetUp();
        globals.width = globals.height = kWin;
        gGlobals = &globals;
        // A directory named after the running test keeps the font and tableau files of different
        // tests apart.
        dir = astrotest::ScratchDir(std::string("draw_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Glyphs: the blank 8 x 16, a 9 x 16, b 10 x 16, all opaque but the blank.
        ASSERT_TRUE(ifacetest::WriteFont(dir, "fix", 64, 32, {{' ', {0, 0, 8, 16}}, {'a', {16, 0, 25, 16}}, {'b', {32, 0, 42, 16}}}));
        ASSERT_TRUE(font.Load(dir.c_str(), "fix", kWin));
        font.type = EResFont;
        std::vector<unsigned char> rgb(256 * 128 * 3);
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 256; x++) {
                Rgb c = TableauColour(x, y);
                // Three bytes per pixel, row after row from the top: pixel (64, 1) starts at (256
                // + 64) * 3 = 960.
                unsigned char* p = &rgb[(static_cast<size_t>(y) * 256 + x) * 3];
                p[0] = static_cast<unsigned char>(c.r);
                p[1] = static_cast<unsigned char>(c.g);
                p[2] = static_cast<unsigned char>(c.b);
            }
        ASSERT_TRUE(rgbfiles::WriteTgaColour(dir + "/tableau.tga", 256, 128, rgb.data(), false));
        ASSERT_TRUE(tableau.LoadTextureTga((dir + "/tableau.tga").c_str(), false));
        tableau.type = EResTableau;
        ifacetest::WindowOrtho(kWin, kWin);
    }
    void TearDown() override {
        // Checked after each test, so a GL error left pending by any call in it makes the test
        // fail.
        EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        gGlobals = nullptr;
    }
    // Fills the rectangles of states 0, 1, 2 in the order given and adds the tableau last. The
    // texture coordinates are worked out when the tableau is added, so the rectangles have to be
    // in place before that.
    void MakeImage(CZelResourceImage& image, std::initializer_list<std::array<int, 4>> rects) {
        image.type = EResImage;
        int k = 0;
        for (auto& r : rects) SetRect(image.rect[k++], r[0], r[1], r[2], r[3]);
        image.AddResRef(&tableau);
    }
    // With no colour given, the string draws in whatever GL colour is current.
    void MakeString(CZelResourceString& s, const char* text, float* colour = nullptr) {
        s.type = EResString;
        s.text[0] = text;
        s.AddResRef(&font);
        s.color = colour;
    }
};

TEST_F(Draw, ABoxFillsAndFramesInTheColoursOfItsState) {
    CZelResourceBox box;
    box.type = EResBox;
    SetRect(box.rect, 0, 0, 100, 20);
    box.fillColor[0] = kRed;
    box.frameColor[0] = kGreen;
    box.fillColor[1] = kBlue;  // no outline in state 1, nothing in state 2
    TElem child("child");
    Place(box, child);
    // At (10, 10): GL x 10.5 to 110.5, y 226.5 to 246.5, the outline on the
    // pixel rows and columns 10, 110, 226 and 246.
    const std::vector<Probe> outside = {{9, 236, Black}, {111, 236, Black}, {60, 247, Black}, {60, 225, Black}};
    // A colour missing for a state means no fill or no outline there, with no fall back to state
    // 0: state 1 has no frame and state 2 stays black. The child is drawn once in all three.
    struct {
        int k;
        std::vector<Probe> probes;
    } cases[] = {
        {0, {{60, 236, Red}, {11, 227, Red}, {109, 245, Red}, {10, 236, Green}, {110, 236, Green}, {60, 246, Green},
             {60, 226, Green}}},
        {1, {{60, 236, Blue}, {11, 227, Blue}, {109, 245, Blue}}},
        {2, {{60, 236, Black}, {11, 227, Black}}},
    };
    for (auto& c : cases) {
        ifacetest::WindowOrtho(kWin, kWin);
        // The counter goes on over the cases, so it is set back to check one draw of the child per
        // DrawBox.
        child.draws = 0;
        SZelDrawParams p = Params(10, 10);
        box.DrawBox(c.k, &p);
        ExpectPixels(c.probes, "state " + std::to_string(c.k));
        ExpectPixels(outside, "state " + std::to_string(c.k));
        EXPECT_EQ(child.draws, 1);
    }
    // Scaled: twice as wide, half as high.
    ifacetest::WindowOrtho(kWin, kWin);
    // The scale applies to the size and not to the position: 100 x 2 = 200 wide and 20 x 0.5 = 10
    // high, still from (10, 10).
    SZelDrawParams p = Params(10, 10, 0, 0, 2, 0.5f);
    box.Draw(&p);
    // GL x 10.5 to 210.5, y 236.5 to 246.5.
    ExpectPixels({{200, 240, Red}, {210, 241, Green}, {60, 236, Green}, {60, 234, Black}, {212, 240, Black}}, "scaled");
}

TEST_F(Draw, ABoxWithoutARectangleDrawsOnlyItsChildren) {
    CZelResourceBox box, inner;
    box.type = inner.type = EResBox;
    box.fillColor[0] = kRed;
    inner.fillColor[0] = kGreen;
    SetRect(inner.rect, 0, 0, 10, 10);
    // The inner box starts at (105, 105) in the window, so the probe (108, 150) lies in it. The
    // probe (101, 155) is window row 101, where a fill of the outer box would show if it had a
    // rectangle.
    Place(box, inner, 5, 5);
    EXPECT_EQ(box.UnscaledWidth(), 0);
    SZelDrawParams p = Params(100, 100);
    box.Draw(&p);
    ExpectPixels({{108, 150, Green}, {101, 155, Black}}, "children only");
}

TEST_F(Draw, AClipFrameCutsItsChildrenAndLeavesScissoringOff) {
    CZelResourceClipframe clip, inner;
    clip.type = inner.type = EResClipframe;
    SetRect(clip.rect, 0, 0, 100, 50);  // a GL window rectangle, wherever the frame is laid out
    SetRect(inner.rect, 0, 0, 20, 20);
    CZelResourceBox all, after;
    all.type = after.type = EResBox;
    SetRect(all.rect, 0, 0, kWin, kWin);
    SetRect(after.rect, 0, 0, kWin, kWin);
    all.fillColor[0] = kRed;
    after.fillColor[0] = kBlue;
    Place(clip, all);
    // Switched on before the draw, so the check afterwards shows that the frame ends with
    // scissoring off and does not bring back the state it found.
    glEnable(GL_SCISSOR_TEST);
    SZelDrawParams p = Params(-0.5f, 0.5f);  // the box's half-pixel shift cancelled: it covers the window
    clip.Draw(&p);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    ExpectPixels({{0, 0, Red}, {99, 49, Red}, {100, 10, Black}, {10, 50, Black}, {200, 200, Black}}, "clipped");

    // A clip frame inside another ends the clipping for the outer one's
    // later children.
    ifacetest::WindowOrtho(kWin, kWin);
    clip.children.clear();
    Place(clip, inner);
    Place(inner, all);
    // Has to follow inner: only a child drawn after the inner frame finds scissoring switched off.
    // It then covers the whole window, also the pixels where the red box was drawn.
    Place(clip, after);
    clip.Draw(&p);
    ExpectPixels({{200, 200, Blue}, {10, 10, Blue}}, "nested");
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(Draw, ALineInItsColourWithOnlyTheSecondPointScaled) {
    // The start is position + offset and the end position + offset * scale: in the first case x
    // runs from 100 + 10 = 110 to 100 + 20 * 2 = 140. The half-pixel positions put each line on
    // the middle of a pixel row or column, so that it is clear which one is lit.
    struct {
        float sx, ex, sy, ey;  // start and end offsets
        SZelDrawParams p;
        std::vector<Probe> probes;
    } cases[] = {
        // From (10, 10) to (20, 10) at (100, 49.5), scale 2: GL (110, 196.5) to (140, 196.5).
        {10, 20, 10, 10, Params(100, 49.5f, 0, 0, 2, 1),
         {{110, 196, Red}, {125, 196, Red}, {139, 196, Red}, {108, 196, Black}, {141, 196, Black}, {125, 198, Black}}},
        // From (10, 10) to (10, 30) at (100.5, 49.5), scale 2 on y: GL (110.5, 196.5) to (110.5, 146.5).
        {10, 10, 10, 30, Params(100.5f, 49.5f, 0, 0, 1, 2),
         {{110, 150, Red}, {110, 190, Red}, {110, 140, Black}, {110, 200, Black}}},
    };
    for (auto& c : cases) {
        ifacetest::WindowOrtho(kWin, kWin);
        CZelResourceLine line;
        line.type = EResLine;
        line.startX = c.sx;
        line.endX = c.ex;
        line.startY = c.sy;
        line.endY = c.ey;
        // A line holds its own four colour values, unlike the box and the string, which point at
        // theirs.
        std::copy(kRed, kRed + 4, line.color);
        line.Draw(&c.p);
        ExpectPixels(c.probes, "line");
    }
    CZelResourceLine line;
    line.startX = 10;
    line.endX = 20;
    line.startY = line.endY = 10;
    EXPECT_EQ(line.UnscaledWidth(), 10);
    EXPECT_EQ(line.UnscaledHeight(), 0);
    // The start now lies right of the end; the width is the distance between them, so it stays
    // positive.
    line.startX = 25.9f;
    EXPECT_EQ(line.UnscaledWidth(), 5);  // 5.9 truncated
}

TEST_F(Draw, AnImageDrawsItsRectangleOfTheTableau) {
    CZelResourceImage image;
    // Rectangle 0 lies across the border between red and green at tableau row 16, so an image
    // drawn upside down would show. Rectangle 1 has no width and rectangle 2 no height.
    MakeImage(image, {{64, 0, 128, 32}, {0, 0, 0, 20}, {0, 0, 20, 0}});
    // The order is left, bottom, right, top, each divided by the tableau's size: 64 / 256, 32 /
    // 128, 128 / 256 and 0 / 128.
    const float expected[4] = {0.25f, 0.25f, 0.5f, 0.0f};
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(image.texKoors[0][k], expected[k]);
        EXPECT_EQ(image.texKoors[1][k], 0.0f);  // empty width: no coordinates
    }
    // At (100, 50): GL x 100 to 164, y 174 to 206; the tableau's top rows
    // on top.
    SZelDrawParams p = Params(100, 50);
    image.Draw(&p);
    ExpectPixels({{100, 205, Red},
                  {163, 190, Red},
                  {100, 174, Green},
                  {163, 189, Green},
                  {99, 190, Black},
                  {164, 190, Black},
                  {130, 206, Black},
                  {130, 173, Black}},
                 "rectangle 0");
    ifacetest::WindowOrtho(kWin, kWin);
    // One missing dimension is enough for nothing to be drawn.
    for (int k : {1, 2}) image.DrawImage(k, &p);
    EXPECT_TRUE(AllBlack());

    // Scaled by 0.5.
    ifacetest::WindowOrtho(kWin, kWin);
    // 64 x 32 becomes 32 x 16, so the image fills GL x 0 to 31 and rows 240 to 255, with the
    // border between red and green at row 248.
    SZelDrawParams half = Params(0, 0, 0, 0, 0.5f, 0.5f);
    image.Draw(&half);
    ExpectPixels({{0, 255, Red}, {31, 248, Red}, {31, 240, Green}, {32, 250, Black}, {10, 239, Black}}, "scaled");

    // Without a tableau nothing is drawn.
    ifacetest::WindowOrtho(kWin, kWin);
    CZelResourceImage bare;
    SetRect(bare.rect[0], 0, 0, 50, 50);
    bare.Draw(&p);
    EXPECT_TRUE(AllBlack());
}

TEST_F(Draw, AStringDrawsTheSlotOfTheLanguageOrSlotZero) {
    // The widths add up the glyphs of the slot that is used: 9 for a, 9 + 10 = 19 for ab. With
    // both slots empty the width is 0, while the height is still the font's 16.
    struct {
        int language;
        const char* slot0;
        const char* slot1;
        int width;  // inked from x 10
    } cases[] = {
        {0, "a", "ab", 9},
        {1, "a", "ab", 19},
        {1, "ab", "", 19},  // empty slot: slot 0
        {9, "a", "ab", 9},  // outside 0 to 7: slot 0
        {-1, "a", "ab", 9},
        {1, "", "", 0},
    };
    for (auto& c : cases) {
        ifacetest::WindowOrtho(kWin, kWin);
        globals.language = c.language;
        CZelResourceString s;
        MakeString(s, c.slot0, kRed);
        s.text[1] = c.slot1;
        EXPECT_EQ(s.UnscaledWidth(), c.width) << c.language;
        EXPECT_EQ(s.UnscaledHeight(), 16);
        SZelDrawParams p = Params(10.9f, 20.2f);  // truncated to (10, 20): GL rows 220 to 235
        s.Draw(&p);
        // These probes fence the text in: the column left of it, the first column past its width
        // and the row below it stay black. For width 0 no inked pixel is expected at all.
        std::vector<Probe> probes = {{9, 228, Black}, {10 + c.width, 228, Black}, {12, 219, Black}};
        if (c.width > 0) probes.insert(probes.end(), {{10, 220, Red}, {10 + c.width - 1, 235, Red}});
        ExpectPixels(probes, "language " + std::to_string(c.language));
    }
}

TEST_F(Draw, AStringWithoutColourDrawsInTheCurrentOneAndWithoutFontNothing) {
    CZelResourceString s;
    MakeString(s, "a");
    // Set before the draw, as a string without a colour neither sets one nor goes back to white
    // afterwards.
    glColor4f(0, 1, 0, 1);
    SZelDrawParams p = Params(-0.5f, 0);  // truncated toward zero: x 0
    s.Draw(&p);
    ExpectPixels({{0, 240, Green}, {8, 255, Green}, {9, 248, Black}}, "current colour");
    GLfloat c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    EXPECT_EQ(c[0], 0.0f);  // left as it was

    ifacetest::WindowOrtho(kWin, kWin);
    // Without a font the size is 0, and both forms of Draw return with nothing drawn.
    CZelResourceString bare;
    bare.text[0] = "ab";
    bare.color = kRed;
    EXPECT_EQ(bare.UnscaledWidth(), 0);
    EXPECT_EQ(bare.UnscaledHeight(), 0);
    bare.Draw(&p);
    CVector2<float> at{10, 10};
    bare.Draw("ab", &at);
    EXPECT_TRUE(AllBlack());
}

TEST_F(Draw, AnotherTextAtGlCoordinatesWithTheStringsFontAndColour) {
    CZelResourceString s;
    MakeString(s, "ignored", kBlue);
    // This form of Draw leaves texturing and blending to its caller, unlike the one taking draw
    // parameters. It still finds texturing on afterwards, so the test switches both off itself
    // before probing.
    glEnable(GL_TEXTURE_2D);  // the caller's state
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The b takes x 40 to 49 and the a x 50 to 58, in rows 20 to 35, which is why 59 and row 36
    // stay black.
    CVector2<float> at{40, 20};  // bottom-left corner, y up, no conversion
    s.Draw("ba", &at);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    ExpectPixels({{40, 20, Blue}, {49, 35, Blue}, {50, 20, Blue}, {58, 35, Blue}, {59, 28, Black}, {45, 36, Black}},
                 "raw");
}

TEST_F(Draw, ATooltipStaysInsideTheWindow) {
    std::copy(kBlue, kBlue + 4, globals.ttBoxColor);
    std::copy(kGreen, kGreen + 4, globals.ttFrameColor);
    std::copy(kRed, kRed + 4, globals.ttFontColor);
    CZelResourceString label;
    MakeString(label, "abab");  // 38 x 16
    CZelResourceTooltipp tt;
    tt.type = EResTooltipp;
    tt.AddResRef(&label);
    // Adding the label makes the tooltip point both of its colours at the globals' font colour, so
    // it needs none of its own.
    EXPECT_EQ(label.color, globals.ttFontColor);
    EXPECT_EQ(label.normalColor, globals.ttFontColor);
    // The box is 8 wider than the text on each side, 38 + 16 = 54, and 18 high. In the first case
    // it has to end at 256 - 8 = 248, so it starts at 194 and the text at 202. In the second its
    // top moves up to 256 - 18 = 238.
    struct {
        SZelDrawParams p;
        float x, y;  // where the text stands afterwards
        std::vector<Probe> probes;
    } cases[] = {
        // Past the right edge: the box (54 wide) ends at the window's edge
        // less 8; the text at x 202, GL rows 140 to 155; the box from x 194
        // to 248, window rows 100 to 118.
        {Params(240, 100), 202, 100,
         {{202, 148, Red}, {239, 148, Red}, {197, 148, Blue}, {244, 148, Blue}, {194, 147, Green}, {248, 147, Green},
          {220, 156, Green}, {220, 138, Green}, {250, 147, Black}, {192, 147, Black}, {220, 158, Black}}},
        // Past the bottom: the box ends at the window's bottom.
        {Params(10, 250), 10, 238, {{12, 10, Red}, {30, 0, Green}, {30, 18, Green}, {30, 20, Black}}},
        // Inside: where its entry puts it.
        {Params(50, 50), 50, 50, {{52, 200, Red}, {44, 200, Blue}}},
    };
    for (auto& c : cases) {
        ifacetest::WindowOrtho(kWin, kWin);
        // Draw writes the shifted position back into the parameters it was given, and that is what
        // the next two checks read.
        tt.Draw(&c.p);
        EXPECT_FLOAT_EQ(c.p.x, c.x);
        EXPECT_FLOAT_EQ(c.p.y, c.y);
        EXPECT_EQ(tt.rect[2], 54);
        EXPECT_EQ(tt.rect[3], 18);
        ExpectPixels(c.probes, "tooltip at " + std::to_string(c.x));
    }
    // Without a label: nothing.
    ifacetest::WindowOrtho(kWin, kWin);
    CZelResourceTooltipp bare;
    SZelDrawParams p = Params(10, 10);
    bare.Draw(&p);
    EXPECT_TRUE(AllBlack());
}

TEST_F(Draw, ADialogDrawsItsImageThenItsBoxThenItsChildren) {
    CZelResourceDialog dialog;
    CZelResourceImage image;
    MakeImage(image, {{0, 0, 20, 20}});  // blue
    CZelResourceBox box, child;
    box.type = child.type = EResBox;
    // The image is 20, the box 10 and the child 4 wide, so each later layer leaves part of the
    // earlier one visible. Each probe then tells which of them was drawn last at its place.
    SetRect(box.rect, 0, 0, 10, 10);
    box.fillColor[0] = kRed;  // over the image
    SetRect(child.rect, 0, 0, 4, 4);
    child.fillColor[0] = kGreen;
    Place(dialog, child, 2, 2);
    dialog.AddResRef(&image);
    dialog.AddResRef(&box);
    EXPECT_EQ(dialog.UnscaledWidth(), 20);
    SZelDrawParams p = Params(0, 0);
    dialog.Draw(&p);
    ExpectPixels({{15, 240, Blue}, {6, 250, Red}, {3, 252, Green}}, "dialog");
    // The size is the image's if there is one, else the box's, else 0.
    CZelResourceDialog boxOnly, none;
    boxOnly.AddResRef(&box);
    EXPECT_EQ(boxOnly.UnscaledHeight(), 10);
    EXPECT_EQ(none.UnscaledWidth(), 0);
}

TEST_F(Draw, AButtonDrawsTheFaceOfItsStateAndItsText) {
    CZelResourceImage image;
    MakeImage(image, {{0, 0, 20, 20}, {64, 0, 84, 16}, {64, 16, 84, 32}});  // blue, red, green
    CZelResourceString text;
    float own[4] = {1, 1, 1, 1};
    MakeString(text, "a", own);
    text.normalColor = own;
    CZelResChild textEntry;
    textEntry.resource = &text;
    // The text starts at 10 + 30 = 40, so the probe at x 42 sees the text alone and the one at x
    // 15 the face alone.
    textEntry.params.x = 30;  // beside the face
    CZelResourceButton b;
    b.type = EResButton;
    b.AddResRef(&image);
    // Switched on by hand after the image was added, so that the text of this image button takes
    // the rollover colour.
    b.flags |= GROUP_RECOLORTEXT;
    b.textChild = &textEntry;
    std::copy(kRed, kRed + 4, globals.rolloverColor);
    // Normally taken over from the string in the layout pass, which this test leaves out.
    b.textColor = own;
    struct {
        EZelButtonStatus status;
        Rgb face, text;
    } cases[] = {{EButtonNormal, Blue, White}, {EButtonRollover, Red, Red}, {EButtonOpen, Green, White}};
    // Only state 1 uses the rollover colour for the text; the open state shows the green face with
    // the text in textColor, as in state 0.
    for (auto& c : cases) {
        ifacetest::WindowOrtho(kWin, kWin);
        b.status = c.status;
        SZelDrawParams p = Params(10, 10);
        b.Draw(&p);
        ExpectPixels({{15, 240, c.face}, {42, 240, c.text}}, "state " + std::to_string(c.status));
    }
}

TEST_F(Draw, TheOptionButtonsDropImageStandsRightOfItsScaledFace) {
    CZelResourceImage face, drop;
    MakeImage(face, {{0, 0, 40, 20}});         // blue
    // Rows 16 to 36 of the tableau are green, so the blue face and the drop image can be told
    // apart where they meet.
    MakeImage(drop, {{64, 16, 80, 36}});      // green
    CZelResourceOButton ob;
    ob.type = EResOptionButton;
    ob.AddResRef(&face);
    ob.AddResRef(&drop);
    SZelDrawParams p = Params(100, 50, 0, 0, 2, 1);
    ob.Draw(&p);
    // The face from 100 to 180, the drop image unscaled from 180 to 196.
    ExpectPixels({{101, 200, Blue}, {179, 200, Blue}, {180, 200, Green}, {195, 200, Green}, {196, 200, Black}},
                 "option button");
}

TEST_F(Draw, ATextFieldDrawsItsTextAndABlinkingCursorWhileFocused) {
    CZelResourceImage image;
    MakeImage(image, {{128, 0, 178, 20}, {64, 16, 66, 32}});  // white background, green cursor
    CZelResourceTextfield f;
    f.type = EResTextfield;
    f.name = "Field";
    f.AddResRef(&image);
    f.AddResRef(&font);
    // The text starts 2 right of and 2 below the field's corner, at most 20 bytes long, with a
    // blink period of 2.
    f.SetTextParams(2, 2, 20, 2);
    f.text = "aa";
    SZelDrawParams p = Params(20, 30);
    // Background GL x 20 to 69, rows 206 to 225; text from x 22, rows 208
    // to 223; the cursor right of the text at x 40.
    auto draw = [&] {
        ifacetest::WindowOrtho(kWin, kWin);
        return Stdout([&] { f.Draw(&p); });
    };
    // Without focus nothing is printed, the text is drawn in a dark blue and the blink counter
    // stands still.
    EXPECT_EQ(draw(), "");
    ExpectPixels({{25, 215, Rgb{0, 0, 51}}, {60, 215, White}, {40, 215, White}, {19, 215, Black}}, "unfocused");
    EXPECT_EQ(f.blinkCount, 0);

    f.focus = true;
    std::string cursor;
    for (int n = 1; n <= 9; n++) {
        // With focus each draw prints the field's name and the four components of its text colour,
        // here the default black.
        EXPECT_EQ(draw(), "Name=Field 0 0 0 1\n");
        // The cursor stands right of the text, at 20 + 2 + 2 x 9 = 40. With period 2 two draws
        // pass and the third toggles it, so draws 3 to 5 show it and 6 to 8 do not.
        cursor += Near(PixelAt(40, 215), Green) ? '|' : '.';
        ExpectPixels({{25, 215, Black}, {60, 215, White}}, "focused");
    }
    EXPECT_EQ(cursor, "..|||...|");  // toggles on the 3rd, 6th and 9th focused draw

    f.focus = false;
    draw();
    EXPECT_FALSE(Near(PixelAt(40, 215), Green));  // no cursor without focus
    f.focus = true;
    // Period 0 toggles on each focused draw. The ninth draw above left the cursor on and the
    // unfocused one did not change that, so the first draw here turns it off.
    f.blinkPeriod = 0;
    cursor.clear();
    for (int n = 0; n < 4; n++) {
        draw();
        cursor += Near(PixelAt(40, 215), Green) ? '|' : '.';
    }
    EXPECT_EQ(cursor, ".|.|");  // every focused draw; the phase went on from before

    // A colour given by pointer replaces the default; the array has to live as long as the field
    // draws with it.
    float colour[4] = {0.5f, 0.25f, 1, 1};
    f.textColor = colour;
    EXPECT_EQ(draw(), "Name=Field 0.5 0.25 1 1\n");
}

TEST_F(Draw, EveryElementLeavesWhiteAndBlendingTexturingScissoringOff) {
    CZelResourceImage image, drop;
    MakeImage(image, {{0, 0, 20, 20}, {64, 0, 84, 16}, {64, 16, 84, 32}});
    MakeImage(drop, {{64, 16, 80, 36}});
    CZelResourceBox box;
    box.type = EResBox;
    SetRect(box.rect, 0, 0, 30, 30);
    box.fillColor[0] = kRed;
    box.frameColor[0] = kGreen;
    CZelResourceString str, plain;
    MakeString(str, "ab", kBlue);
    MakeString(plain, "ab");
    CZelResChild strEntry;
    strEntry.resource = &str;
    CZelResourceClipframe clip;
    SetRect(clip.rect, 0, 0, 50, 50);
    Place(clip, box);
    CZelResourceLine line;
    std::copy(kRed, kRed + 4, line.color);
    line.endX = 40;
    CZelResourceDialog dialog;
    dialog.AddResRef(&image);
    dialog.AddResRef(&box);
    CZelResourceTooltipp tt;
    tt.AddResRef(&str);
    CZelResourceButton button;
    button.AddResRef(&image);
    button.textChild = &strEntry;
    button.status = EButtonRollover;
    button.flags |= GROUP_RECOLORTEXT;
    CZelResourceOButton ob;
    ob.AddResRef(&image);
    ob.AddResRef(&drop);
    ob.textChild = &strEntry;
    CZelResourceTextfield field;
    field.AddResRef(&image);
    field.AddResRef(&font);
    field.text = "ab";
    // The cursor is on in both fields, so the focused one is checked on a draw that includes the
    // cursor image.
    field.cursorOn = true;
    CZelResourceTextfield focused;
    focused.AddResRef(&image);
    focused.AddResRef(&font);
    focused.focus = true;
    focused.cursorOn = true;

    // The plain string has no colour and leaves the current one alone, so the white expected after
    // it is the white that was current before it.
    std::map<std::string, CZelResource*> elements = {
        {"box", &box},       {"clip frame", &clip},   {"line", &line},     {"image", &image},
        {"dialog", &dialog}, {"tooltip", &tt},        {"string", &str},    {"plain string", &plain},
        {"button", &button}, {"option button", &ob},  {"text field", &field}, {"focused text field", &focused},
    };
    // A colour other than white, so that the rollover button really changes the GL colour before
    // it has to put white back.
    globals.rolloverColor[0] = globals.rolloverColor[1] = globals.rolloverColor[3] = 1;
    for (auto& [what, e] : elements) {
        ifacetest::WindowOrtho(kWin, kWin);
        // Window y 200 is GL y 56. The 30 high box at scale 1.5 reaches 45 down from there to
        // about 11, so it overlaps the clip rectangle from 0 to 50.
        SZelDrawParams p = Params(20, 200, 0, 0, 1.5f, 1.5f);  // low enough for the clip frame's rectangle
        CZelResource* element = e;  // a structured binding cannot be captured in C++17
        // The focused text field prints a line on each draw; catching the output keeps it out of
        // the test log.
        Stdout([&] { element->Draw(&p); });
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        EXPECT_TRUE(c[0] == 1 && c[1] == 1 && c[2] == 1 && c[3] == 1) << what;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << what;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << what;
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << what;
        // An element that drew nothing would pass the state checks above without having been
        // tested.
        EXPECT_FALSE(AllBlack()) << what << " drew nothing";
    }
}

// The window as a picture, for looking at.
void Save(const std::string& path) {
    ifacetest::SavePicture(astrotest::ReadBackBuffer(0, 0, kWin, kWin), kWin, kWin, path);
}

// A faceless button takes the size of its text, centred in a panel, with a
// label right of it. Between passes the text changes: the next passes lay
// out and hit-test the button at the new text's size.
TEST_F(Draw, AFacelessButtonFollowsItsTextFromOnePassToTheNext) {
    const std::pair<const char*, std::function<void(CZelResourceString&)>> changes[] = {
        {"a language switch", [&](CZelResourceString&) { globals.language = 1; }},
        {"a new string", [](CZelResourceString& s) { s.text[0] = "ab"; }},
    };
    for (const auto& [what, change] : changes) {
        FreshAnchors::SetUp();
        globals.language = 0;
        CZelResourceList list;
        CZelResourceRoot root;
        root.type = EResRoot;
        list.root = &root;
        TElem panel("Panel", 200, 40), label("Label", 5, 5);
        Place(root, panel, 20, 100);
        CZelResourceButton button;
        button.type = EResButton;
        CZelResourceString text;
        MakeString(text, "a");  // 9 wide; "ab" is 19
        text.text[1] = "ab";
        CZelResChild textEntry;
        textEntry.resource = &text;
        textEntry.flags = 0;  // hidden, as resolution leaves a button's entries
        button.textChild = &textEntry;
        CZelResChild& b = Place(panel, button, 0, 0, CHILD_ACTIVE | CHILD_HITTEST);
        b.align = ALIGN_HCENTER;
        Place(panel, label).align = ALIGN_RIGHT_OBJECT;
        const CZelResChild& l = panel.children.back();
        auto passes = [&](int x, int y) {
            list.Adjust();
            CVector2<int> pt{x, y};
            list.Rollover(&pt);
            list.DrawList();
        };
        passes(0, 0);
        EXPECT_EQ(b.drawParams.width, 9) << what;
        EXPECT_EQ(b.drawParams.x, 115.5f) << what;
        EXPECT_EQ(l.drawParams.x, 20 + 115.5f + 9) << what;
        change(text);
        // Left of the short text's place, inside the long one's.
        passes(112, 105);
        EXPECT_EQ(b.drawParams.width, 19) << what;
        EXPECT_EQ(b.drawParams.x, 110.5f) << what;
        EXPECT_EQ(l.drawParams.x, 20 + 110.5f + 19) << what;
        EXPECT_EQ(list.rollover, &button) << what;
        list.root = nullptr;
    }
}

TEST_F(Draw, APanelThroughTheRealPasses) {
    // A dialog centred in the root with a title, a rule, a button under the
    // pointer with its tooltip shown, and a text field.
    float panel[4] = {0.15f, 0.2f, 0.35f, 1}, edge[4] = {0.8f, 0.8f, 0.9f, 1}, dark[4] = {0.4f, 0, 0, 1};
    std::copy(kRed, kRed + 4, globals.rolloverColor);
    globals.rolloverColor[1] = 1;  // yellow
    std::copy(kBlue, kBlue + 4, globals.ttBoxColor);
    std::copy(kGreen, kGreen + 4, globals.ttFrameColor);
    CZelResourceRoot root;
    root.type = EResRoot;
    SetRect(root.rect, 0, 0, kWin, kWin);
    // The root has no entry above it that could place it, so its parameters are set by hand and
    // given to each pass below.
    root.drawParams = Params(0, 0, kWin, kWin);
    CZelResourceDialog dialog;
    dialog.type = EResDialog;
    CZelResourceBox face, btFace;
    face.type = btFace.type = EResBox;
    SetRect(face.rect, 0, 0, 160, 100);
    face.fillColor[0] = panel;
    face.frameColor[0] = edge;
    dialog.AddResRef(&face);
    // Centring gives (256 - 160) / 2 = 48 and (256 - 100) / 2 = 78; the positions of the entries
    // below are added to that.
    Place(root, dialog).align = ALIGN_HCENTER | ALIGN_VCENTER;  // at (48, 78)
    CZelResourceString title, btText, tip;
    MakeString(title, "ab ab");
    // Green is the text's normal colour. The pointer is on the button, so the picture has to show
    // it in the rollover colour instead.
    MakeString(btText, "ba", kGreen);
    MakeString(tip, "ab");
    Place(dialog, title, 10, 8);
    CZelResourceLine rule;
    rule.type = EResLine;
    rule.startX = 10;
    rule.endX = 150;
    rule.startY = rule.endY = 28.5f;
    std::copy(edge, edge + 4, rule.color);
    Place(dialog, rule);
    CZelResourceButton button;
    button.type = EResButton;
    SetRect(btFace.rect, 0, 0, 60, 20);
    btFace.fillColor[0] = dark;
    btFace.fillColor[1] = kRed;
    btFace.frameColor[1] = edge;
    button.AddResRef(&btFace);
    CZelResChild textEntry;
    textEntry.resource = &btText;
    textEntry.params.x = 5;
    textEntry.params.y = 2;
    button.textChild = &textEntry;
    Place(dialog, button, 10, 40, CHILD_ACTIVE | CHILD_HITTEST);  // at (58, 118)
    CZelResourceTooltipp tt;
    tt.type = EResTooltipp;
    tt.AddResRef(&tip);
    // The text stands at 58 + 65 = 123 and the tooltip's box starts 8 left of it, at 115, still
    // inside the dialog.
    Place(button, tt, 65, 0, CHILD_ACTIVE | CHILD_BACKDRAW);  // beside the button
    CZelResourceImage fieldImage;
    MakeImage(fieldImage, {{128, 0, 228, 20}, {64, 16, 66, 32}});
    CZelResourceTextfield field;
    field.type = EResTextfield;
    field.AddResRef(&fieldImage);
    field.AddResRef(&font);
    field.SetTextParams(3, 2, 20, 50);
    field.text = "baab";
    Place(dialog, field, 10, 76, CHILD_ACTIVE | CHILD_HITTEST);  // at (58, 154)

    // Layout comes first, as the hit test and the draws work with what it set. The rollover pass
    // comes next and gives the button the state that the draws then show.
    root.Adjust(&root.drawParams);
    // The pointer is 70 - 58 = 12 right of and 125 - 118 = 7 below the button's corner, inside its
    // 60 x 20 face.
    CVector2<int> pointer{70, 125};
    CZelResource* hit = nullptr;
    try {
        // The pass ends by exception at the element that was hit. The button has changed its state
        // by then, and without a hit the null pointer fails the check below.
        root.Rollover(&root.drawParams, &pointer, false);
    } catch (CInsideObject& in) {
        hit = in.resource;
    }
    ASSERT_EQ(hit, &button);
    EXPECT_EQ(button.status, EButtonRollover);
    // The three passes add up to one picture, so the window is not cleared in between.
    root.FrontDraw(&root.drawParams);
    root.Draw(&root.drawParams);
    root.BackDraw(&root.drawParams);
    // Saved before the pixels are checked, so the picture is there to look at when a probe fails.
    Save(dir + "/panel.tga");
    // In GL rows: the dialog 78 to 177; the button 118 to 137, red right of
    // its text (rows 120 to 135) in the rollover colour; the tooltip box
    // from x 115 with its frame; the field's background 82 to 101 with its
    // unfocused text from x 61.
    ExpectPixels({{110, 126, Red},
                  {65, 128, Rgb{255, 255, 0}},
                  {118, 130, Blue},
                  {115, 130, Green},
                  {140, 90, White},
                  {70, 90, Rgb{0, 0, 51}},
                  {190, 150, Rgb{38, 51, 89}},
                  {100, 70, Black}},
                 "panel");
}

}  // namespace
