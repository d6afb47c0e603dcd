// The texture font on a fixture font made here: its files, rectangles and
// texture coordinates, measuring, the y conversion, bytes above 127, the GL
// state it leaves, and the failed and missing files.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <map>
#include <string>

#include "iface_support.h"
#include "interface/FontTableau.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

using astrotest::PixelAt;
using ifacetest::Rect4;
using ifacetest::Stdout;

namespace {

constexpr int kWin = astrotest::kGlWidth;  // the test window is square

// Glyphs of the fixture on a 256 x 256 sheet.
const std::map<int, Rect4> kRects = {
    {' ', {0, 0, 8, 16}},      // the line height: 16
    {'A', {16, 0, 24, 16}},    // 8 wide
    {'a', {32, 0, 41, 16}},    // 9
    {'b', {48, 0, 58, 16}},    // 10
    {'d', {80, 0, 83, 16}},    // 3: 0xE4 with its top bit cleared
    {'\n', {96, 0, 100, 16}},  // a line feed is a glyph like any other
    {0xE4, {64, 0, 76, 20}},   // 12 wide and taller than the line
};

class Font : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = astrotest::ScratchDir(std::string("font_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(ifacetest::WriteFont(dir, "fix", 256, 256, kRects));
        ifacetest::WindowOrtho(kWin, kWin);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void TearDown() override { EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR)); }
    // Loaded with the window's height as its screen height.
    bool LoadFixture(CGL_FontTableau& f) { return f.Load(dir.c_str(), "fix", kWin); }
};

bool White(astrotest::Rgba p) { return p.r == 255 && p.g == 255 && p.b == 255; }
bool Black(astrotest::Rgba p) { return p.r == 0 && p.g == 0 && p.b == 0; }

GLint Bound2D() {
    GLint v = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    return v;
}

TEST_F(Font, LoadsTheRectanglesAndTheirTextureCoordinates) {
    CGL_FontTableau f;
    ASSERT_TRUE(LoadFixture(f));
    EXPECT_NE(f.id, 0u);
    EXPECT_EQ(f.width, 256);
    EXPECT_EQ(f.height, 256);
    EXPECT_EQ(f.bpp, 32);
    EXPECT_EQ(f.screenHeight, kWin);
    for (const auto& [c, r] : kRects)
        for (int k = 0; k < 4; k++) EXPECT_EQ(f.rect[c][k], r[k]) << c;
    EXPECT_EQ(f.rect[int('z')][2], 0);
    const float a[4] = {0.0625f, 0.0625f, 0.09375f, 0.0f};  // s-left, t-bottom, s-right, t-top
    const float e4[4] = {0.25f, 20 / 256.0f, 76 / 256.0f, 0.0f};
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(f.texKoors[int('A')][k], a[k]);
        EXPECT_FLOAT_EQ(f.texKoors[0xE4][k], e4[k]);
    }
}

TEST_F(Font, MeasuresByTheUnsignedByte) {
    CGL_FontTableau f;
    ASSERT_TRUE(LoadFixture(f));
    struct {
        const char* s;
        int width;
    } cases[] = {{"", 0}, {"ab ", 27}, {"A", 8}, {"\xE4", 12}, {"d", 3}, {"a\nb", 23}, {"z", 0}, {nullptr, 0}};
    for (auto c : cases) EXPECT_EQ(f.FontWidth(c.s), c.width) << (c.s ? c.s : "null");
    EXPECT_EQ(f.FontHeight(), 16);
}

TEST_F(Font, ReadsTheFirst4096BytesOfALongerRectangleFile) {
    std::string bytes = ifacetest::RectFileBytes(kRects) + std::string(904, '\x7f');
    ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/R_fix.bin", bytes));
    CGL_FontTableau f;
    std::string out = Stdout([&] { EXPECT_TRUE(LoadFixture(f)); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(f.FontWidth("ab \xE4"), 39);
}

TEST_F(Font, AShortRectangleFileLeavesTheMissingGlyphsEmpty) {
    // 100 whole records and 5 bytes of the next: 'a' and 'b' are there, the
    // blank too, 0xE4 and the partial record are not.
    std::string bytes = ifacetest::RectFileBytes(kRects).substr(0, 16 * 100 + 5);
    ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/R_fix.bin", bytes));
    CGL_FontTableau f;
    for (auto& r : f.rect) r[0] = r[1] = r[2] = r[3] = 7;  // no leftover of an earlier value
    std::string out = Stdout([&] { EXPECT_TRUE(LoadFixture(f)); });
    EXPECT_EQ(out, "***** glyph rectangle file too short (1605 of 4096 bytes): " + dir + "/R_fix.bin\n");
    EXPECT_EQ(f.FontWidth("ab"), 19);
    EXPECT_EQ(f.FontWidth("\xE4"), 0);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(f.rect[100][k], 0);
        EXPECT_EQ(f.texKoors[0xE4][k], 0.0f);
    }
}

TEST_F(Font, AFailedSheetLoadSaysSoAndChangesNothing) {
    ASSERT_TRUE(ifacetest::WriteFont(dir, "small", 16, 16, {}));
    // An alpha sheet of another size than its glyph sheet.
    std::rename((dir + "/A_small.tga").c_str(), (dir + "/A_mixed.tga").c_str());
    std::rename((dir + "/fix.tga").c_str(), (dir + "/mixed.tga").c_str());
    std::rename((dir + "/R_fix.bin").c_str(), (dir + "/R_mixed.bin").c_str());
    struct {
        std::string sheet, alpha;
    } cases[] = {
        {dir + "/none.tga", dir + "/A_none.tga"},
        {dir + "/small.tga", dir + "/A_none.tga"},
        {dir + "/mixed.tga", dir + "/A_mixed.tga"},
    };
    for (auto& c : cases) {
        CGL_FontTableau f;
        f.id = 1234;
        f.screenHeight = 99;
        f.rect[int(' ')][3] = 5;
        bool ok = true;
        std::string rects = dir + "/R_mixed.bin";
        EXPECT_EQ(Stdout([&] { ok = f.Load(c.sheet.c_str(), c.alpha.c_str(), rects.c_str(), 480); }),
                  "***** Font loading failed\n");
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.id, 1234u);
        EXPECT_EQ(f.screenHeight, 99);
        EXPECT_EQ(f.FontHeight(), 5);
    }
}

TEST_F(Font, AFontWithoutFilesMeasuresNothingAndDrawsNothing) {
    CGL_FontTableau f;
    EXPECT_EQ(f.FontWidth("Ab\xE4"), 0);
    EXPECT_EQ(f.FontHeight(), 0);
    f.DrawString("Ab\xE4", 10, 10);
    auto px = astrotest::ReadBackBuffer(0, 0, kWin, kWin);
    for (uint8_t v : px) ASSERT_TRUE(v == 0 || v == 255);  // alpha is 255, colour 0
    for (size_t i = 0; i < px.size(); i += 4) ASSERT_EQ(px[i], 0);
}

TEST_F(Font, DrawsTheTopEdgeYPixelsBelowTheWindowTop) {
    CGL_FontTableau f;
    ASSERT_TRUE(LoadFixture(f));
    f.DrawString("A", 10, 0);
    // The first glyph's bottom-left corner at (10, 256 - 0 - 16).
    EXPECT_TRUE(White(PixelAt(10, 240)));
    EXPECT_TRUE(White(PixelAt(17, 255)));
    EXPECT_TRUE(Black(PixelAt(9, 248)));
    EXPECT_TRUE(Black(PixelAt(18, 248)));
    EXPECT_TRUE(Black(PixelAt(12, 239)));
}

TEST_F(Font, GlyphsAdvanceByTheirWidthsOnOneBottomLine) {
    CGL_FontTableau f;
    ASSERT_TRUE(LoadFixture(f));
    glColor4f(1, 0, 0, 1);  // the glyphs take the current colour
    f.DrawString("A\xE4" "d", 10, 100);
    glColor4f(1, 1, 1, 1);
    const int bottom = kWin - 100 - 16;  // 140
    struct {
        int x, y;
        bool inked;
    } cases[] = {
        {10, bottom, true},       {17, bottom + 15, true},  {17, bottom + 17, false},  // A, 16 high
        {18, bottom, true},       {29, bottom + 19, true},  {29, bottom + 20, false},  // 0xE4, 20 high
        {30, bottom, true},       {32, bottom + 15, true},  {33, bottom, false},       // d
        {9, bottom, false},       {10, bottom - 1, false},
    };
    for (auto c : cases) {
        astrotest::Rgba p = PixelAt(c.x, c.y);
        EXPECT_EQ(p.r == 255 && p.g == 0 && p.b == 0, c.inked) << c.x << "," << c.y;
        if (!c.inked) {
            EXPECT_TRUE(Black(p)) << c.x << "," << c.y;
        }
    }
}

TEST_F(Font, DrawStringLeavesTexturingAndBlendingOff) {
    CGL_FontTableau f;
    ASSERT_TRUE(LoadFixture(f));
    for (bool before : {false, true}) {
        if (before) {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
        }
        f.DrawString("Ab", 0, 0);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(Bound2D(), static_cast<GLint>(f.id));
    }
}

TEST_F(Font, DrawStringRawChangesNothingButTheBoundTexture) {
    CGL_FontTableau f;
    ASSERT_TRUE(LoadFixture(f));
    glBindTexture(GL_TEXTURE_2D, 0);
    f.DrawStringRaw("", 5, 5);
    EXPECT_EQ(Bound2D(), 0);  // nothing drawn, nothing bound
    glEnable(GL_TEXTURE_2D);
    f.DrawStringRaw("A", 40.0f, 20.0f);  // GL coordinates: bottom-left at (40, 20)
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(Bound2D(), static_cast<GLint>(f.id));
    glDisable(GL_TEXTURE_2D);
    EXPECT_TRUE(White(PixelAt(40, 20)));
    EXPECT_TRUE(White(PixelAt(47, 35)));
    EXPECT_TRUE(Black(PixelAt(48, 20)));
    EXPECT_TRUE(Black(PixelAt(40, 36)));
}

// A missing rectangle file ends the process: in a child whose standard
// output goes to a file.
void LoadWithoutRects(const std::string& out, const std::string& dir) {
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(3);
    CGL_FontTableau f;
    f.Load((dir + "/fix.tga").c_str(), (dir + "/A_fix.tga").c_str(), (dir + "/R_none.bin").c_str(), 256);
    std::_Exit(4);  // not reached
}

TEST_F(Font, AMissingRectangleFileEndsTheProcessWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string out = dir + "/stdout.txt";
    EXPECT_EXIT(LoadWithoutRects(out, dir), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(astrotest::ReadFileBytes(out), "***** file error: " + dir + "/R_none.bin\n");
}

}  // namespace
