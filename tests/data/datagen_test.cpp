// The generator's own building blocks, where a fault would not show as a
// wrong size or format in the written set.
#include <gtest/gtest.h>

#include <array>

#include "tools/datagen/core.h"
#include "tools/datagen/fonts.h"
#include "tools/datagen/maps.h"
#include "tools/datagen/rings.h"

using namespace datagen;

namespace {

ByteImage Row(const std::vector<uint8_t>& values) {
    ByteImage img(int(values.size()), 1, 1);
    img.px = values;
    return img;
}

}  // namespace

TEST(Datagen, ReductionAveragesAndKeepsFlatImagesFlat) {
    // 4 x 2 -> 2 x 1: each output pixel is the mean of a 2 x 2 block.
    ByteImage src(4, 2, 1);
    src.px = {0, 40, 100, 200, 80, 120, 100, 0};
    ByteImage out = Resample(src, 2, 1);
    ASSERT_EQ(out.px.size(), 2u);
    EXPECT_EQ(out.px[0], 60);
    EXPECT_EQ(out.px[1], 100);
    // A reduction by 4/3 (the Earth map's 2048 -> 1536) keeps a flat colour
    // exactly: the fractional weights of every output pixel sum to one.
    ByteImage flat(2048, 8, 3);
    for (size_t i = 0; i < flat.px.size(); ++i) flat.px[i] = uint8_t(i % 3 == 0 ? 200 : i % 3 == 1 ? 17 : 99);
    ByteImage r = Resample(flat, 1536, 6);
    for (size_t i = 0; i < r.px.size(); ++i) ASSERT_EQ(r.px[i], i % 3 == 0 ? 200 : i % 3 == 1 ? 17 : 99) << i;
    // The same size is a copy.
    ByteImage same = Resample(src, 4, 2);
    EXPECT_EQ(same.px, src.px);
}

TEST(Datagen, EnlargementNeitherRingsNorStairSteps) {
    // A ramp, then a sharp step, enlarged 3 times as the planet maps are.
    const std::vector<uint8_t> src = {10, 10, 10, 40, 70, 100, 100, 100, 250, 250, 250, 250};
    ByteImage out = Resample(Row(src), 36, 1);
    ASSERT_EQ(out.px.size(), 36u);
    for (int x = 1; x + 1 < 36; ++x) {
        // Never beyond the source's range, and never turning back: no ringing.
        EXPECT_GE(out.px[x], 10) << x;
        EXPECT_LE(out.px[x], 250) << x;
        if (x > 1 && x < 34) {
            EXPECT_LE(out.px[x - 1], out.px[x]) << x;
        }
    }
    // Every third pixel lies on a source pixel and keeps its value; the two
    // between take values between their neighbours, not copies of them.
    for (size_t i = 1; i + 1 < src.size(); ++i) EXPECT_EQ(out.px[3 * i + 1], src[i]) << i;
    EXPECT_GT(out.px[11], 40);
    EXPECT_LT(out.px[11], 70);
    EXPECT_GT(out.px[12], out.px[11]);
    EXPECT_LT(out.px[12], 70);
    // Flat runs stay flat right up to the step.
    EXPECT_EQ(out.px[20], 100);
    EXPECT_EQ(out.px[22], 100);
}

TEST(Datagen, ColumnsWrapAroundAndRowsEndAtThePoles) {
    // Left edge 0, right edge 240: across the seam the enlarged map runs on
    // from one edge into the other.
    ByteImage src(8, 2, 1);
    src.px = {0, 0, 0, 0, 240, 240, 240, 240, 0, 0, 0, 0, 240, 240, 240, 240};
    ByteImage out = Resample(src, 24, 6);
    auto at = [&](int x, int y) { return int(out.px[size_t(y) * 24 + x]); };
    EXPECT_GT(at(0, 0), 0) << "the first column takes from the last";
    EXPECT_LT(at(23, 0), 240) << "the last column takes from the first";
    EXPECT_EQ(at(6, 0), 0);
    EXPECT_EQ(at(15, 0), 240);
    // Top row 0 and bottom row 200: the rows clamp at the poles, they do not
    // wrap from one pole to the other.
    ByteImage poles(4, 2, 1);
    poles.px = {0, 0, 0, 0, 200, 200, 200, 200};
    ByteImage p = Resample(poles, 12, 6);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(p.px[size_t(x)], 0) << x;
        EXPECT_EQ(p.px[size_t(5) * 12 + x], 200) << x;
    }
}

namespace {

// A profile of 100 texels from 1.5 to 2.5 planet radii, clear but for the
// given texels (alpha, grey level).
RingProfile Profile(const std::vector<std::array<int, 3>>& texels) {
    RingProfile p{ByteImage(100, 2, 4), 1.5, 2.5};
    for (const auto& t : texels)
        for (int y = 0; y < 2; ++y) {
            uint8_t* q = &p.rgba.px[(size_t(y) * 100 + t[0]) * 4];
            q[0] = q[1] = q[2] = uint8_t(t[2]);
            q[3] = uint8_t(t[1]);
        }
    return p;
}

// Texel x of a disk texture of the given width and radius spans radius
// disk (1 - (x + 1) / width) .. disk (1 - x / width).
int TexelAt(double r, double disk, int width) { return int((1.0 - r / disk) * width); }

}  // namespace

TEST(Datagen, RingTexelsTakeTheProfileAtTheirRadius) {
    // Texel 30 of the profile: radius 1.80 .. 1.81; texel 60: 2.10 .. 2.11.
    const RingProfile p = Profile({{30, 200, 90}, {60, 255, 180}, {80, 10, 250}});
    // A disk of radius 2.5 planet radii in 250 texels: 0.01 each, as fine as
    // the profile.
    DiskTexture d = RingDisk(p, 2.5, 250, RingSampling::Mean);
    ASSERT_EQ(d.alpha.width, 250);
    ASSERT_EQ(d.alpha.height, 4);
    auto alpha = [&](double r) { return int(d.alpha.px[size_t(TexelAt(r, 2.5, 250))]); };
    auto grey = [&](double r) { return int(d.colour.px[size_t(TexelAt(r, 2.5, 250)) * 3]); };
    EXPECT_NEAR(alpha(1.805), 200, 1);
    EXPECT_NEAR(grey(1.805), 90, 1);
    EXPECT_NEAR(alpha(2.105), 255, 1);
    EXPECT_NEAR(grey(2.105), 180, 1);
    EXPECT_EQ(alpha(1.0), 0) << "inside the profile's inner edge";
    EXPECT_EQ(alpha(1.95), 0) << "a gap";
    EXPECT_EQ(alpha(2.305), 0) << "alpha below 1/16 is a gap";
    // Clear texels carry the nearest ring's colour, not black.
    EXPECT_NEAR(grey(1.95), 90, 1);
    EXPECT_NEAR(grey(2.0), 180, 1);
    for (int y = 1; y < 4; ++y)
        for (int x = 0; x < 250; ++x) ASSERT_EQ(d.alpha.px[size_t(y) * 250 + x], d.alpha.px[size_t(x)]);
}

TEST(Datagen, NarrowRingsStayDenseWhenKeptAndThinWhenAveraged) {
    // One profile texel (0.01 wide) in disk texels of 0.04.
    const RingProfile p = Profile({{30, 200, 90}});
    DiskTexture mean = RingDisk(p, 2.4, 60, RingSampling::Mean);
    DiskTexture dense = RingDisk(p, 2.4, 60, RingSampling::Densest);
    const int x = TexelAt(1.805, 2.4, 60);
    EXPECT_NEAR(mean.alpha.px[size_t(x)], 50, 1) << "a quarter of the texel covered";
    EXPECT_EQ(dense.alpha.px[size_t(x)], 200);
    EXPECT_EQ(dense.alpha.px[size_t(x - 1)], 0);
    EXPECT_EQ(dense.alpha.px[size_t(x + 1)], 0);
    // A ring just beyond the rim (at 2.405, a disk of 2.4) shows in the rim
    // texel; one a texel further out does not.
    const RingProfile outside = Profile({{90, 220, 120}});  // 2.40 .. 2.41
    EXPECT_EQ(RingDisk(outside, 2.4, 60, RingSampling::Densest).alpha.px[0], 220);
    EXPECT_EQ(RingDisk(outside, 2.35, 60, RingSampling::Densest).alpha.px[0], 0);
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
