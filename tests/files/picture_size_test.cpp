// Pictures whose header claims more pixels than a reader takes: every TGA
// image type and grey, colour and progressive JPEGs, at the largest side
// taken, one more in either direction, and far more (with every packet
// there, or only a header). Each is read in a child with a time limit and, outside the
// sanitizer build, a cap on its address space; its peak memory shows
// whether a refused picture was allocated all the same.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "scratch.h"
#include "support/child.h"
#include "support/jpeg_file.h"
#include "support/test_paths.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PICTURE_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PICTURE_TEST_ASAN 1
#endif

namespace {

constexpr int kB = kMaxImageSide;

// A progressive JPEG makes libjpeg allocate for the whole image as soon as
// decoding starts, so only a check before that keeps a lying one small.
enum class Kind { kTga, kJpegColour, kJpegGrey, kJpegProgressive };
enum class Data { kFull, kHeaderOnly };

struct Row {
    std::string name;
    Kind kind;
    int type;   // TGA image type
    int depth;  // TGA pixel depth
    int width;
    int height;
    Data data;
    bool reads;  // false: refused for its size
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

void Put16(std::string& s, size_t at, int v) {
    s[at] = static_cast<char>(v & 0xff);
    s[at + 1] = static_cast<char>((v >> 8) & 0xff);
}

// A TGA file of the type and depth, top row first, with every pixel's bytes
// (raw) or packets (run length: runs of 128 pixels and the rest).
std::string Tga(int type, int depth, int w, int h) {
    std::string f(18, '\0');
    const bool mapped = type == 1 || type == 9;
    f[2] = static_cast<char>(type);
    if (mapped) {
        f[1] = 1;
        Put16(f, 5, 256);
        f[7] = 24;
    }
    Put16(f, 12, w);
    Put16(f, 14, h);
    f[16] = static_cast<char>(depth);
    f[17] = 0x20;
    if (mapped) {
        for (int i = 0; i < 256; i++) f += std::string(3, static_cast<char>(i));
    }
    const size_t bytes = static_cast<size_t>(depth / 8);
    const std::string value(bytes, '\x5a');
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (type < 9) {
        f.append(count * bytes, '\x5a');
    } else {
        std::string run = "\xff" + value;
        f.reserve(f.size() + (count / 128 + 1) * run.size());
        for (size_t n = count / 128; n > 0; n--) f += run;
        if (count % 128 != 0) f += static_cast<char>(0x80 + count % 128 - 1) + value;
    }
    return f;
}

// A real JPEG of w x h pixels of the kind, through libjpeg.
std::string RealJpeg(const std::string& path, int w, int h, Kind kind) {
    const int components = kind == Kind::kJpegGrey ? 1 : 3;
    const std::vector<unsigned char> px(static_cast<size_t>(w) * h * components, 0x80);
    if (!astrotest::WriteJpegPixels(path, w, h, components, px.data(), 75, kind == Kind::kJpegProgressive))
        return "";
    return astrotest::ReadFileBytes(path);
}

// A small real JPEG whose frame header (baseline or progressive) then
// claims w x h: the size of a picture of a few hundred bytes.
std::string ClaimingJpeg(const std::string& path, int w, int h, Kind kind) {
    std::string b = RealJpeg(path, 16, 16, kind);
    const size_t at = b.find(kind == Kind::kJpegProgressive ? "\xff\xc2" : "\xff\xc0", 0, 2);
    if (at == std::string::npos || at + 9 > b.size()) return "";
    b[at + 5] = static_cast<char>(h >> 8);
    b[at + 6] = static_cast<char>(h & 0xff);
    b[at + 7] = static_cast<char>(w >> 8);
    b[at + 8] = static_cast<char>(w & 0xff);
    return b;
}

std::vector<Row> Rows() {
    struct TgaKind {
        const char* name;
        int type, depth;
    };
    const TgaKind tgas[] = {{"tga1_mapped", 1, 8},   {"tga2_16bit", 2, 16},   {"tga2_24bit", 2, 24},
                            {"tga3_grey", 3, 8},     {"tga9_mapped_rle", 9, 8}, {"tga10_16bit_rle", 10, 16},
                            {"tga10_24bit_rle", 10, 24}, {"tga11_grey_rle", 11, 8}};
    std::vector<Row> rows;
    auto add = [&](const std::string& name, Kind k, int type, int depth, int w, int h, Data d, bool reads) {
        rows.push_back({name, k, type, depth, w, h, d, reads});
    };
    auto edges = [&](const std::string& n, Kind k, int type, int depth) {
        add(n + "_widest", k, type, depth, kB, 1, Data::kFull, true);
        add(n + "_one_wider", k, type, depth, kB + 1, 1, Data::kFull, false);
        add(n + "_highest", k, type, depth, 1, kB, Data::kFull, true);
        add(n + "_one_higher", k, type, depth, 1, kB + 1, Data::kFull, false);
    };
    for (const TgaKind& t : tgas) {
        edges(t.name, Kind::kTga, t.type, t.depth);
        // Run-length data hold 128 pixels in a few bytes: every packet of a
        // picture one pixel wider and higher than the largest fits in 8 MB.
        if (t.type >= 9) add(std::string(t.name) + "_huge", Kind::kTga, t.type, t.depth, kB + 1, kB + 1, Data::kFull, false);
    }
    edges("jpeg_colour", Kind::kJpegColour, 0, 24);
    edges("jpeg_grey", Kind::kJpegGrey, 0, 8);
    add("jpeg_colour_claims_one_more", Kind::kJpegColour, 0, 24, kB + 1, kB + 1, Data::kHeaderOnly, false);
    add("jpeg_colour_claims_40000", Kind::kJpegColour, 0, 24, 40000, 40000, Data::kHeaderOnly, false);
    add("jpeg_grey_claims_40000", Kind::kJpegGrey, 0, 8, 40000, 40000, Data::kHeaderOnly, false);
    edges("jpeg_progressive", Kind::kJpegProgressive, 0, 24);
    add("jpeg_progressive_claims_one_more", Kind::kJpegProgressive, 0, 24, kB + 1, kB + 1, Data::kHeaderOnly, false);
    add("jpeg_progressive_claims_40000", Kind::kJpegProgressive, 0, 24, 40000, 40000, Data::kHeaderOnly, false);
    return rows;
}

std::string Fixture(const Row& r, const std::string& dir) {
    const std::string path = dir + r.name + (r.kind == Kind::kTga ? ".tga" : ".jpg");
    std::string bytes;
    if (r.kind == Kind::kTga) {
        bytes = Tga(r.type, r.depth, r.width, r.height);
    } else if (r.data == Data::kHeaderOnly) {
        bytes = ClaimingJpeg(path, r.width, r.height, r.kind);
    } else {
        bytes = RealJpeg(path, r.width, r.height, r.kind);
    }
    if (bytes.empty() || !astrotest::WriteFileBytes(path, bytes)) return "";
    return path;
}

long PeakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// In the child: what the whole read and the row-by-row open gave.
int ReadBoth(const Row& r, const std::string& path) {
#ifndef PICTURE_TEST_ASAN
    // Room for the pictures that are taken, not for what a lying header
    // claims: a reader that allocated that much fails here at once.
    long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1ull << 30);
    const rlimit lim{cap, cap};
    setrlimit(RLIMIT_AS, &lim);
#endif
    if (r.kind == Kind::kTga) {
        CGraflibTga t;
        t.Read(path.c_str(), nullptr);
        std::printf("pixels %d %dx%d %d\n", t.data != nullptr, t.width, t.height, t.bpp);
        delete[] static_cast<unsigned char*>(t.data);
        delete[] static_cast<unsigned char*>(t.palette);
        CGraflibTga lines;
        const bool open = lines.OpenReadLine(path.c_str());
        std::printf("lines %d\n", open);
        lines.CloseReadLine();
        delete[] static_cast<unsigned char*>(lines.palette);
        return 0;
    }
    {
        CGraflibJpeg j;
        try {
            j.Read(path.c_str(), nullptr);
        } catch (const CGraflibException&) {
        }
        std::printf("pixels %d %dx%d %d\n", j.data != nullptr, j.width, j.height, j.bpp);
        delete[] static_cast<unsigned char*>(j.data);
    }
    CGraflibJpeg lines;
    bool open = false;
    try {
        open = lines.OpenReadLine(path.c_str());
    } catch (const CGraflibException&) {
    }
    std::printf("lines %d\n", open);
    if (open) lines.CloseReadLine();
    return 0;
}

class PictureSize : public ::testing::TestWithParam<Row> {};

TEST_P(PictureSize, LargerThanTheLargestSideIsRefusedBeforeItIsAllocated) {
    const Row& r = GetParam();
    const std::string dir = CaseDir();
    const std::string path = Fixture(r, dir);
    ASSERT_FALSE(path.empty());
    const long before = PeakKb();
    const astrotest::ChildEnd e = astrotest::RunInChild(dir + "out.txt", [&] { return ReadBoth(r, path); }, 60);
    ASSERT_FALSE(e.timedOut);
    ASSERT_TRUE(e.exited) << e.out << e.err;
    EXPECT_EQ(e.status, 0);
    if (r.reads) {
        const int bpp = r.kind == Kind::kJpegGrey ? 8 : r.kind == Kind::kTga ? r.depth : 24;
        EXPECT_EQ(e.out, "pixels 1 " + std::to_string(r.width) + "x" + std::to_string(r.height) + " " +
                             std::to_string(bpp) + "\nlines 1\n");
        EXPECT_EQ(e.err, "");
    } else {
        EXPECT_EQ(e.out.substr(0, 13), "pixels 0 0x0 ") << e.out;
        EXPECT_NE(e.out.find("lines 0\n"), std::string::npos) << e.out;
        if (r.kind == Kind::kTga) {
            EXPECT_EQ(e.err, "");
        } else {
            // libjpeg's words for its own limit, with ours; once for each read.
            const std::string line = "Maximum supported image dimension is 16384 pixels\n";
            EXPECT_EQ(e.err, line + line);
        }
    }
    // Nothing near the claimed size was allocated: a refused picture of
    // 16385 x 16385 would take 256 MB at 8 bits.
    EXPECT_LT(e.maxRssKb, before + 64 * 1024) << "peak before the read " << before << " KiB";
}

INSTANTIATE_TEST_SUITE_P(Readers, PictureSize, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
