// One of the data set's generated fonts drawn in a real GL context: the ink
// lands where DrawString puts it and is as wide as FontWidth says, and an
// umlaut is inked.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "iface_support.h"
#include "interface/FontTableau.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

namespace {

constexpr int kWin = astrotest::kGlWidth;

struct Ink {
    int minX = kWin, maxX = -1, minY = kWin, maxY = -1, count = 0;  // GL rows
};

Ink InkOf(const std::vector<uint8_t>& px) {
    Ink ink;
    for (int y = 0; y < kWin; y++)
        for (int x = 0; x < kWin; x++)
            if (px[(static_cast<size_t>(y) * kWin + x) * 4] > 64) {
                ink.count++;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}


class DataFont : public ::testing::Test {
protected:
    CGL_FontTableau font;
    std::string dir = astrotest::ScratchDir(std::string("font_data_") +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        ifacetest::WindowOrtho(kWin, kWin);
        ASSERT_TRUE(font.Load(ASTROLON_DATA_DIR "/Resource/fonts", "sans16", kWin));
    }
    Ink Drawn(const char* s, int x, int y, const std::string& picture) {
        ifacetest::WindowOrtho(kWin, kWin);
        font.DrawString(s, x, y);
        std::vector<uint8_t> px = astrotest::ReadBackBuffer(0, 0, kWin, kWin);
        ifacetest::SavePicture(px, kWin, kWin, dir + "/" + picture + ".tga");
        return InkOf(px);
    }
};

TEST_F(DataFont, TextIsInkedWhereAndAsWideAsTheFontSays) {
    const char* text = "Hamburg Wolke";
    const int width = font.FontWidth(text), height = font.FontHeight();
    ASSERT_GT(width, 60);
    ASSERT_GE(height, 16);
    Ink ink = Drawn(text, 20, 100, "hamburg");
    // Inside the text's box: x from 20 to 20 + width, window rows 100 to
    // 100 + height, that is GL rows 156 - height to 155.
    EXPECT_GE(ink.minX, 20);
    EXPECT_LT(ink.maxX, 20 + width);
    EXPECT_GE(ink.minY, kWin - 100 - height);
    EXPECT_LT(ink.maxY, kWin - 100);
    // And filling it but for the glyphs' side bearings.
    EXPECT_LE(ink.minX, 22);
    EXPECT_GE(ink.maxX, 20 + width - 4);
    EXPECT_GE(ink.maxY - ink.minY + 1, height / 2);
}

TEST_F(DataFont, AnUmlautHasItsDotsAboveTheLetter) {
    EXPECT_EQ(font.FontWidth("\xE4"), font.FontWidth("a"));
    Ink plain = Drawn("a", 40, 60, "a");
    Ink umlaut = Drawn("\xE4", 40, 60, "umlaut");
    ASSERT_GT(plain.count, 10);
    EXPECT_GT(umlaut.count, plain.count);
    EXPECT_GT(umlaut.maxY, plain.maxY + 1);  // ink above the a
}

}  // namespace
