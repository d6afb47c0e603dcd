/*
 * Checks what CGraflib does to whole images in memory and how CPixel24 packs and compares three
 * bytes. The in-place operations run on an Image built from a literal byte list and are read back
 * through Bytes(), while DownScaleLine2 is judged by the output buffer it gets. The refusal tests
 * change the public fields data, width and height by hand, so size and buffer no longer agree, and
 * expect the pixels to stay as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "files/Graflib.h"

namespace {

// A concrete image for the base-class operations; the format operations
// are never called.
class Image : public CGraflib {
public:
    // Copies the bytes into a new[] buffer that the destructor frees. The length is not checked
    // against the size: InterleaveAlphaRefusals hands 12 bytes to a 2 x 2 image of 16 bits, which
    // counts 8.
    Image(int w, int h, int depth, std::vector<unsigned char> bytes) {
        width = w;
        height = h;
        bpp = depth;
        unsigned char* p = new unsigned char[bytes.size()];
        std::memcpy(p, bytes.data(), bytes.size());
        data = p;
    }
    // Frees whatever data points to at the end, so an operation that swaps the buffer must leave
    // one from new unsigned char[]. Null is fine.
    ~Image() override { delete[] static_cast<unsigned char*>(data); }
    std::vector<unsigned char> Bytes() const {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        // A negative side would turn into a huge size_t here, so NegativeSizeChangesNothing
        // compares through the raw pointer instead.
        return std::vector<unsigned char>(p, p + static_cast<size_t>(width) * height * (bpp / 8));
    }
    bool Read(const char*, SFileReadInfo*) override { return false; }
    int Write(const char*, bool, CFileIO*) override { return 0; }
    bool OpenReadLine(const char*) override { return false; }
    bool ReadLine(void*) override { return false; }
    void CloseReadLine() override {}
    bool OpenWriteLine(const char*) override { return false; }
    void WriteLine(void*) override {}
    void CloseWriteLine() override {}
};

using V = std::vector<unsigned char>;

TEST(Pixels, SwapRedBlue) {
    Image img(2, 1, 24, {1, 2, 3, 4, 5, 6});
    img.SwapRedBlue();
    EXPECT_EQ(img.Bytes(), (V{3, 2, 1, 6, 5, 4}));
    img.SwapRedBlue();
    EXPECT_EQ(img.Bytes(), (V{1, 2, 3, 4, 5, 6}));

    Image grey(3, 1, 8, {1, 2, 3});
    grey.SwapRedBlue();
    EXPECT_EQ(grey.Bytes(), (V{1, 2, 3}));
}

TEST(Pixels, GreyScale24bit) {
    Image img(3, 1, 24, {10, 20, 31, 255, 255, 255, 0, 0, 2});
    img.GreyScale24bit();
    // Each channel gets the sum divided by three with the remainder dropped: 10 + 20 + 31 = 61
    // gives 20, and 0 + 0 + 2 gives 0.
    EXPECT_EQ(img.Bytes(), (V{20, 20, 20, 255, 255, 255, 0, 0, 0}));
    Image other(2, 1, 16, {10, 20, 31, 40});
    other.GreyScale24bit();
    EXPECT_EQ(other.Bytes(), (V{10, 20, 31, 40}));
}

TEST(Pixels, InterleaveAlphaInto24Bit) {
    Image img(2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Image alpha(2, 2, 8, {100, 101, 102, 103});
    EXPECT_EQ(img.InterleaveAlpha(&alpha), 1);
    EXPECT_EQ(img.bpp, 32);
    EXPECT_EQ(img.Bytes(), (V{1, 2, 3, 100, 4, 5, 6, 101, 7, 8, 9, 102, 10, 11, 12, 103}));
    EXPECT_EQ(alpha.Bytes(), (V{100, 101, 102, 103}));

    // 32 bits: the fourth bytes are replaced in place.
    Image again(2, 2, 8, {1, 2, 3, 4});
    EXPECT_EQ(img.InterleaveAlpha(&again), 1);
    EXPECT_EQ(img.Bytes(), (V{1, 2, 3, 1, 4, 5, 6, 2, 7, 8, 9, 3, 10, 11, 12, 4}));
}

TEST(Pixels, InterleaveAlphaRefusals) {
    const V rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Each row breaks one condition and keeps the others. aw, ah and abpp shape the alpha image,
    // bpp the target.
    struct {
        const char* what;
        int aw, ah, abpp, bpp;
        bool alphaPixels, ownPixels;
    } cases[] = {
        {"alpha of another height", 2, 3, 8, 24, true, true},
        {"alpha of another width", 1, 2, 8, 24, true, true},
        {"alpha of 24 bits", 2, 2, 24, 24, true, true},
        {"image of 16 bits", 2, 2, 8, 16, true, true},
        {"alpha without pixels", 2, 2, 8, 24, false, true},
        {"image without pixels", 2, 2, 8, 24, true, false},
    };
    for (const auto& c : cases) {
        Image img(2, 2, c.bpp, rgb);
        if (!c.ownPixels) {
            delete[] static_cast<unsigned char*>(img.data);
            img.data = nullptr;
        }
        Image alpha(c.aw, c.ah, c.abpp, V(c.aw * c.ah * (c.abpp / 8), 9));
        if (!c.alphaPixels) {
            delete[] static_cast<unsigned char*>(alpha.data);
            alpha.data = nullptr;
        }
        EXPECT_EQ(img.InterleaveAlpha(&alpha), 0) << c.what;
        EXPECT_EQ(img.bpp, c.bpp) << c.what;
        if (c.ownPixels) {
            // Four pixels of bpp / 8 bytes: 8 bytes for the 16-bit row, 12 for 24 bits.
            EXPECT_EQ(img.Bytes(), V(rgb.begin(), rgb.begin() + 4 * (c.bpp / 8))) << c.what;
        }
    }
}

// Whole rows trade places. An odd row count leaves the middle row (3, 4) where it is, and a single
// row does not move.
TEST(Pixels, Yflip) {
    Image three(2, 3, 8, {1, 2, 3, 4, 5, 6});
    three.Yflip();
    EXPECT_EQ(three.Bytes(), (V{5, 6, 3, 4, 1, 2}));
    Image four(1, 4, 24, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4});
    four.Yflip();
    EXPECT_EQ(four.Bytes(), (V{4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1}));
    Image one(3, 1, 8, {7, 8, 9});
    one.Yflip();
    EXPECT_EQ(one.Bytes(), (V{7, 8, 9}));
}

TEST(Pixels, WithoutPixelsNothingChanges) {
    Image img(2, 2, 24, V(12, 0));
    delete[] static_cast<unsigned char*>(img.data);
    img.data = nullptr;
    img.SwapRedBlue();
    img.GreyScale24bit();
    img.Yflip();
    EXPECT_EQ(img.data, nullptr);
    EXPECT_EQ(img.bpp, 24);
}

// A size that no reader yields but a caller may set: nothing is touched.
TEST(Pixels, NegativeSizeChangesNothing) {
    const V rgb = {10, 20, 30, 40, 50, 60};
    // The pair -2 x -1 has the positive product 2, which fits the buffer, so a check of the
    // product alone would let it through.
    for (auto wh : {std::pair<int, int>{-1, 2}, {2, -1}, {-2, -1}}) {
        Image img(1, 2, 24, rgb);
        img.width = wh.first;
        img.height = wh.second;
        // The alpha image takes the same sides, so the refusal cannot come from a size mismatch.
        Image alpha(1, 2, 8, {1, 2});
        alpha.width = wh.first;
        alpha.height = wh.second;
        img.GreyScale24bit();
        img.SwapRedBlue();
        img.Yflip();
        EXPECT_EQ(img.InterleaveAlpha(&alpha), 0);
        EXPECT_EQ(img.bpp, 24);
        const unsigned char* p = static_cast<const unsigned char*>(img.data);
        EXPECT_EQ(V(p, p + rgb.size()), rgb) << wh.first << " x " << wh.second;
    }
}

TEST(Pixels, DownScaleLine2) {
    Image eight(2, 2, 8, V(4, 0));
    const unsigned char rows8[] = {0, 4, 8, 12};
    unsigned char out8[2] = {99, 99};
    // The two 2s are the column count and the distance from one row to the next: 0 + 4 + 8 + 12 =
    // 24, a quarter of which is 6.
    eight.DownScaleLine2((void*)rows8, out8, 2, 2, 0);
    EXPECT_EQ(out8[0], 6);
    EXPECT_EQ(out8[1], 99);  // count / 2 values only

    // An odd count drops the last column; the remainder of the sum is dropped.
    const unsigned char odd[] = {1, 1, 9, 1, 2, 9};
    unsigned char outOdd[2] = {99, 99};
    eight.DownScaleLine2((void*)odd, outOdd, 3, 3, 0);
    // 1 + 1 + 1 + 2 = 5, and 5 >> 2 is 1; the 9s take no part.
    EXPECT_EQ(outOdd[0], 1);
    EXPECT_EQ(outOdd[1], 99);

    // 16 bits average whole words; offset counts words.
    Image sixteen(4, 2, 16, V(16, 0));
    const unsigned short rows16[] = {1000, 3000, 7, 9, 5000, 7001, 1, 1};
    unsigned short out16[2] = {0, 0};
    sixteen.DownScaleLine2((void*)rows16, out16, 4, 4, 0);
    EXPECT_EQ(out16[0], (1000 + 3000 + 5000 + 7001) >> 2);
    EXPECT_EQ(out16[1], (7 + 9 + 1 + 1) >> 2);

    // 24 bits, whole row: each channel on its own.
    Image rgb(2, 2, 24, V(12, 0));
    const unsigned char rows24[] = {10, 20, 30, 14, 24, 34, 18, 28, 38, 22, 32, 42};
    unsigned char out24[3] = {0, 0, 0};
    // The short form takes the row length in bytes, two pixels of three. Channel 0 adds up to 10 +
    // 14 + 18 + 22 = 64, a quarter of which is 16.
    rgb.DownScaleLine2((void*)rows24, out24, 6);
    EXPECT_EQ(out24[0], 16);
    EXPECT_EQ(out24[1], 26);
    EXPECT_EQ(out24[2], 36);

    Image deep(2, 2, 32, V(16, 0));
    unsigned char untouched[4] = {5, 5, 5, 5};
    deep.DownScaleLine2((void*)rows24, untouched, 2, 8, 0);
    EXPECT_EQ(untouched[0], 5);
}

TEST(Pixels, Pixel24) {
    CPixel24 p;
    // The lowest byte goes to c0 and the highest, 0x44, is dropped.
    p.Set(0x44332211u);
    EXPECT_EQ(p.c0, 0x11);
    EXPECT_EQ(p.c1, 0x22);
    EXPECT_EQ(p.c2, 0x33);
    CPixel24 q;
    q.Set(0x11, 0x22, 0x33);
    EXPECT_TRUE(p == q);
    EXPECT_FALSE(p != q);
    q.c2 = 0x34;
    EXPECT_FALSE(p == q);
    EXPECT_TRUE(p != q);
    q.SwapRedBlue();
    EXPECT_EQ(q.c0, 0x34);
    EXPECT_EQ(q.c2, 0x11);
    CPixel24 white;
    white.Set(255, 255, 255);
    // The plain sum of the channels, not their mean: 3 * 255 = 765.
    EXPECT_EQ(white.Brightness(), 765);
    CPixel24 row[2];
    // No padding, so an array can lie directly over packed 24-bit pixel bytes.
    EXPECT_EQ(sizeof(row), 6u);
}

}  // namespace
