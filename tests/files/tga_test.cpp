/*
 * Builds small TGA files byte by byte, writes them to the test's scratch folder and checks what
 * CGraflibTga makes of them, then does the reverse for files it writes. Tga supplies the input
 * bytes, and TgaImage frees the buffers that a read or a test leaves in the image. Whole-image
 * tests compare pixels, palette, sizes and printed lines, while the line tests need an open, then
 * row calls, then a close. CTgaKompressor is also driven directly: PacketStream grows packed bytes
 * and their expected pixels side by side, and DecodeGuarded runs them between tight buffers.
 * Pattern supplies repeatable pixels for the write tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/GraflibTga.h"
#include "scratch.h"

namespace {

using V = std::vector<unsigned char>;
std::string S(const V& v) { return std::string(v.begin(), v.end()); }

// A TGA file put together byte by byte.
struct Tga {
    // The defaults describe an uncompressed 2 x 2 image of 24 bits with descriptor 0, so a test
    // sets just the fields it is about. The pixels must then be 12 bytes, bottom row first.
    int colorMapType = 0;
    int imageType = 2;
    int mapLength = 0;
    int mapBits = 0;
    int width = 2;
    int height = 2;
    int depth = 24;
    int descriptor = 0;
    std::string id;
    std::string map;
    std::string pixels;

    // Joins the 18-byte header, id, map and pixels without checking that they agree. Tests rely on
    // this to make headers that promise more than the file holds. Header bytes not set here stay
    // zero.
    std::string Bytes() const {
        std::string h(18, '\0');
        // The id length has one byte, so an id of more than 255 characters would be stored with a
        // wrapped length.
        h[0] = static_cast<char>(id.size());
        h[1] = static_cast<char>(colorMapType);
        // Two-byte fields go low byte first: a map length of 256 becomes 0x00, 0x01.
        h[2] = static_cast<char>(imageType);
        h[5] = static_cast<char>(mapLength & 0xff);
        h[6] = static_cast<char>(mapLength >> 8);
        h[7] = static_cast<char>(mapBits);
        h[12] = static_cast<char>(width & 0xff);
        // Masking after the shift also gives the right byte for negative sizes: -2 is stored as
        // 0xfe, 0xff.
        h[13] = static_cast<char>((width >> 8) & 0xff);
        h[14] = static_cast<char>(height & 0xff);
        h[15] = static_cast<char>((height >> 8) & 0xff);
        h[16] = static_cast<char>(depth);
        h[17] = static_cast<char>(descriptor);
        return h + id + map + pixels;
    }
};

// Owns what a read leaves in the image.
struct TgaImage : CGraflibTga {
    // Both members are untyped pointers, and delete[] needs the element type they were allocated
    // with. A test that lets data point to memory it does not own must set it to null before the
    // image goes out of scope.
    ~TgaImage() {
        delete[] static_cast<unsigned char*>(data);
        delete[] static_cast<unsigned char*>(palette);
    }
    // Takes the length from the image's own fields, so they must match the buffer: 2 x 2 at 24
    // bits gives 12 bytes. The cast comes first so that the product is worked out in size_t and
    // not in int. Null data gives an empty vector.
    V Pixels() const {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        return p ? V(p, p + static_cast<size_t>(width) * height * (bpp / 8)) : V();
    }
};

std::string Rows(std::initializer_list<std::string> rows) {
    std::string s;
    for (const auto& r : rows) s += r;
    return s;
}

// The sizes are checked too, because a refused file must not leave the header's width and height
// behind without pixels to match.
void ExpectNoPixels(const TgaImage& img) {
    EXPECT_EQ(img.data, nullptr);
    EXPECT_EQ(img.palette, nullptr);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
}

// Returns what f prints to stdout. Googletest allows one stdout capture at a time, so f must not
// call Capture itself.
std::string Capture(std::function<void()> f) {
    ::testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// Every type and depth the reader knows, with the pixels it must deliver
// (top row first): a 2 x 2 image whose file rows are bottom first.
struct TypeCase {
    const char* name;
    // A non-zero mapType makes the test add a colour map of 256 entries of 24 bits.
    int type, depth, mapType;
    // A plain literal converts only up to its first zero byte, so packets that contain 0x00 have
    // to be given through S().
    std::string filePixels;  // as stored
    V want;
};

// Entry i is i, 255 - i, i / 2, so entry 5 is 5, 250, 2. No two entries are alike, which makes a
// map read from a shifted position show up in a comparison.
std::string Map256() {
    std::string m;
    for (int i = 0; i < 256; i++) m += {static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
    return m;
}

TEST(TgaRead, EveryTypeAndDepth) {
    // In the colour-mapped rle case, 0x81 repeats 7 twice and 0x01 copies 5 and 6. The file rows
    // are 7 7 and 5 6, and turning them over gives 5 6 7 7. In the 24-bit rle case the run of
    // three starts at the second pixel of the first file row and fills the whole second row.
    const std::vector<TypeCase> cases = {
        {"8-bit colour-mapped raw", 1, 8, 1, "\x01\x02\x03\x04", {3, 4, 1, 2}},
        {"8-bit grey raw", 3, 8, 0, "\x01\x02\x03\x04", {3, 4, 1, 2}},
        {"8-bit colour-mapped rle", 9, 8, 1, S({0x81, 7, 0x01, 5, 6}), {5, 6, 7, 7}},
        {"8-bit grey rle", 11, 8, 0, S({0x83, 9}), {9, 9, 9, 9}},
        {"16-bit raw", 2, 16, 0, "abcdefgh", {'e', 'f', 'g', 'h', 'a', 'b', 'c', 'd'}},
        {"16-bit rle", 10, 16, 0, S({0x81, 1, 2, 0x01, 3, 4, 5, 6}), {3, 4, 5, 6, 1, 2, 1, 2}},
        {"24-bit raw", 2, 24, 0, "abcdefghijkl", {'g', 'h', 'i', 'j', 'k', 'l', 'a', 'b', 'c', 'd', 'e', 'f'}},
        // Packets run across rows: the image is one sequence of pixels.
        {"24-bit rle", 10, 24, 0, S({0x00, 1, 2, 3, 0x82, 4, 5, 6}), {4, 5, 6, 4, 5, 6, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        std::string dir = CaseDir();
        Tga t;
        t.imageType = c.type;
        t.depth = c.depth;
        if (c.mapType) {
            t.colorMapType = 1;
            t.mapLength = 256;
            t.mapBits = 24;
            t.map = Map256();
        }
        t.pixels = c.filePixels;
        astrotest::WriteFileBytes(dir + "t.tga", t.Bytes());
        TgaImage img;
        ASSERT_TRUE(img.Read((dir + "t.tga").c_str(), nullptr)) << c.name;
        EXPECT_EQ(img.width, 2) << c.name;
        EXPECT_EQ(img.height, 2) << c.name;
        EXPECT_EQ(img.bpp, c.depth) << c.name;
        EXPECT_EQ(img.Pixels(), c.want) << c.name;
        if (c.mapType) {
            ASSERT_NE(img.palette, nullptr) << c.name;
            // The palette is expected byte for byte as stored, 256 entries of 3 bytes. Turning the
            // rows over must not touch it.
            EXPECT_EQ(std::string(static_cast<char*>(img.palette), 768), Map256()) << c.name;
        } else {
            EXPECT_EQ(img.palette, nullptr) << c.name;
        }
    }
}

TEST(TgaRead, DescriptorBitsChooseRowOrder) {
    // Upper and lower case tell the two pixels of a row apart, so a mirrored row would be noticed
    // as well as a wrong row order.
    const std::string file = Rows({"ABCabc", "DEFdef", "GHIghi"});  // 2 x 3, 24 bit
    // Rows are turned over only when 0x10 and 0x20 are both clear. Either bit alone is enough to
    // keep the file order.
    struct {
        int descriptor;
        std::string want;
    } cases[] = {
        {0x00, Rows({"GHIghi", "DEFdef", "ABCabc"})},
        {0x20, file},
        {0x10, file},  // columns are never mirrored
        {0x30, file},
        {0x08, Rows({"GHIghi", "DEFdef", "ABCabc"})},  // alpha bits play no part
    };
    for (const auto& c : cases) {
        std::string dir = CaseDir();
        Tga t;
        t.height = 3;
        t.descriptor = c.descriptor;
        t.pixels = file;
        astrotest::WriteFileBytes(dir + "t.tga", t.Bytes());
        TgaImage img;
        ASSERT_TRUE(img.Read((dir + "t.tga").c_str(), nullptr));
        EXPECT_EQ(S(img.Pixels()), c.want) << "descriptor " << c.descriptor;
    }
}

TEST(TgaRead, IdFieldAndForeignColourMapAreSkipped) {
    std::string dir = CaseDir();
    Tga plain;
    // Top row first, so the pixels can be compared with the file bytes as they stand.
    plain.descriptor = 0x20;
    plain.pixels = "0123456789AB";
    Tga withId = plain;
    withId.id = "hello";
    Tga withMap = plain;  // a true-colour file may carry a colour map
    withMap.colorMapType = 1;
    withMap.mapLength = 3;
    // The entry size has to be rounded up to whole bytes: 3 entries of 15 bits take 6 bytes.
    // Rounding down would skip 3 and leave three 'm' bytes at the front of the pixels.
    withMap.mapBits = 15;  // two bytes an entry
    withMap.map = "mmmmmm";
    for (const Tga* t : {&plain, &withId, &withMap}) {
        astrotest::WriteFileBytes(dir + "t.tga", t->Bytes());
        TgaImage img;
        ASSERT_TRUE(img.Read((dir + "t.tga").c_str(), nullptr));
        EXPECT_EQ(S(img.Pixels()), plain.pixels);
        // Read skips the map of a 24-bit image and leaves the palette null. OpenReadLine, tested
        // further down, keeps it.
        EXPECT_EQ(img.palette, nullptr);
    }
}

TEST(TgaRead, ColourMapPrecedesFirstPixel) {
    std::string dir = CaseDir();
    Tga t;
    t.colorMapType = 1;
    t.imageType = 1;
    t.mapLength = 256;
    t.mapBits = 24;
    t.map = Map256();
    t.depth = 8;
    t.width = 3;
    // With a single row the bottom-first order makes no difference to the expected pixels.
    t.height = 1;
    t.pixels = "\x2a\x2b\x2c";
    astrotest::WriteFileBytes(dir + "t.tga", t.Bytes() + "footer bytes are ignored");
    TgaImage img;
    ASSERT_TRUE(img.Read((dir + "t.tga").c_str(), nullptr));
    EXPECT_EQ(img.Pixels(), (V{0x2a, 0x2b, 0x2c}));
    EXPECT_EQ(std::memcmp(img.palette, Map256().data(), 768), 0);
}

TEST(TgaRead, UnsupportedTypesAndDepths) {
    struct {
        int type, depth;
        std::string message;
    } cases[] = {
        {3, 24, "***** CGraflibTga::Read - Unsupported Image Type:3\n"},
        {1, 24, "***** CGraflibTga::Read - Unsupported Image Type:1\n"},
        {3, 16, ""},
        {2, 8, ""},
        {2, 32, ""},
        {10, 32, ""},
        {2, 15, ""},
    };
    for (const auto& c : cases) {
        std::string dir = CaseDir();
        Tga t;
        t.imageType = c.type;
        t.depth = c.depth;
        // More than any of these images needs, since 2 x 2 at 32 bits is 16 bytes. A refusal
        // therefore comes from the type and depth and not from missing data.
        t.pixels = std::string(64, 'p');
        astrotest::WriteFileBytes(dir + "t.tga", t.Bytes());
        TgaImage img;
        bool ok = false;
        std::string out = Capture([&] { ok = img.Read((dir + "t.tga").c_str(), nullptr); });
        // True means that the file could be opened. Whether there are pixels has to be seen from
        // data.
        EXPECT_TRUE(ok);
        EXPECT_EQ(out, c.message) << c.type << "/" << c.depth;
        ExpectNoPixels(img);
    }
}

TEST(TgaRead, MissingFileFails) {
    TgaImage img;
    // A file that cannot be opened is the case where Read returns false, unlike the damaged files
    // in the next test.
    EXPECT_FALSE(img.Read((CaseDir() + "none.tga").c_str(), nullptr));
    ExpectNoPixels(img);
}

// Files that lie about their contents: each is opened (true) and yields no
// pixels, and nothing is read outside a buffer (the sanitizer build checks).
TEST(TgaRead, BadFilesYieldNoPixels) {
    Tga good;
    // Exactly the 2 x 2 x 3 bytes the header asks for, so each case below breaks one thing in a
    // file that is otherwise complete.
    good.pixels = std::string(12, 'x');
    std::vector<std::pair<const char*, std::string>> cases;
    // One byte less than the 18-byte header.
    cases.push_back({"shorter than the header", good.Bytes().substr(0, 17)});
    cases.push_back({"empty", ""});
    {
        Tga t = good;
        // The two stored bytes would be 65534 if taken as unsigned. The file has too few pixels
        // for that as well, so no reading of the field can yield an image.
        t.width = -2;
        cases.push_back({"negative width", t.Bytes()});
        t = good;
        t.height = -1;
        cases.push_back({"negative height", t.Bytes()});
    }
    // Changes the id length to 64 although the file ends right after the header.
    cases.push_back({"id field past the end", good.Bytes().substr(0, 18).replace(0, 1, 1, '\x40')});
    {
        Tga t = good;
        t.colorMapType = 1;
        // The header promises 200 * 3 = 600 bytes of map and the file has 5. The map is tried with
        // an image that would skip it and then with one that would use it.
        t.mapLength = 200;
        t.mapBits = 24;
        t.map = "short";
        t.pixels.clear();
        cases.push_back({"colour map past the end", t.Bytes()});
        t.depth = 8;
        t.imageType = 1;
        cases.push_back({"8-bit colour map past the end", t.Bytes()});
    }
    cases.push_back({"raw pixels short by one byte", good.Bytes().substr(0, good.Bytes().size() - 1)});
    {
        Tga t = good;
        t.imageType = 10;
        t.pixels = S({0x81, 1, 2, 3});  // 2 of 4 pixels
        cases.push_back({"rle ends before the last pixel", t.Bytes()});
        t.pixels = S({0x81, 1, 2, 3, 0x82, 4, 5, 6});  // 2 + 3 pixels
        cases.push_back({"rle run past the last pixel", t.Bytes()});
        // The stream is complete, with 2 + 3 pixels for an image of 4, so it is the pixel count
        // that must stop the decoder and not the end of the data.
        t.pixels = S({0x81, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 1, 2, 3});
        cases.push_back({"rle raw packet past the last pixel", t.Bytes()});
        // A run of four whose 3-byte value has just two bytes.
        t.pixels = S({0x83, 1, 2});
        cases.push_back({"rle value cut short", t.Bytes()});
        // Four raw pixels need 12 bytes and 7 follow.
        t.pixels = S({0x03, 1, 2, 3, 4, 5, 6, 7});
        cases.push_back({"rle raw values cut short", t.Bytes()});
        // At 24 bits this is 3221028867 bytes, more than an int can hold, so a size worked out in
        // int would overflow. The data hold a single run of 128 pixels.
        t.width = 32767;
        t.height = 32767;
        t.pixels = S({0xff, 1, 2, 3});
        cases.push_back({"rle header claims a huge image", t.Bytes()});
    }
    {
        Tga t = good;
        t.width = 32767;
        t.height = 32767;
        cases.push_back({"raw header claims a huge image", t.Bytes()});
        t = good;
        t.depth = 8;
        t.imageType = 11;
        t.pixels = "";
        cases.push_back({"rle without data", t.Bytes()});
    }
    for (const auto& c : cases) {
        std::string dir = CaseDir();
        astrotest::WriteFileBytes(dir + "t.tga", c.second);
        TgaImage img;
        EXPECT_TRUE(img.Read((dir + "t.tga").c_str(), nullptr)) << c.first;
        ExpectNoPixels(img);

        // The same files go through the line reader. It may refuse to open them, but if it opens
        // one it must fail before the last row.
        TgaImage lines;
        if (lines.OpenReadLine((dir + "t.tga").c_str())) {
            std::vector<unsigned char> row(static_cast<size_t>(lines.width) * 4 + 1);
            // The loop stops after height + 1 rows even if ReadLine keeps succeeding, and the
            // count is then too large for the check below.
            int n = 0;
            while (n <= lines.height && lines.ReadLine(row.data())) n++;
            EXPECT_LT(n, lines.height) << c.first;
            lines.CloseReadLine();
        }
    }
}

TEST(TgaPackets, Decode) {
    CTgaKompressor<CPixel24> k24;
    // The low seven bits of a packet header hold the pixel count less one: 0x85 is a run of 5 + 1
    // = 6. The packet takes 4 bytes and yields 18.
    V src = {0x85, 1, 2, 3};
    int used = 0;
    // With a null destination Decompress allocates the result, and the caller has to free it with
    // delete[].
    unsigned char* out = static_cast<unsigned char*>(k24.Decompress(src.data(), nullptr, 6, &used, src.size()));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(used, 4);
    EXPECT_EQ(V(out, out + 18), (V{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}));
    delete[] out;

    CTgaKompressor<unsigned char> k8;
    // The last byte lies after the packet that completes the three pixels, so used must be 4 and
    // not 5.
    V raw = {0x02, 7, 8, 9, 0xEE};
    unsigned char dst[3];
    // A destination that is passed in is also the return value, so null is left to mean failure.
    EXPECT_EQ(k8.Decompress(raw.data(), dst, 3, &used, raw.size()), dst);
    EXPECT_EQ(used, 4);
    EXPECT_EQ(V(dst, dst + 3), (V{7, 8, 9}));

    // Failures: short stream, a packet past `count`.
    EXPECT_EQ(k8.Decompress(raw.data(), dst, 3, nullptr, 3), nullptr);
    // The packet holds three pixels and there is room for two. The decoder must refuse it and not
    // cut it.
    EXPECT_EQ(k8.Decompress(raw.data(), dst, 2, nullptr, raw.size()), nullptr);
    CTgaKompressor<unsigned short> k16;
    V run16 = {0x81, 1, 2};
    unsigned short d16[2];
    EXPECT_NE(k16.Decompress(run16.data(), d16, 2, nullptr, run16.size()), nullptr);
    EXPECT_EQ(d16[0], d16[1]);
    // Two pixels where three are wanted. On failure the result is null even when Decompress was to
    // allocate the buffer, so there is nothing to free here.
    EXPECT_EQ(k16.Decompress(run16.data(), nullptr, 3, nullptr, run16.size()), nullptr);
}

// A packet stream put together packet by packet, with the pixels it stands for.
struct PacketStream {
    size_t pixelBytes;
    // Run and Raw append to both, so pixels is at all times what packed must decode to.
    V packed, pixels;
    // A fixed start gives the same bytes in each test run, so a failure can be repeated.
    unsigned seed = 1;
    // Relies on unsigned arithmetic wrapping round. The byte is taken from bit 16 upwards because
    // the low bits of such a generator repeat after few steps.
    unsigned char Next() { return static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16); }
    // n must be 1 to 128. With one-byte pixels Run(3) appends 0x82 and a value to packed, and that
    // value three times to pixels.
    void Run(int n) {
        packed.push_back(static_cast<unsigned char>(0x80 | (n - 1)));
        V px(pixelBytes);
        for (auto& b : px) b = Next();
        packed.insert(packed.end(), px.begin(), px.end());
        for (int i = 0; i < n; i++) pixels.insert(pixels.end(), px.begin(), px.end());
    }
    // n must be 1 to 128 here too, as 129 would set the top bit and turn the header into that of a
    // run. Raw(3) starts with 0x02.
    void Raw(int n) {
        packed.push_back(static_cast<unsigned char>(n - 1));
        for (size_t i = 0; i < n * pixelBytes; i++) {
            packed.push_back(Next());
            pixels.push_back(packed.back());
        }
    }
};

// Decodes the first `srcSize` bytes of the stream, from a buffer of exactly
// that size, into a buffer of `count` pixels followed by guard bytes that
// must stay untouched. Returns whether decoding succeeded.
template <class T>
bool DecodeGuarded(const PacketStream& st, size_t srcSize, unsigned count, V* out, int* used) {
    // Allocated at exactly srcSize, so that the sanitizer build notices a read of even one byte
    // beyond it.
    std::unique_ptr<unsigned char[]> src(new unsigned char[srcSize]);
    std::memcpy(src.get(), st.packed.data(), std::min(srcSize, st.packed.size()));
    // Taken as a header, 0x7f announces 128 raw pixels, so a decoder that does not stop at the
    // last pixel would run on into the guard bytes or fail.
    for (size_t i = st.packed.size(); i < srcSize; i++) src[i] = 0x7f;  // bytes after the stream
    const size_t bytes = static_cast<size_t>(count) * sizeof(T);
    V buf(bytes + 64, 0xAB);
    void* r = CTgaKompressor<T>().Decompress(src.get(), buf.data(), count, used, srcSize);
    // Checked before the result is looked at, because a failed decode must not write past the end
    // either.
    EXPECT_EQ(V(buf.begin() + bytes, buf.end()), V(64, 0xAB)) << "written past pixel " << count;
    out->assign(buf.begin(), buf.begin() + bytes);
    return r != nullptr;
}

// Long streams of every packet length, each ending exactly at the last
// pixel and the last byte; and the same streams one pixel or byte short.
template <class T>
void CheckLongStreams() {
    const size_t pb = sizeof(T);
    std::vector<std::pair<const char*, PacketStream>> cases;
    auto add = [&](const char* name, const std::function<void(PacketStream&)>& build) {
        PacketStream st{pb, {}, {}};
        build(st);
        cases.push_back({name, st});
    };
    // The lengths 1 to 128 add up to 8256 pixels.
    add("runs of every length", [](PacketStream& st) {
        for (int n = 1; n <= 128; n++) st.Run(n);
    });
    add("raw packets of every length", [](PacketStream& st) {
        for (int n = 1; n <= 128; n++) st.Raw(n);
    });
    // Each pair makes 129 pixels, so short raw packets meet long runs and the other way round.
    add("both kinds in turn, ending on a full run", [](PacketStream& st) {
        for (int n = 1; n <= 128; n++) {
            st.Raw(n);
            st.Run(129 - n);
        }
        st.Run(128);
    });
    add("both kinds in turn, ending on a full raw packet", [](PacketStream& st) {
        for (int n = 128; n >= 1; n--) {
            st.Run(n);
            st.Raw(n % 7 + 1);
        }
        st.Raw(128);
    });
    // Little data left but many pixels: the end of the data comes first.
    add("a short raw packet before closing runs", [](PacketStream& st) {
        // When the closing Raw(1) begins, one-byte pixels leave 10 bytes of data for 513 pixels. A
        // decoder that looks just at the room for pixels before copying a wide block would read
        // past the data here.
        for (int i = 0; i < 8; i++) st.Raw(128);
        for (int i = 0; i < 8; i++) st.Run(128);
        st.Raw(1);
        for (int i = 0; i < 4; i++) st.Run(128);
    });
    for (const auto& c : cases) {
        const PacketStream& st = c.second;
        const unsigned count = static_cast<unsigned>(st.pixels.size() / pb);
        const size_t size = st.packed.size();
        SCOPED_TRACE(std::string(c.first) + ", " + std::to_string(pb) + "-byte pixels");
        V out;
        // A value that decoding cannot produce, so the check fails if used is never set.
        int used = -1;
        EXPECT_TRUE(DecodeGuarded<T>(st, size, count, &out, &used));
        EXPECT_EQ(out, st.pixels);
        EXPECT_EQ(used, static_cast<int>(size));
        // Bytes after the last packet are left alone.
        EXPECT_TRUE(DecodeGuarded<T>(st, size + 5, count, &out, &used));
        EXPECT_EQ(out, st.pixels);
        EXPECT_EQ(used, static_cast<int>(size));
        // Into a buffer of its own.
        std::unique_ptr<unsigned char[]> src(new unsigned char[size]);
        std::memcpy(src.get(), st.packed.data(), size);
        unsigned char* own = static_cast<unsigned char*>(CTgaKompressor<T>().Decompress(src.get(), nullptr, count, nullptr, size));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(V(own, own + st.pixels.size()), st.pixels);
        delete[] own;
        // The last packet passes the last pixel; the stream ends a byte or a
        // pixel early.
        EXPECT_FALSE(DecodeGuarded<T>(st, size, count - 1, &out, nullptr));
        // The last packet loses one byte, which must fail although all earlier packets are
        // complete.
        EXPECT_FALSE(DecodeGuarded<T>(st, size - 1, count, &out, nullptr));
        // The stream is intact but one pixel too few for the count, so the decoder must not report
        // success when the data run out.
        EXPECT_FALSE(DecodeGuarded<T>(st, size, count + 1, &out, nullptr));
    }
}

TEST(TgaPackets, DecodeLongStreams) {
    CheckLongStreams<unsigned char>();
    CheckLongStreams<unsigned short>();
    CheckLongStreams<CPixel24>();
}

// Encodes the same row the given number of times and returns just the bytes Compress reports as
// written.
V Encode8(const V& row, int rows = 1) {
    CTgaKompressor<unsigned char> k;
    // Two bytes a pixel is the worst case, a header in front of each single pixel.
    V dst(row.size() * 2 * rows + 8);
    V src;
    for (int r = 0; r < rows; r++) src.insert(src.end(), row.begin(), row.end());
    int n = k.Compress(src.data(), dst.data(), static_cast<int>(row.size()), rows, 0);
    dst.resize(n);
    return dst;
}

TEST(TgaPackets, Encode) {
    const unsigned char A = 'A', B = 'B', C = 'C';
    EXPECT_EQ(Encode8({A, B, C, C}), (V{0x01, A, B, 0x81, C}));
    EXPECT_EQ(Encode8({A, B, B}), (V{0x00, A, 0x81, B}));
    EXPECT_EQ(Encode8({A}), (V{0x00, A}));
    // The encoder's packets stop at 127 pixels, although a header could express 128: 0xFE stands
    // for 127 and 0xC8 for 73, together 200.
    EXPECT_EQ(Encode8(V(200, A)), (V{0xFE, A, 0xC8, A}));
    EXPECT_EQ(Encode8(V(127, A)), (V{0xFE, A}));
    // The pixel left over after a full run becomes a raw packet of one.
    EXPECT_EQ(Encode8(V(128, A)), (V{0xFE, A, 0x00, A}));

    V differ(300);
    // Odd places hold 1 and even places 2 to 6, so no two neighbours are equal and no run can
    // form. The 300 pixels split into 127 + 127 + 46, with headers at 0, 128 and 256, which makes
    // 303 bytes.
    for (int i = 0; i < 300; i++) differ[i] = static_cast<unsigned char>(i % 2 ? 1 : 2 + (i / 2) % 5);
    V enc = Encode8(differ);
    ASSERT_EQ(enc.size(), 303u);
    EXPECT_EQ(enc[0], 126);
    EXPECT_EQ(enc[128], 126);
    EXPECT_EQ(enc[256], 45);

    // No packet crosses a row end, also when both rows hold the same value.
    EXPECT_EQ(Encode8(V(3, A), 2), (V{0x82, A, 0x82, A}));

    // 24-bit pixels are equal only when all three bytes are.
    CTgaKompressor<CPixel24> k;
    // The second pixel differs from the first in its last byte alone, so comparing fewer than
    // three bytes would give one run of three.
    V px = {1, 2, 3, 1, 2, 4, 1, 2, 4};
    V dst(32);
    dst.resize(k.Compress(px.data(), dst.data(), 3, 1, 0));
    EXPECT_EQ(dst, (V{0x00, 1, 2, 3, 0x81, 1, 2, 4}));

    // skip leaves source pixels unread after each row.
    CTgaKompressor<unsigned char> k8;
    // Two rows of two pixels, each followed by one filler that skip = 1 must step over. The zeros
    // must not turn up in the output.
    V two = {A, A, 0, B, B, 0};
    V d8(16);
    d8.resize(k8.Compress(two.data(), d8.data(), 2, 2, 1));
    EXPECT_EQ(d8, (V{0x81, A, 0x81, B}));
}

// Images with runs, raw stretches and single pixels.
V Pattern(int w, int h, int bytes) {
    V v(static_cast<size_t>(w) * h * bytes);
    unsigned s = 12345;
    for (size_t i = 0; i < v.size(); i++) {
        // Works in groups of 16 pixels: the first 9 are identical and the other 7 come from the
        // generator. With 3-byte pixels, bytes 0 to 26 of a group repeat 0, 1, 2 and bytes 27 to
        // 47 vary.
        if (i % (bytes * 16) < static_cast<size_t>(bytes * 9)) {
            v[i] = static_cast<unsigned char>(i % bytes);
        } else {
            s = s * 1103515245u + 12345u;
            v[i] = static_cast<unsigned char>(s >> 16);
        }
    }
    return v;
}

TEST(TgaWrite, RoundTripsByteForByte) {
    struct {
        int depth;
        bool palette;
        int type;
    } cases[] = {{8, false, 3}, {8, true, 1}, {16, false, 2}, {24, false, 2}};
    for (const auto& c : cases) {
        for (bool compress : {false, true}) {
            std::string dir = CaseDir();
            std::string path = dir + "rt.tga";
            // 37 is not a multiple of 16, so the runs fall at different places in each row and
            // some reach a row end.
            V pixels = Pattern(37, 5, c.depth / 8);
            V pal = Pattern(256, 1, 3);
            TgaImage out;
            out.width = 37;
            out.height = 5;
            out.bpp = c.depth;
            out.data = new unsigned char[pixels.size()];
            std::memcpy(out.data, pixels.data(), pixels.size());
            if (c.palette) {
                out.palette = new unsigned char[768];
                std::memcpy(out.palette, pal.data(), 768);
            }
            int n = 0;
            std::string msg = Capture([&] { n = out.Write(path.c_str(), compress, nullptr); });
            EXPECT_EQ(msg, "CGraflibTga::Write " + path + "\n");
            std::string file = astrotest::ReadFileBytes(path);
            // The count Write returns covers header and pixels but leaves out the 768 palette
            // bytes.
            EXPECT_EQ(static_cast<size_t>(n), file.size() - (c.palette ? 768 : 0));
            // Compressed types are the plain ones plus 8, so grey changes from 3 to 11.
            EXPECT_EQ(static_cast<unsigned char>(file[2]), c.type + (compress ? 8 : 0));
            // Write stores the top row first, which is why reading the file back needs no turning
            // over.
            EXPECT_EQ(static_cast<unsigned char>(file[17]), 0x20);
            if (compress) {
                EXPECT_LT(file.size(), 18 + pixels.size() + (c.palette ? 768 : 0));
            }

            TgaImage in;
            ASSERT_TRUE(in.Read(path.c_str(), nullptr));
            EXPECT_EQ(in.width, 37);
            EXPECT_EQ(in.height, 5);
            EXPECT_EQ(in.bpp, c.depth);
            EXPECT_EQ(in.Pixels(), pixels) << c.depth << " compress " << compress;
            if (c.palette) {
                ASSERT_NE(in.palette, nullptr);
                EXPECT_EQ(V(static_cast<unsigned char*>(in.palette), static_cast<unsigned char*>(in.palette) + 768),
                          pal);
            }
        }
    }
}

TEST(TgaWrite, ResultsAndSizes) {
    std::string dir = CaseDir();
    TgaImage img;
    img.width = 4;
    img.height = 2;
    img.bpp = 24;
    img.data = new unsigned char[24]();
    int n = 0;
    Capture([&] { n = img.Write((dir + "a.tga").c_str(), false, nullptr); });
    // 18 header bytes and 4 * 2 * 3 = 24 pixel bytes.
    EXPECT_EQ(n, 42);
    EXPECT_EQ(CFileIO::GetFileSize((dir + "a.tga").c_str()), 42);

    // The file cannot be created: 0, and the line is printed all the same.
    std::string msg = Capture([&] { n = img.Write((dir + "no/such/dir.tga").c_str(), false, nullptr); });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(msg, "CGraflibTga::Write " + dir + "no/such/dir.tga\n");

    // An image without pixels is not written.
    TgaImage empty;
    empty.width = 4;
    empty.height = 2;
    empty.bpp = 24;
    Capture([&] { n = empty.Write((dir + "e.tga").c_str(), false, nullptr); });
    EXPECT_EQ(n, 0);

    // A depth without a coder is written raw, with image type 0.
    TgaImage deep;
    deep.width = 2;
    deep.height = 1;
    deep.bpp = 32;
    deep.data = new unsigned char[8]();
    // Compression is asked for, yet the result is 18 + 8 bytes, the size of the raw pixels.
    Capture([&] { n = deep.Write((dir + "d.tga").c_str(), true, nullptr); });
    EXPECT_EQ(n, 26);
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "d.tga")[2], 0);

    // Pixel data whose length would not fit the int result are refused
    // before anything is read from the image or written.
    struct {
        int width, height, bpp;
        // The first two are too long even raw. The third has 2^30 pixels, which would fit, but at
        // two bytes a pixel the worst case of run-length coding is 2^31, one more than the largest
        // int.
        bool compress;
    } huge[] = {{0xffff, 0xffff, 8, false}, {0xffff, 0xffff, 24, false}, {0x8000, 0x8000, 8, true}};
    for (const auto& c : huge) {
        TgaImage big;
        big.width = c.width;
        big.height = c.height;
        big.bpp = c.bpp;
        // Far smaller than the sizes claim, so a Write that started on the pixels would leave the
        // buffer.
        big.data = new unsigned char[16]();
        const std::string path = dir + "huge.tga";
        Capture([&] { n = big.Write(path.c_str(), c.compress, nullptr); });
        EXPECT_EQ(n, 0) << c.width << "x" << c.height << "x" << c.bpp;
        // The refusal comes before the file is created, so GetFileSize finds nothing and gives -1.
        EXPECT_EQ(CFileIO::GetFileSize(path.c_str()), -1);
    }
}

// A device that takes no bytes: the write fails although the file opened.
TEST(TgaWrite, WriteErrorIsAFailure) {
    // A character device, which GetFileSize does not measure.
    struct stat st {};
    if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "this system has no /dev/full";
    TgaImage img;
    img.width = 4;
    img.height = 2;
    img.bpp = 24;
    img.data = new unsigned char[24]();
    for (bool compress : {false, true}) {
        // Starts at a value other than 0, so that the 0 checked below must come from Write.
        int n = -1;
        Capture([&] { n = img.Write("/dev/full", compress, nullptr); });
        EXPECT_EQ(n, 0) << "compress " << compress;

        CFileIO out;
        // The same failure has to be reported when Write is handed a file that is already open.
        ASSERT_TRUE(out.OpenFileWrite("/dev/full", 4));
        Capture([&] { n = img.Write("full", compress, &out); });
        EXPECT_EQ(n, 0) << "open file, compress " << compress;
        out.CloseFile();
    }
}

TEST(TgaWrite, IntoOpenFileThenReadWithInfo) {
    std::string dir = CaseDir();
    std::string path = dir + "pack.bin";
    TgaImage a, b;
    V pa = Pattern(5, 3, 3), pb = Pattern(4, 4, 1);
    a.width = 5, a.height = 3, a.bpp = 24, a.data = new unsigned char[pa.size()];
    std::memcpy(a.data, pa.data(), pa.size());
    b.width = 4, b.height = 4, b.bpp = 8, b.data = new unsigned char[pb.size()];
    std::memcpy(b.data, pb.data(), pb.size());

    CFileIO out;
    ASSERT_TRUE(out.OpenFileWrite(path.c_str(), 4));
    // Four bytes in front, so the first image does not start at offset 0 and a reader that ignores
    // the given offset would fail.
    out.WriteString("head");
    int na = 0, nb = 0;
    Capture([&] {
        na = a.Write("first", true, &out);
        nb = b.Write("second", false, &out);
    });
    EXPECT_TRUE(out.writeOpen);  // left open
    out.CloseFile();
    ASSERT_GT(na, 18);
    // No palette is set, so this is the header and 16 one-byte pixels.
    EXPECT_EQ(nb, 18 + 16);

    CFileIO in;
    ASSERT_TRUE(in.OpenFileRead(path.c_str(), 4));
    V dest(pa.size());
    // Describes one record: the open file, its offset, its length in bytes and the buffer for the
    // pixels.
    SFileReadInfo ia{&in, 4, na, dest.data()};
    TgaImage ra;
    ASSERT_TRUE(ra.Read("ignored", &ia));
    EXPECT_EQ(ra.data, dest.data());  // run-length pixels go to the given buffer
    EXPECT_EQ(dest, pa);
    // The pixels belong to dest, and the destructor would otherwise delete the vector's memory.
    ra.data = nullptr;

    // The second record starts where the first ends, after 4 + na bytes. With no buffer given,
    // Read allocates one and the image frees it.
    SFileReadInfo ib{&in, 4 + na, nb, nullptr};
    TgaImage rb;
    ASSERT_TRUE(rb.Read("ignored", &ib));
    EXPECT_EQ(rb.Pixels(), pb);
    EXPECT_TRUE(in.readOpen);  // the caller's file stays open

    // Records whose size cuts the pixels short, or that lie past the end,
    // yield no pixels.
    SFileReadInfo bad[] = {{&in, 4 + na, nb - 1, nullptr}, {&in, 4 + na + nb + 10, nb, nullptr}, {&in, -1, nb, nullptr}};
    // The first record lacks the last pixel byte, the second starts 10 bytes past the end and the
    // third has a negative offset. Each is still an opened file, so Read returns true.
    for (auto& info : bad) {
        TgaImage rc;
        ASSERT_TRUE(rc.Read("ignored", &info));
        ExpectNoPixels(rc);
    }
    in.CloseFile();
}

TEST(TgaWrite, SmallColourMapIsPaddedWithBlack) {
    std::string dir = CaseDir();
    Tga t;
    t.colorMapType = 1;
    t.imageType = 1;
    t.mapLength = 2;
    t.mapBits = 16;  // 5-5-5 entries
    // Low byte first, the entries are 0x001f with the lowest five bits set and 0x7c00 with the
    // highest five.
    t.map = S({0x1f, 0x00, 0x00, 0x7c});  // pure blue, pure red
    t.depth = 8;
    t.width = 2;
    t.height = 1;
    t.pixels = S({0, 1});
    astrotest::WriteFileBytes(dir + "in.tga", t.Bytes());
    TgaImage img;
    ASSERT_TRUE(img.Read((dir + "in.tga").c_str(), nullptr));
    // Read keeps the entries in their stored 2-byte form. Turning them into 24-bit colours is left
    // to Write.
    EXPECT_EQ(std::memcmp(img.palette, t.map.data(), 4), 0);
    Capture([&] { img.Write((dir + "out.tga").c_str(), false, nullptr); });
    std::string file = astrotest::ReadFileBytes(dir + "out.tga");
    ASSERT_EQ(file.size(), 18u + 768 + 2);
    // Full five-bit values widen from 31 to 255, and the bytes go out as blue, green, red.
    EXPECT_EQ(file.substr(18, 6), S({255, 0, 0, 0, 0, 255}));
    // The other 254 entries, 254 * 3 = 762 bytes, follow from offset 18 + 6.
    EXPECT_EQ(file.substr(24, 762), std::string(762, '\0'));
}

// A palette the caller puts in place of the one read is written as it is:
// the read colour map's entry size no longer applies to it.
TEST(TgaWrite, ReplacedPaletteIsWrittenAsGiven) {
    std::string dir = CaseDir();
    Tga t;
    t.colorMapType = 1;
    t.imageType = 1;
    t.mapLength = 256;
    t.mapBits = 32;  // 1024 bytes
    t.map = std::string(1024, '\x11');
    t.depth = 8;
    t.width = 2;
    t.height = 1;
    t.pixels = S({0, 1});
    astrotest::WriteFileBytes(dir + "in.tga", t.Bytes());
    TgaImage img;
    ASSERT_TRUE(img.Read((dir + "in.tga").c_str(), nullptr));
    ASSERT_NE(img.palette, nullptr);

    const V mine = Pattern(256, 1, 3);
    unsigned char* own = new unsigned char[768];
    std::memcpy(own, mine.data(), 768);
    // The palette that was read has to be freed before the pointer is replaced, as the destructor
    // will free just the new one.
    delete[] static_cast<unsigned char*>(img.palette);
    img.palette = own;
    Capture([&] { img.Write((dir + "out.tga").c_str(), false, nullptr); });
    std::string file = astrotest::ReadFileBytes(dir + "out.tga");
    ASSERT_EQ(file.size(), 18u + 768 + 2);
    // If Write still counted 4 bytes an entry, it would take 1024 bytes from a buffer of 768 and
    // the colours would not match.
    EXPECT_EQ(file.substr(18, 768), S(mine));
}

TEST(TgaLines, ReadRowsInFileOrder) {
    for (int type : {2, 10}) {
        std::string dir = CaseDir();
        Tga t;
        t.imageType = type;
        t.width = 3;
        t.height = 2;
        t.id = "xy";
        if (type == 2) {
            t.pixels = "abcdefghi" "jklmnopqr";
        } else {
            // The packets end exactly at the row ends: a run of three for the first row, then one
            // raw pixel and a run of two for the second.
            t.pixels = S({0x82, 'a', 'b', 'c', 0x00, 'j', 'k', 'l', 0x81, 'm', 'n', 'o'});
        }
        astrotest::WriteFileBytes(dir + "t.tga", t.Bytes());
        TgaImage img;
        ASSERT_TRUE(img.OpenReadLine((dir + "t.tga").c_str()));
        EXPECT_EQ(img.width, 3);
        EXPECT_EQ(img.height, 2);
        EXPECT_EQ(img.bpp, 24);
        EXPECT_EQ(img.imageType, type);
        // The line reader holds no whole image. The pixels go straight to the caller's row buffer.
        EXPECT_EQ(img.data, nullptr);
        // Nine bytes for the row and one '*' that ReadLine must leave as it is.
        std::string row(10, '*');
        ASSERT_TRUE(img.ReadLine(&row[0]));
        // The descriptor is 0, yet the first stored row comes first: ReadLine does not turn the
        // rows over as Read does.
        EXPECT_EQ(row, type == 2 ? "abcdefghi*" : "abcabcabc*");
        ASSERT_TRUE(img.ReadLine(&row[0]));
        EXPECT_EQ(row, type == 2 ? "jklmnopqr*" : "jklmnomno*");
        EXPECT_FALSE(img.ReadLine(&row[0]));
        img.CloseReadLine();
        // A call after the close must fail quietly, like one after the last row.
        EXPECT_FALSE(img.ReadLine(&row[0]));
    }
}

TEST(TgaLines, OtherRunLengthTypesAndGuards) {
    std::string dir = CaseDir();
    // 8-bit grey rle, read row by row.
    Tga g;
    g.imageType = 11;
    g.depth = 8;
    g.width = 4;
    g.height = 2;
    g.pixels = S({0x83, 5, 0x03, 1, 2, 3, 4});
    astrotest::WriteFileBytes(dir + "g.tga", g.Bytes());
    TgaImage img;
    ASSERT_TRUE(img.OpenReadLine((dir + "g.tga").c_str()));
    V row(5, 0xAA);
    ASSERT_TRUE(img.ReadLine(row.data()));
    EXPECT_EQ(row, (V{5, 5, 5, 5, 0xAA}));
    ASSERT_TRUE(img.ReadLine(row.data()));
    EXPECT_EQ(row, (V{1, 2, 3, 4, 0xAA}));
    img.CloseReadLine();

    // A packet across the row end, and a file that ends inside a row.
    Tga cross;
    cross.imageType = 10;
    cross.width = 2;
    cross.height = 2;
    // The first packet has three pixels for a row of two. Read accepts packets across rows, but
    // the line reader must stop here.
    cross.pixels = S({0x82, 1, 2, 3, 0x00, 4, 5, 6});
    Tga cut;
    cut.imageType = 2;
    cut.width = 2;
    cut.height = 2;
    // 9 of 12 bytes: the first row is complete and the second has half its data.
    cut.pixels = "abcdefghi";
    for (const Tga* t : {&cross, &cut}) {
        astrotest::WriteFileBytes(dir + "b.tga", t->Bytes());
        TgaImage b;
        ASSERT_TRUE(b.OpenReadLine((dir + "b.tga").c_str()));
        V r(7, 0xAA);
        int rows = 0;
        while (b.ReadLine(r.data())) rows++;
        // Less than two leaves open whether the first row is delivered before the failure.
        EXPECT_LT(rows, 2);
        EXPECT_EQ(r[6], 0xAA);
        b.CloseReadLine();
    }

    // The colour map is read for any depth; header checks apply.
    Tga m;
    m.colorMapType = 1;
    m.mapLength = 1;
    m.mapBits = 24;
    m.map = "BGR";
    m.pixels = std::string(12, 'p');
    astrotest::WriteFileBytes(dir + "m.tga", m.Bytes());
    TgaImage withMap;
    ASSERT_TRUE(withMap.OpenReadLine((dir + "m.tga").c_str()));
    ASSERT_NE(withMap.palette, nullptr);
    EXPECT_EQ(std::memcmp(withMap.palette, "BGR", 3), 0);
    withMap.CloseReadLine();

    // The header and one of the three map bytes. Here a short map makes the open fail, whereas
    // Read returns true without pixels.
    astrotest::WriteFileBytes(dir + "m.tga", m.Bytes().substr(0, 19));
    TgaImage shortMap;
    EXPECT_FALSE(shortMap.OpenReadLine((dir + "m.tga").c_str()));
    // A failed open must not leave the file open, since callers have no reason to close it.
    EXPECT_FALSE(shortMap.file.readOpen);
    EXPECT_FALSE(shortMap.OpenReadLine((dir + "none.tga").c_str()));
}

TEST(TgaLines, WriteRowsThenReadWhole) {
    std::string dir = CaseDir();
    std::string path = dir + "rows.tga";
    // Rows of 300 pixels, longer than one packet can hold, and 900 bytes each.
    V pixels = Pattern(300, 4, 3);
    TgaImage out;
    out.width = 300;
    out.height = 4;
    out.bpp = 24;
    ASSERT_TRUE(out.OpenWriteLine(path.c_str()));
    for (int y = 0; y < 4; y++) out.WriteLine(pixels.data() + y * 900);
    out.CloseWriteLine();

    TgaImage in;
    ASSERT_TRUE(in.Read(path.c_str(), nullptr));
    EXPECT_EQ(in.Pixels(), pixels);
    // Rows written one at a time come out run-length coded, though no compress option was passed.
    EXPECT_EQ(astrotest::ReadFileBytes(path)[2], 10);

    TgaImage other;
    other.width = 3;
    other.height = 1;
    other.bpp = 8;
    ASSERT_TRUE(other.OpenWriteLine((dir + "eight.tga").c_str()));
    other.WriteLine(pixels.data());
    other.CloseWriteLine();
    // For an 8-bit image the open succeeds but nothing is stored, not even a header, so the file
    // is left with 0 bytes.
    EXPECT_EQ(CFileIO::GetFileSize((dir + "eight.tga").c_str()), 0);
    EXPECT_FALSE(other.OpenWriteLine((dir + "no/dir.tga").c_str()));
}

}  // namespace
