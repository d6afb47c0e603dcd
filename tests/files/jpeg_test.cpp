/*
 * Checks the JPEG classes by writing small synthetic images into a scratch folder and reading them
 * back, whole, row by row or from an offset inside a larger file. Since JPEG loses detail,
 * comparisons with source pixels use a mean byte difference with a limit, while two decodes of one
 * file must agree exactly. JpegImage carries the pixel buffer through most tests and frees it.
 * Failure tests capture stderr, because libjpeg's messages go there, and compare open descriptor
 * counts before and after. In row mode, opening comes first, then rows until false, then closing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "files/GraflibJpeg.h"

extern "C" {
#include <jerror.h>
}
#include "scratch.h"
#include "support/jpeg_file.h"

namespace {

using V = std::vector<unsigned char>;

// Frees the pixel buffer with the object, as bytes, since delete[] needs a typed pointer. Whatever
// a test puts into data must therefore come from new unsigned char[], and the test must not delete
// it itself. After a refused read data is null, which delete[] accepts.
struct JpegImage : CGraflibJpeg {
    ~JpegImage() { delete[] static_cast<unsigned char*>(data); }
    V Pixels() const {
        // Rows are taken as tightly packed, without padding: 33 x 17 at 24 bits gives 33 * 17 * 3
        // = 1683 bytes. Without a buffer the result is an empty vector, which MeanDiff then counts
        // as a mismatch.
        const unsigned char* p = static_cast<const unsigned char*>(data);
        return p ? V(p, p + static_cast<size_t>(width) * height * (bpp / 8)) : V();
    }
};

// A smooth colour image: JPEG keeps it well.
V Gradient(int w, int h) {
    // Both sides must be at least 2, because the ramps divide by w - 1 and h - 1.
    V v(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = &v[(static_cast<size_t>(y) * w + x) * 3];
            // The ramp ends exactly at full value: for w = 64 the last column gives 63 * 255 / 63
            // = 255.
            p[0] = static_cast<unsigned char>(x * 255 / (w - 1));
            p[1] = static_cast<unsigned char>(y * 255 / (h - 1));
            // Stays close to the middle: at 64 x 48 it runs from 128 - 11 = 117 to 128 + 15 = 143,
            // so the cast cuts nothing off.
            p[2] = static_cast<unsigned char>(128 + (x - y) / 4);
        }
    return v;
}

double MeanDiff(const V& a, const V& b) {
    // Different sizes or no pixels at all give a value far above the limits used here, so a failed
    // or misshapen read cannot pass as a good match.
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); i++) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / a.size();
}

// The ASSERT inside leaves only this helper, not the calling test; a caller goes on after a failed
// write, with the failure recorded.
void WriteColour(const std::string& path, int w, int h, const V& rgb, int quality = 95) {
    JpegImage img;
    img.width = w;
    img.height = h;
    img.bpp = 24;
    img.quality = quality;
    // A copy of its own is needed: the JpegImage deletes data at the end of this function, while
    // rgb still belongs to the caller.
    img.data = new unsigned char[rgb.size()];
    std::memcpy(img.data, rgb.data(), rgb.size());
    ASSERT_EQ(img.Write(path.c_str(), false, nullptr), 1);
}

// The library writes colour only; grey fixtures come from libjpeg directly.
void WriteGrey(const std::string& path, int w, int h, const V& grey) {
    ASSERT_TRUE(astrotest::WriteJpegPixels(path, w, h, 1, grey.data(), 95));
}

// The count includes "." and ".." and the descriptor opendir itself holds, so only the difference
// between two calls means anything.
int OpenFds() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) n++;
        closedir(d);
    }
    return n;
}

TEST(Jpeg, ColourRoundTripAtQuality95) {
    std::string path = CaseDir() + "c.jpg";
    V src = Gradient(64, 48);
    WriteColour(path, 64, 48, src);
    JpegImage img;
    EXPECT_TRUE(img.Read(path.c_str(), nullptr));
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.height, 48);
    EXPECT_EQ(img.bpp, 24);
    EXPECT_LT(MeanDiff(img.Pixels(), src), 2.0);
}

TEST(Jpeg, RedFirstTopRowFirst) {
    std::string path = CaseDir() + "rb.jpg";
    V src(32 * 32 * 3);
    // The colour changes at row 16, on a boundary of JPEG's 8 and 16 pixel blocks, and the pixels
    // checked are opposite corners, far from that edge. Swapped channels or a picture upside down
    // would exchange red and blue there.
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            unsigned char* p = &src[(y * 32 + x) * 3];
            p[0] = y < 16 ? 255 : 0;
            p[2] = y < 16 ? 0 : 255;
        }
    WriteColour(path, 32, 32, src);
    JpegImage img;
    img.Read(path.c_str(), nullptr);
    V px = img.Pixels();
    ASSERT_EQ(px.size(), src.size());
    EXPECT_GT(px[0], 230);
    EXPECT_LT(px[2], 25);
    // Start of the bottom right pixel: (31 * 32 + 31) * 3 = 3069, so last + 2 is 3071, the final
    // byte of 3072.
    const size_t last = (31 * 32 + 31) * 3;
    EXPECT_LT(px[last], 25);
    EXPECT_GT(px[last + 2], 230);
}

TEST(Jpeg, GreyImageIsEightBit) {
    std::string path = CaseDir() + "g.jpg";
    V grey(40 * 24);
    // A ramp across each row from 0 to 39 * 6 = 234, which stays within a byte and so has no
    // sudden jump for JPEG to blur.
    for (size_t i = 0; i < grey.size(); i++) grey[i] = static_cast<unsigned char>((i % 40) * 6);
    WriteGrey(path, 40, 24, grey);
    JpegImage img;
    EXPECT_TRUE(img.Read(path.c_str(), nullptr));
    EXPECT_EQ(img.bpp, 8);
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 24);
    EXPECT_LT(MeanDiff(img.Pixels(), grey), 2.0);

    short w = 0, h = 0;
    int c = 0;
    CGraphicsJpeg g;
    EXPECT_TRUE(g.GetJpegSize(path.c_str(), &w, &h, &c));
    EXPECT_EQ(c, 1);
}

TEST(Jpeg, MissingFileThrowsWithoutMessage) {
    std::string path = CaseDir() + "none.jpg";
    JpegImage img;
    ::testing::internal::CaptureStderr();
    try {
        img.Read(path.c_str(), nullptr);
        // Reached only when Read returns normally; without it a read that throws nothing would
        // skip the checks in the handler unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (CGraflibException& e) {
        EXPECT_EQ(e.code, 1);
        EXPECT_EQ(e.file, path);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(img.data, nullptr);
    EXPECT_EQ(img.width, 0);
    EXPECT_EQ(img.height, 0);
}

TEST(Jpeg, NotAJpegPrintsLibjpegMessageAndThrows) {
    std::string dir = CaseDir();
    // The third case needs its explicit length of 9: it holds a zero byte, at which a string built
    // from the bare literal would end after 4 bytes.
    const std::string cases[] = {"this is a text file, not an image\n", "",
                                 std::string("\xff\xd8\xff\xc0\x00\x11\x08\xff\xff", 9)};
    for (const auto& bytes : cases) {
        astrotest::WriteFileBytes(dir + "bad.jpg", bytes);
        const int fds = OpenFds();
        // Mode 0 reads the whole image, mode 1 only opens it for rows; both must refuse the file
        // in the same way. The code starts at 0, so a call that does not throw fails the check for
        // 1.
        for (int mode = 0; mode < 2; mode++) {
            JpegImage img;
            ::testing::internal::CaptureStderr();
            int code = 0;
            try {
                if (mode == 0)
                    img.Read((dir + "bad.jpg").c_str(), nullptr);
                else
                    img.OpenReadLine((dir + "bad.jpg").c_str());
            } catch (CGraflibException& e) {
                code = e.code;
            }
            std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(code, 1);
            EXPECT_FALSE(err.empty());
            EXPECT_EQ(img.data, nullptr);
            // The null buffer is deliberate: after a failed open the row reader must return false
            // before it copies anything.
            EXPECT_FALSE(img.ReadLine(nullptr));
        }
        EXPECT_EQ(OpenFds(), fds);  // the file was closed
    }
    // ... and the process went on.
    std::string good = dir + "good.jpg";
    WriteColour(good, 8, 8, Gradient(8, 8));
    JpegImage img;
    EXPECT_TRUE(img.Read(good.c_str(), nullptr));
}

TEST(Jpeg, ReadLineOncePerRow) {
    std::string path = CaseDir() + "r.jpg";
    // Both sides are one more than a multiple of 8 (33 = 4 * 8 + 1, 17 = 2 * 8 + 1), so the last
    // blocks are mostly padding that must not reach the caller.
    V src = Gradient(33, 17);
    WriteColour(path, 33, 17, src);
    JpegImage whole;
    whole.Read(path.c_str(), nullptr);

    JpegImage img;
    ASSERT_TRUE(img.OpenReadLine(path.c_str()));
    EXPECT_EQ(img.width, 33);
    EXPECT_EQ(img.height, 17);
    EXPECT_EQ(img.bpp, 24);
    V rows;
    // One byte longer than a row: index 99 is a guard that must keep 0x5A, which shows that
    // ReadLine writes no more than 33 * 3 bytes. The guard is left out when the row is collected.
    V row(33 * 3 + 1, 0x5A);
    int n = 0;
    while (img.ReadLine(row.data())) {
        EXPECT_EQ(row.back(), 0x5A);
        rows.insert(rows.end(), row.begin(), row.end() - 1);
        n++;
    }
    EXPECT_EQ(n, 17);
    std::fill(row.begin(), row.end(), 0x77);
    EXPECT_FALSE(img.ReadLine(row.data()));
    EXPECT_EQ(row[0], 0x77);  // nothing copied
    img.CloseReadLine();
    // Equality is exact although JPEG is lossy, because both sides are decoded from the same file.
    EXPECT_EQ(rows, whole.Pixels());
    EXPECT_FALSE(img.ReadLine(row.data()));
}

// The whole-image read decodes several rows a call straight into its buffer;
// whatever the shape, it must deliver exactly the rows the row reader does.
TEST(Jpeg, WholeReadMatchesRowsForEveryShape) {
    struct Shape {
        int w, h;
        bool grey;
        bool cut;  // the file ends inside the image data: libjpeg warns and fills
    };
    const Shape shapes[] = {{1, 1, false, false},  {7, 1, false, false},  {5, 16, false, false},
                            {9, 17, false, false}, {40, 33, false, false}, {3, 35, true, false},
                            {24, 16, true, false}, {64, 40, false, true}};
    for (const Shape& sh : shapes) {
        SCOPED_TRACE(std::to_string(sh.w) + " x " + std::to_string(sh.h) + (sh.grey ? " grey" : " colour") +
                     (sh.cut ? " cut" : ""));
        const int comps = sh.grey ? 1 : 3;
        V src(static_cast<size_t>(sh.w) * sh.h * comps);
        // An uneven pattern rather than a smooth one, so that a row repeated, skipped or put in
        // the wrong place would show in the comparison.
        for (size_t i = 0; i < src.size(); i++) src[i] = static_cast<unsigned char>((i * 37 + i / 7) & 255);
        std::string path = CaseDir() + "s.jpg";
        if (sh.grey)
            WriteGrey(path, sh.w, sh.h, src);
        else
            WriteColour(path, sh.w, sh.h, src);
        if (sh.cut) {
            std::string bytes = astrotest::ReadFileBytes(path);
            // Keeps the first two thirds of the bytes, so the end of the image data and the end
            // marker are missing. Both readers must still deliver full height.
            astrotest::WriteFileBytes(path, bytes.substr(0, bytes.size() * 2 / 3));
        }

        JpegImage whole;
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(whole.Read(path.c_str(), nullptr));
        JpegImage lines;
        ASSERT_TRUE(lines.OpenReadLine(path.c_str()));
        V rows, row(static_cast<size_t>(sh.w) * comps);
        while (lines.ReadLine(row.data())) rows.insert(rows.end(), row.begin(), row.end());
        lines.CloseReadLine();
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        // The capture spans both reads: an intact file must print nothing in either, and a cut one
        // must give a message in at least one.
        EXPECT_EQ(warnings.empty(), !sh.cut);
        EXPECT_EQ(whole.width, sh.w);
        EXPECT_EQ(whole.height, sh.h);
        EXPECT_EQ(whole.bpp, comps * 8);
        EXPECT_EQ(rows.size(), src.size());
        EXPECT_EQ(whole.Pixels(), rows);
    }
}

// libjpeg reports a failing read of its source through the error exit.
extern "C" boolean FailingFill(j_decompress_ptr cinfo) {
    // ERREXIT calls the error_exit handler, which must not return to libjpeg; the return after it
    // only satisfies the signature.
    ERREXIT(cinfo, JERR_FILE_READ);
    return FALSE;
}

TEST(Jpeg, ErrorInReadLineEndsTheSequenceOnly) {
    std::string path = CaseDir() + "big.jpg";
    V noise(256 * 256 * 3);
    unsigned s = 1;
    // A fixed seed gives the same noise on each run. Noise compresses badly, which makes the file
    // large enough for the size check that follows. The unsigned product wraps around by
    // definition.
    for (auto& b : noise) b = static_cast<unsigned char>((s = s * 1103515245u + 12345u) >> 16);
    WriteColour(path, 256, 256, noise);
    ASSERT_GT(CFileIO::GetFileSize(path.c_str()), 40000);  // more than libjpeg buffers at the start
    const int fds = OpenFds();

    JpegImage img;
    ASSERT_TRUE(img.OpenReadLine(path.c_str()));
    // Must come after OpenReadLine, which has set up the source and read the header by then. Rows
    // already buffered can still decode; the next refill fails in the middle of the image.
    img.jpeg->state->dinfo.src->fill_input_buffer = FailingFill;
    V row(256 * 3);
    int n = 0;
    ::testing::internal::CaptureStderr();
    while (n <= 256 && img.ReadLine(row.data())) n++;
    std::string err = ::testing::internal::GetCapturedStderr();
    // The failure ends the sequence as false from ReadLine, not as an exception; what tells it
    // from a normal end is the short row count and the message.
    EXPECT_LT(n, 256);
    EXPECT_NE(err, "");
    EXPECT_EQ(OpenFds(), fds);  // decoder destroyed, file closed
    EXPECT_FALSE(img.ReadLine(row.data()));
    // The decoder is already gone here, so both closes check that closing an ended sequence, even
    // twice, does no harm.
    img.CloseReadLine();
    img.CloseReadLine();

    // The object can start again.
    ASSERT_TRUE(img.OpenReadLine(path.c_str()));
    n = 0;
    while (img.ReadLine(row.data())) n++;
    EXPECT_EQ(n, 256);
    img.CloseReadLine();
}

TEST(Jpeg, CloseBeforeLastRowAndErrorWhileFinishing) {
    std::string dir = CaseDir();
    std::string path = dir + "p.jpg";
    WriteColour(path, 16, 16, Gradient(16, 16));
    const int fds = OpenFds();
    {
        JpegImage img;
        img.OpenReadLine(path.c_str());
        V row(16 * 3);
        EXPECT_TRUE(img.ReadLine(row.data()));
        img.CloseReadLine();  // two rows of sixteen read: abandoned quietly
    }
    {
        JpegImage img;
        img.OpenReadLine(path.c_str());  // never closed: the object cleans up
    }
    EXPECT_EQ(OpenFds(), fds);

    // A second frame header behind the image data: libjpeg fails while
    // finishing, after every row has been decoded.
    std::string bytes = astrotest::ReadFileBytes(path);
    // The damage below relies on the file ending with the two-byte end marker, which is cut off
    // and put back behind the extra header.
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\xff\xd9");
    size_t sof = bytes.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    // The segment length is big-endian and counts its own two bytes but not the marker, hence 2 +
    // len below: a length of 17 means 19 bytes copied. The casts keep bytes above 127 from turning
    // negative.
    size_t len = (static_cast<unsigned char>(bytes[sof + 2]) << 8) | static_cast<unsigned char>(bytes[sof + 3]);
    std::string broken = bytes.substr(0, bytes.size() - 2) + bytes.substr(sof, 2 + len) + "\xff\xd9";
    astrotest::WriteFileBytes(dir + "broken.jpg", broken);

    JpegImage lines;
    ASSERT_TRUE(lines.OpenReadLine((dir + "broken.jpg").c_str()));
    V row(16 * 3);
    int n = 0;
    while (lines.ReadLine(row.data())) n++;
    EXPECT_EQ(n, 16);
    ::testing::internal::CaptureStderr();
    // Closing after the last row finishes the decompression and so meets the second header. The
    // error is only printed, since the caller already has its rows.
    lines.CloseReadLine();
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");

    JpegImage whole;
    ::testing::internal::CaptureStderr();
    // The whole read finishes within the same call, so here the same damage makes it throw, and no
    // buffer is left in data.
    EXPECT_THROW(whole.Read((dir + "broken.jpg").c_str(), nullptr), CGraflibException);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(whole.data, nullptr);
    EXPECT_EQ(OpenFds(), fds);
}

TEST(Jpeg, AppendModeAndOffsetReadBack) {
    std::string dir = CaseDir();
    std::string path = dir + "two.jpg";
    V first = Gradient(24, 16);
    WriteColour(path, 24, 16, first);
    const std::string before = astrotest::ReadFileBytes(path);

    V second(20 * 12 * 3);
    // Sets only the green byte of each pixel; the others stay 0. The flat colour is easy to tell
    // from the gradient in front of it.
    for (size_t i = 0; i < second.size(); i += 3) second[i + 1] = 200;
    JpegImage out;
    out.width = 20;
    out.height = 12;
    out.quality = 95;
    out.SetAppendMode(true);
    ASSERT_TRUE(out.OpenWriteLine(path.c_str()));
    // A row is 20 * 3 = 60 bytes.
    for (int y = 0; y < 12; y++) out.WriteLine(&second[static_cast<size_t>(y) * 60]);
    out.CloseWriteLine();

    const std::string after = astrotest::ReadFileBytes(path);
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.substr(0, before.size()), before);

    // The second and third members place the appended image: it starts where the old file ended
    // and is as long as the file has grown.
    SFileReadInfo at{nullptr, static_cast<int>(before.size()), static_cast<int>(after.size() - before.size()), nullptr};
    JpegImage b;
    EXPECT_TRUE(b.Read(path.c_str(), &at));
    EXPECT_EQ(b.width, 20);
    EXPECT_EQ(b.height, 12);
    EXPECT_LT(MeanDiff(b.Pixels(), second), 2.0);

    JpegImage a;
    // Without a position, reading starts at the front and stops at the first image's end, so the
    // appended bytes do not disturb it.
    EXPECT_TRUE(a.Read(path.c_str(), nullptr));
    EXPECT_EQ(a.width, 24);
    EXPECT_LT(MeanDiff(a.Pixels(), first), 2.0);

    CGraphicsJpeg g;
    g.offset = static_cast<int>(before.size());
    short w = 0, h = 0;
    EXPECT_TRUE(g.GetJpegSize(path.c_str(), &w, &h, nullptr));
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 12);

    // Without append mode the row writer replaces the file.
    JpegImage replace;
    replace.width = 20;
    replace.height = 12;
    ASSERT_TRUE(replace.OpenWriteLine(path.c_str()));
    for (int y = 0; y < 12; y++) replace.WriteLine(&second[static_cast<size_t>(y) * 60]);
    replace.CloseWriteLine();
    // That is, no larger than the appended image alone; had the old contents been kept, the file
    // would exceed this limit.
    EXPECT_LT(astrotest::ReadFileBytes(path).size(), after.size() - before.size() + 1);
}

TEST(Jpeg, SizeQuery) {
    std::string dir = CaseDir();
    WriteColour(dir + "c.jpg", 50, 30, Gradient(50, 30));
    CGraphicsJpeg g;
    short w = 0, h = 0;
    int c = 0;
    EXPECT_TRUE(g.GetJpegSize((dir + "c.jpg").c_str(), &w, &h, &c));
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(c, 3);
    // The size query answers a missing file with false, where Read throws.
    EXPECT_FALSE(g.GetJpegSize((dir + "none.jpg").c_str(), &w, &h, &c));
    astrotest::WriteFileBytes(dir + "t.jpg", "text");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(g.GetJpegSize((dir + "t.jpg").c_str(), &w, &h, &c));
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");

    EXPECT_TRUE(g.read_JPEG_file((dir + "c.jpg").c_str()));
    EXPECT_EQ(g.components, 3);
    short sw = 0, sh = 0;
    unsigned char* p = g.ReadJpeg((dir + "c.jpg").c_str(), &sw, &sh, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sw, 50);
    EXPECT_EQ(sh, 30);
    // ReadJpeg hands the buffer to the caller, who must free it with delete[].
    delete[] p;
}

TEST(Jpeg, WriteResultsAndRefusals) {
    std::string dir = CaseDir();
    JpegImage img;
    img.width = 4;
    img.height = 4;
    img.bpp = 24;
    // 4 * 4 * 3 = 48 bytes, set to zero by the empty parentheses.
    img.data = new unsigned char[48]();
    EXPECT_EQ(img.Write((dir + "a.jpg").c_str(), true, nullptr), 1);

    // Gives the exception's code, or 0 when Write went through. Write failures carry 2, read
    // failures 1.
    auto code = [&](CGraflibJpeg& i, const std::string& name) {
        try {
            i.Write(name.c_str(), false, nullptr);
        } catch (CGraflibException& e) {
            EXPECT_EQ(e.file, name);
            return e.code;
        }
        return 0;
    };
    EXPECT_EQ(code(img, dir + "no/such/dir.jpg"), 2);
    img.bpp = 8;  // rows would be read past their end
    EXPECT_EQ(code(img, dir + "b.jpg"), 2);
    // Put back so that the zero width is the only reason left for a refusal.
    img.bpp = 24;
    img.width = 0;
    EXPECT_EQ(code(img, dir + "b.jpg"), 2);
    // A valid size and depth but no pixels: the missing buffer alone must cause the refusal.
    JpegImage empty;
    empty.width = 2, empty.height = 2, empty.bpp = 24;
    EXPECT_EQ(code(empty, dir + "b.jpg"), 2);

    JpegImage lines;
    lines.width = 2;
    lines.height = 2;
    EXPECT_THROW(lines.OpenWriteLine((dir + "no/dir.jpg").c_str()), CGraflibException);
}

TEST(Jpeg, StreamWriteReturnsBytesAdded) {
    std::string path = CaseDir() + "s.bin";
    V src = Gradient(16, 8);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Four bytes in front make the image start at 4, so a result that gave the end position
    // instead of the bytes added would fail the size check.
    std::fputs("lead", f);
    CGraphicsJpeg g;
    int n = g.WriteJpeg(f, 16, 8, src.data(), 95);
    std::fputs("tail", f);  // still open
    std::fclose(f);
    EXPECT_GT(n, 100);
    EXPECT_EQ(CFileIO::GetFileSize(path.c_str()), 4 + n + 4);

    CGraphicsJpeg r;
    r.offset = 4;
    int w = 0, h = 0, c = 0;
    unsigned char* p = r.ReadJpeg(path.c_str(), &w, &h, &c);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(w, 16);
    // The limit is wider than elsewhere: at 16 x 8 the ramps climb by 17 a column and about 36 a
    // row, which JPEG keeps less well.
    EXPECT_LT(MeanDiff(V(p, p + src.size()), src), 4.0);
    delete[] p;
}

TEST(JpegDeathTest, NamedStreamWriteCannotOpenEndsProcess) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In the threadsafe style the child process runs this test again from its start, so path and
    // pixels are built there too.
    std::string path = CaseDir() + "no/such/dir.jpg";
    V src = Gradient(4, 4);
    // Unlike Write, this call ends the process with status 1 when the file cannot be opened, so it
    // has to run in a child. The expected text is a regular expression matched against the child's
    // stderr.
    EXPECT_EXIT(
        {
            CGraphicsJpeg g;
            g.state->image = src.data();
            g.state->width = 4;
            g.state->height = 4;
            g.write_JPEG_file(path.c_str(), 80);
        },
        ::testing::ExitedWithCode(1), "can't open " + path);
}

}  // namespace
