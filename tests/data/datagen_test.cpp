// The generator's own building blocks, where a fault would not show as a
// wrong size or format in the written set.
#include <gtest/gtest.h>

#include "tools/datagen/core.h"
#include "tools/datagen/fonts.h"

using namespace datagen;

TEST(Datagen, AreaResamplingAveragesAndKeepsFlatImagesFlat) {
    // 4 x 2 -> 2 x 1: each output pixel is the mean of a 2 x 2 block.
    ByteImage src(4, 2, 1);
    src.px = {0, 40, 100, 200, 80, 120, 100, 0};
    ByteImage out = ResampleArea(src, 2, 1);
    ASSERT_EQ(out.px.size(), 2u);
    EXPECT_EQ(out.px[0], 60);
    EXPECT_EQ(out.px[1], 100);
    // A reduction by 4/3 (the Earth map's 2048 -> 1536) keeps a flat colour
    // exactly: the fractional weights of every output pixel sum to one.
    ByteImage flat(2048, 8, 3);
    for (size_t i = 0; i < flat.px.size(); ++i) flat.px[i] = uint8_t(i % 3 == 0 ? 200 : i % 3 == 1 ? 17 : 99);
    ByteImage r = ResampleArea(flat, 1536, 6);
    for (size_t i = 0; i < r.px.size(); ++i) ASSERT_EQ(r.px[i], i % 3 == 0 ? 200 : i % 3 == 1 ? 17 : 99) << i;
}

TEST(Datagen, GlyphRectanglesAreLittleEndianRecordsByByteValue) {
    FontSheet sheet;
    sheet.rects[0xE4] = {0x01020304, 5, -1, 0x7FFFFFFF};
    std::string bytes = RectBytes(sheet);
    ASSERT_EQ(bytes.size(), 4096u);
    const std::string expect("\x04\x03\x02\x01\x05\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 16);
    EXPECT_EQ(bytes.substr(16 * 0xE4, 16), expect);
    EXPECT_EQ(bytes.substr(0, 16), std::string(16, '\0'));
}

TEST(Datagen, RandomSourceIsFixedBySeed) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) {
        uint64_t v = a.Next();
        EXPECT_EQ(v, b.Next());
        if (i == 0) {
            EXPECT_NE(v, c.Next());
        }
    }
    Random u(7);
    for (int i = 0; i < 1000; ++i) {
        double x = u.Uniform();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}
