// The written file set, read back with our own readers: every path the
// viewer and the interface name, their sizes, depths and formats, and what
// the viewer relies on in their content.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "support/test_paths.h"
#include "tools/datagen/io.h"
#include "tools/datagen/maps.h"

namespace {

const std::string kData = ASTROLON_DATA_DIR;

struct Image {
    int width = 0, height = 0, bpp = 0;
    bool palette = false;
    std::vector<uint8_t> px;
    int Channels() const { return bpp / 8; }
    const uint8_t* At(int x, int y) const { return &px[(size_t(y) * width + x) * Channels()]; }
};

Image Take(CGraflib& g) {
    Image img;
    img.width = g.width;
    img.height = g.height;
    img.bpp = g.bpp;
    img.palette = g.palette != nullptr;
    if (g.data) {
        auto* p = static_cast<uint8_t*>(g.data);
        img.px.assign(p, p + size_t(g.width) * g.height * (g.bpp / 8));
    }
    delete[] static_cast<uint8_t*>(g.data);
    delete[] static_cast<uint8_t*>(g.palette);
    g.data = g.palette = nullptr;
    return img;
}

Image ReadTga(const std::string& rel) {
    CGraflibTga g;
    EXPECT_TRUE(g.Read((kData + "/" + rel).c_str())) << rel;
    Image img = Take(g);
    EXPECT_FALSE(img.px.empty()) << rel << " has no pixels";
    return img;
}

Image ReadJpegFile(const std::string& path) {
    CGraflibJpeg g;
    try {
        g.Read(path.c_str());
    } catch (const CGraflibException& e) {
        ADD_FAILURE() << "cannot read " << e.file;
    }
    return Take(g);
}

Image ReadJpeg(const std::string& rel) { return ReadJpegFile(kData + "/" + rel); }

bool PowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// ------------------------------------------------------------ body images

struct BodyCase {
    const char* path;
    int tilesX, tilesY;
    // Which channel dominates the mean colour: "r>g>b" and so on, or "grey".
    const char* hue;
    // The map it is made from: a file of stellarium-data, or "earth" for
    // the Blue Marble map.
    const char* source;
};

const BodyCase kBodies[] = {
    {"velorin/merkur.jpg", 6, 3, "grey", "mercury.png"},
    {"velorin/venus.jpg", 6, 3, "r>g>b", "venus.png"},
    {"velorin/erde.jpg", 6, 3, "b>r", "earth"},
    {"velorin/mars.jpg", 6, 3, "r>g>b", "mars.png"},
    {"velorin/jupiter.jpg", 6, 3, "r>g>b", "jupiter.png"},
    {"velorin/saturn.jpg", 6, 3, "r>g>b", "saturn.png"},
    {"velorin/uranus.jpg", 6, 3, "g>r,b>r", "uranus.png"},
    {"velorin/neptun.jpg", 6, 3, "b>g>r", "neptune.png"},
    {"velorin/sonnensystem/sonne1.jpg", 6, 3, "r>g>b", "sun.png"},
    {"velorin/sonnensystem/merkurk.jpg", 2, 1, "grey", "mercury.png"},
    {"velorin/sonnensystem/venusk.jpg", 2, 1, "r>g>b", "venus.png"},
    {"velorin/sonnensystem/erdek.jpg", 2, 1, "b>r", "earth"},
    {"velorin/sonnensystem/marsk.jpg", 2, 1, "r>g>b", "mars.png"},
    {"velorin/sonnensystem/jupiterk.jpg", 2, 1, "r>g>b", "jupiter.png"},
    {"velorin/sonnensystem/saturnk.jpg", 2, 1, "r>g>b", "saturn.png"},
    {"velorin/sonnensystem/uranusk.jpg", 2, 1, "g>r,b>r", "uranus.png"},
    {"velorin/sonnensystem/neptunk.jpg", 2, 1, "b>g>r", "neptune.png"},
    {"velorin/monde/mond.jpg", 2, 1, "grey", "moon.png"},
    {"velorin/monde/io.jpg", 2, 1, "r>g>b", "io.png"},
    {"velorin/monde/europa.jpg", 2, 1, "r>g>b", "europa.png"},
    {"velorin/monde/ganymed.jpg", 2, 1, "grey", "ganymede.png"},
    {"velorin/monde/kallisto.jpg", 2, 1, "grey", "callisto.png"},
    {"velorin/monde/titan.jpg", 2, 1, "r>g>b", "titan.png"},
    {"velorin/monde/rhea.jpg", 2, 1, "grey", "rhea.png"},
    {"velorin/monde/dione.jpg", 2, 1, "grey", "dione.png"},
    {"velorin/monde/tethys.jpg", 2, 1, "grey", "tethys.png"},
    {"velorin/monde/iapetus.jpg", 2, 1, "grey", "iapetus.png"},
    {"velorin/monde/dummy.jpg", 2, 1, "grey", "umbriel.png"},
};

TEST(DataSet, EveryBodyImageHasPowerOfTwoTilesAndItsColour) {
    ASSERT_EQ(std::size(kBodies), 28u);
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.path);
        Image img = ReadJpeg(c.path);
        ASSERT_FALSE(img.px.empty());
        EXPECT_EQ(img.bpp, 24);
        EXPECT_EQ(img.width, 2 * img.height);  // equirectangular
        EXPECT_EQ(img.width % c.tilesX, 0);
        EXPECT_EQ(img.height % c.tilesY, 0);
        int tw = img.width / c.tilesX, th = img.height / c.tilesY;
        EXPECT_TRUE(PowerOfTwo(tw)) << tw;
        EXPECT_TRUE(PowerOfTwo(th)) << th;
        EXPECT_EQ(tw, 256);
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i < img.px.size(); ++i) sum[i % 3] += img.px[i];
        double n = double(img.px.size()) / 3;
        double r = sum[0] / n, g = sum[1] / n, b = sum[2] / n;
        std::string hue = c.hue;
        if (hue == "grey") {
            EXPECT_LT(std::fmax(r, std::fmax(g, b)) - std::fmin(r, std::fmin(g, b)), 25) << r << " " << g << " " << b;
        } else if (hue == "r>g>b") {
            EXPECT_GT(r, g);
            EXPECT_GT(g, b);
        } else if (hue == "b>g>r") {
            EXPECT_GT(b, g);
            EXPECT_GT(g, r);
        } else if (hue == "b>r") {
            EXPECT_GT(b, r);
        } else if (hue == "g>r,b>r") {
            EXPECT_GT(g, r + 20);
            EXPECT_GT(b, r + 20);
        }
        // Not a flat fill: there is something to see.
        double var = 0;
        for (size_t i = 1; i < img.px.size(); i += 3) var += (img.px[i] - g) * (img.px[i] - g);
        EXPECT_GT(std::sqrt(var / n), 2.0);
    }
}

// Mean colours of a grid of blocks, for comparing images of other sizes.
std::vector<double> BlockMeans(const Image& img, int nx, int ny) {
    std::vector<double> m(size_t(nx) * ny * 3, 0.0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            int by = y * ny / img.height, bx = x * nx / img.width;
            for (int k = 0; k < 3; ++k) m[(size_t(by) * nx + bx) * 3 + k] += img.At(x, y)[k];
        }
    const double n = double(img.width / nx) * (img.height / ny);
    for (double& v : m) v /= n;
    return m;
}

double MeanAbs(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += std::fabs(a[i] - b[i]);
    return s / double(a.size());
}

// The source of a body map as red, green, blue rows.
Image Source(const char* source) {
    if (std::string(source) == "earth") return ReadJpegFile(ASTROLON_EARTH_MAP);
    Image img;
    try {
        datagen::ByteImage rgb = datagen::ColourOf(datagen::ReadPng(std::string(ASTROLON_MAP_DIR) + "/" + source));
        img.width = rgb.width;
        img.height = rgb.height;
        img.bpp = 24;
        img.px = std::move(rgb.px);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    return img;
}

TEST(DataSet, EveryBodyMapIsItsSourceNorthUpAndUnmirrored) {
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.path);
        Image source = Source(c.source);
        Image img = ReadJpeg(c.path);
        ASSERT_FALSE(source.px.empty());
        ASSERT_FALSE(img.px.empty());
        // The same picture at another size: a few levels apart, where the
        // map turned upside down or mirrored is tens of levels apart.
        EXPECT_LT(MeanAbs(BlockMeans(img, 32, 16), BlockMeans(source, 32, 16)), 3.0);
    }
}

// Mean colour over a box of latitude and longitude (degrees, east
// positive, longitude -180 at the map's left edge).
struct Colour {
    double r, g, b;
    double Lum() const { return (r + g + b) / 3; }
    double Red() const { return r - b; }
};

Colour MeanAround(const Image& img, double lat, double lon, double half) {
    double s[3] = {0, 0, 0}, n = 0;
    for (int y = 0; y < img.height; ++y) {
        const double la = 90.0 - (y + 0.5) * 180.0 / img.height;
        if (std::fabs(la - lat) > half) continue;
        for (int x = 0; x < img.width; ++x) {
            const double lo = -180.0 + (x + 0.5) * 360.0 / img.width;
            if (std::fabs(std::remainder(lo - lon, 360.0)) > half) continue;
            for (int k = 0; k < 3; ++k) s[k] += img.At(x, y)[k];
            ++n;
        }
    }
    return n > 0 ? Colour{s[0] / n, s[1] / n, s[2] / n} : Colour{0, 0, 0};
}

TEST(DataSet, KnownFeaturesLieWhereTheyAreOnTheBody) {
    // Each feature against the same place mirrored north to south or east
    // to west (where that place looks different): a map upside down or seen
    // from inside shows the feature there.
    enum Look { Dark, Bright, Red };
    struct Feature {
        const char* path;
        const char* name;
        double lat, lon, half;
        Look look;
        bool northSouth, eastWest;
    };
    const Feature features[] = {
        {"velorin/mars.jpg", "Syrtis Major", 8.4, 69.5, 3, Dark, false, true},
        {"velorin/sonnensystem/marsk.jpg", "Syrtis Major", 8.4, 69.5, 3, Dark, false, true},
        {"velorin/mars.jpg", "Hellas", -42.4, 70.5, 5, Bright, true, true},
        {"velorin/jupiter.jpg", "the Great Red Spot (where this map has it)", -22, -47, 3, Red, true, true},
        {"velorin/sonnensystem/jupiterk.jpg", "the Great Red Spot", -22, -47, 3, Red, true, true},
        {"velorin/monde/mond.jpg", "Mare Imbrium", 32.8, -15.6, 4, Dark, true, false},
        {"velorin/monde/mond.jpg", "Mare Moscoviense", 27.3, 147.9, 2.5, Dark, true, true},
        {"velorin/monde/io.jpg", "Pele", -18.7, 104.7, 1.5, Dark, true, true},
    };
    for (const Feature& f : features) {
        SCOPED_TRACE(std::string(f.path) + ": " + f.name);
        Image img = ReadJpeg(f.path);
        ASSERT_FALSE(img.px.empty());
        auto value = [&](double lat, double lon) {
            Colour c = MeanAround(img, lat, lon, f.half);
            return f.look == Red ? c.Red() : f.look == Bright ? c.Lum() : -c.Lum();
        };
        const double here = value(f.lat, f.lon);
        if (f.northSouth) {
            EXPECT_GT(here, value(-f.lat, f.lon) + 20) << "north-south";
        }
        if (f.eastWest) {
            EXPECT_GT(here, value(f.lat, -f.lon) + 20) << "east-west";
        }
    }
}

TEST(DataSet, EveryBodyMapIsSeamless) {
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.path);
        Image img = ReadJpeg(c.path);
        ASSERT_FALSE(img.px.empty());
        auto colStep = [&](int a, int b) {
            double s = 0;
            for (int y = 0; y < img.height; ++y)
                for (int k = 0; k < 3; ++k) s += std::abs(img.At(a, y)[k] - img.At(b, y)[k]);
            return s / (3.0 * img.height);
        };
        double inner = 0;
        for (int x = 0; x + 1 < img.width; ++x) inner += colStep(x, x + 1);
        inner /= img.width - 1;
        // Where the left and right edges meet on the globe the map runs on
        // like anywhere else.
        EXPECT_LE(colStep(img.width - 1, 0), 2.0 * inner + 1.0) << "inside: " << inner;
    }
}

// ------------------------------------------------------------ sun frames

std::string Frame(int t) { return "sonne/noise" + std::to_string(t) + ".tga"; }

double MeanDiff(const Image& a, const Image& b) {
    double s = 0;
    for (size_t i = 0; i < a.px.size(); ++i) s += std::abs(int(a.px[i]) - int(b.px[i]));
    return s / double(a.px.size());
}

TEST(DataSet, SunFramesAreGreyTilesThatWrapAndLoop) {
    std::vector<Image> frames;
    for (int t = 0; t < 32; ++t) {
        SCOPED_TRACE(Frame(t));
        frames.push_back(ReadTga(Frame(t)));
        const Image& f = frames.back();
        ASSERT_FALSE(f.px.empty());
        EXPECT_EQ(f.bpp, 8);
        EXPECT_FALSE(f.palette);  // grey levels, not a colour map
        EXPECT_TRUE(PowerOfTwo(f.width));
        EXPECT_TRUE(PowerOfTwo(f.height));
        EXPECT_EQ(f.width, frames[0].width);
        EXPECT_EQ(f.height, frames[0].height);
        // Seamless: the step across each edge is no bigger than the steps
        // between neighbouring columns (rows) inside, and far below the
        // difference of unrelated pixels that a seam would show.
        const int w = f.width, h = f.height;
        auto colStep = [&](int a, int b) {
            double s = 0;
            for (int y = 0; y < h; ++y) s += std::abs(f.At(a, y)[0] - f.At(b, y)[0]);
            return s / h;
        };
        auto rowStep = [&](int a, int b) {
            double s = 0;
            for (int x = 0; x < w; ++x) s += std::abs(f.At(x, a)[0] - f.At(x, b)[0]);
            return s / w;
        };
        double maxCol = 0, maxRow = 0;
        for (int i = 0; i + 1 < w; ++i) maxCol = std::fmax(maxCol, colStep(i, i + 1));
        for (int i = 0; i + 1 < h; ++i) maxRow = std::fmax(maxRow, rowStep(i, i + 1));
        const double unrelated = colStep(0, w / 2);
        EXPECT_LE(colStep(w - 1, 0), maxCol);
        EXPECT_LE(rowStep(h - 1, 0), maxRow);
        EXPECT_LT(colStep(w - 1, 0), 0.6 * unrelated);
        EXPECT_LT(rowStep(h - 1, 0), 0.6 * unrelated);
    }
    EXPECT_FALSE(CGraflibTga().Read((kData + "/" + Frame(32)).c_str())) << "only 32 frames";
    // Time: each step is small but real, and 31 -> 0 is a step like the others.
    double steps = 0, lo = 1e9, hi = 0;
    for (int t = 0; t + 1 < 32; ++t) {
        double d = MeanDiff(frames[t], frames[t + 1]);
        steps += d;
        lo = std::fmin(lo, d);
        hi = std::fmax(hi, d);
    }
    double loop = MeanDiff(frames[31], frames[0]);
    EXPECT_GT(lo, 0.5);
    EXPECT_GE(loop, 0.8 * lo);
    EXPECT_LE(loop, 1.2 * hi);
    EXPECT_GT(MeanDiff(frames[0], frames[16]), 2.0 * steps / 31) << "the frames wander, not just flicker";
}

// ------------------------------------------------------------ rings and halo

struct Disk {
    Image colour, alpha;
    double radius;
    // Alpha (0..255) of the top row at distance r from the centre.
    int AlphaAt(double r) const {
        int x = int((1.0 - r / radius) * alpha.width);
        if (x < 0) x = 0;
        if (x >= alpha.width) x = alpha.width - 1;
        return alpha.At(x, 0)[0];
    }
};

Disk ReadDisk(const std::string& name, double radius) {
    Disk d{ReadTga("velorin/" + name + ".tga"), ReadTga("velorin/A_" + name + ".tga"), radius};
    EXPECT_EQ(d.colour.bpp, 24) << name;
    EXPECT_EQ(d.alpha.bpp, 8) << name;
    EXPECT_FALSE(d.alpha.palette) << name;
    EXPECT_EQ(d.colour.width, d.alpha.width) << name;
    EXPECT_EQ(d.colour.height, d.alpha.height) << name;
    EXPECT_TRUE(PowerOfTwo(d.colour.width) && PowerOfTwo(d.colour.height)) << name;
    return d;
}

TEST(DataSet, HaloSitsAtTheSunsEdge) {
    struct Probe {
        double r;
        int minAlpha, maxAlpha;
        const char* what;
    };
    const Probe probes[] = {
        {0, 0, 0, "the sun's face stays visible"},
        {19.8, 0, 0, "just inside the sun's edge"},
        {20.6, 170, 255, "the glow at the edge"},
        {23, 20, 120, "falling off"},
        {25.95, 0, 3, "nothing at the rim"},
    };
    Disk d = ReadDisk("sonnehalo2", 26);
    ASSERT_FALSE(d.alpha.px.empty());
    for (const Probe& p : probes) {
        int a = d.AlphaAt(p.r);
        EXPECT_GE(a, p.minAlpha) << "r=" << p.r << " " << p.what;
        EXPECT_LE(a, p.maxAlpha) << "r=" << p.r << " " << p.what;
    }
}

TEST(DataSet, DiskTexturesCarryOneProfileInEveryRow) {
    // Only the top row is sampled, but every row carries the same profile.
    for (const char* name : {"saturnring", "uranusring", "sonnehalo2"}) {
        Disk d = ReadDisk(name, 1);
        ASSERT_FALSE(d.alpha.px.empty()) << name;
        for (int y = 1; y < d.alpha.height; ++y)
            for (int x = 0; x < d.alpha.width; ++x) {
                ASSERT_EQ(d.alpha.At(x, y)[0], d.alpha.At(x, 0)[0]) << name;
                for (int k = 0; k < 3; ++k) ASSERT_EQ(d.colour.At(x, y)[k], d.colour.At(x, 0)[k]) << name;
            }
    }
}

// Alpha of the texels whose middles lie between two radii (planet radii;
// the planet's radius is 20 world units).
std::vector<int> AlphaBetween(const Disk& d, double from, double to) {
    std::vector<int> out;
    for (int x = 0; x < d.alpha.width; ++x) {
        const double r = d.radius * (1.0 - (x + 0.5) / d.alpha.width) / 20.0;
        if (r >= from && r <= to) out.push_back(d.alpha.At(x, 0)[0]);
    }
    return out;
}

int Min(const std::vector<int>& v) { return v.empty() ? -1 : *std::min_element(v.begin(), v.end()); }
int Max(const std::vector<int>& v) { return v.empty() ? 999 : *std::max_element(v.begin(), v.end()); }
double Mean(const std::vector<int>& v) {
    double s = 0;
    for (int a : v) s += a;
    return v.empty() ? -1 : s / double(v.size());
}

TEST(DataSet, SaturnsRingsLieAtTheirDistances) {
    // Saturn radii (60268 km): C ring from 1.24 (with the clear Colombo gap
    // at 1.29), B ring 1.53 to 1.95, the Cassini division (its Huygens and
    // Laplace gaps clear) to 2.03, then the A ring, cut by the disk's rim at
    // 2.1.
    Disk d = ReadDisk("saturnring", 42);
    ASSERT_FALSE(d.alpha.px.empty());
    EXPECT_EQ(Max(AlphaBetween(d, 0, 1.23)), 0) << "the planet and the gap inside the C ring";
    const std::vector<int> c = AlphaBetween(d, 1.25, 1.51);
    EXPECT_GE(Mean(c), 20) << "C ring";
    EXPECT_LE(Mean(c), 110) << "C ring: translucent";
    const std::vector<int> b = AlphaBetween(d, 1.60, 1.94);
    EXPECT_GE(Min(b), 150) << "B ring: nearly opaque";
    const std::vector<int> a = AlphaBetween(d, 2.04, 2.1);
    EXPECT_GE(Min(a), 150) << "A ring, out to the rim";
    const std::vector<int> cassini = AlphaBetween(d, 1.952, 2.026);
    EXPECT_EQ(Min(cassini), 0) << "the Cassini division's gaps are clear";
    EXPECT_LE(Mean(cassini), 0.5 * Mean(b)) << "the Cassini division";
    EXPECT_LE(Mean(cassini), 0.5 * Mean(a)) << "the Cassini division";
    // Colour as well as alpha: the B ring takes the profile's colour of its
    // dense part.
    const datagen::ByteImage profile = datagen::ReadPng(std::string(ASTROLON_MAP_DIR) + "/saturn_rings_radial.png");
    double want[3] = {0, 0, 0}, got[3] = {0, 0, 0}, nw = 0, ng = 0;
    for (int x = 0; x < profile.width; ++x)
        if (profile.px[size_t(x) * 4 + 3] >= 200) {
            for (int k = 0; k < 3; ++k) want[k] += profile.px[size_t(x) * 4 + k];
            ++nw;
        }
    for (int x = 0; x < d.alpha.width; ++x)
        if (d.alpha.At(x, 0)[0] >= 200) {
            // TGA colour pixels read back blue, green, red.
            for (int k = 0; k < 3; ++k) got[k] += d.colour.At(x, 0)[2 - k];
            ++ng;
        }
    ASSERT_GT(nw, 0);
    ASSERT_GT(ng, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k] / ng, want[k] / nw, 4.0) << "channel " << k;
}

TEST(DataSet, UranussNarrowRingsLieAtTheirDistances) {
    // Radii in km of the rings 6, 5, 4, alpha, beta, eta, gamma, delta,
    // lambda and epsilon; Uranus's radius is 25559 km, the disk's rim 2.0.
    const double rings[] = {41837, 42234, 42571, 44718, 45661, 47176, 47627, 48300, 50023, 51149};
    Disk d = ReadDisk("uranusring", 40);
    ASSERT_FALSE(d.alpha.px.empty());
    for (double km : rings) EXPECT_GE(d.AlphaAt(20.0 * km / 25559.0), 100) << km << " km";
    EXPECT_EQ(Max(AlphaBetween(d, 0, 1.62)), 0) << "between planet and rings";
    EXPECT_EQ(Max(AlphaBetween(d, 1.675, 1.74)), 0) << "between ring 4 and alpha";
    EXPECT_EQ(Max(AlphaBetween(d, 1.90, 1.95)), 0) << "between delta and lambda";
    int count = 0;
    bool in = false;
    for (int x = 0; x < d.alpha.width; ++x) {
        bool now = d.alpha.At(x, 0)[0] > 60;
        if (now && !in) ++count;
        in = now;
    }
    EXPECT_EQ(count, 10) << "ten separate rings";
}

// ------------------------------------------------------------ texture fonts

struct Rect {
    int32_t left, top, right, bottom;
};

std::vector<Rect> ReadRects(const std::string& rel) {
    std::string bytes = astrotest::ReadFileBytes(kData + "/" + rel);
    EXPECT_EQ(bytes.size(), 4096u) << rel;
    std::vector<Rect> rects(256);
    if (bytes.size() != 4096) return rects;
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= uint32_t(uint8_t(bytes[at + b])) << (8 * b);
        return int32_t(v);
    };
    for (int c = 0; c < 256; ++c)
        rects[c] = {word(16 * c), word(16 * c + 4), word(16 * c + 8), word(16 * c + 12)};
    return rects;
}

bool Printable(int c) { return (c >= 32 && c <= 126) || c >= 160; }

TEST(DataSet, TextureFontsCoverLatin1WithEqualLineHeight) {
    struct FontCase {
        const char* name;
        int minLine, maxLine;
    };
    const FontCase fonts[] = {{"sans12", 13, 16}, {"sans12b", 13, 16}, {"sans16", 17, 21},
                              {"sans16b", 17, 21}, {"sans24", 26, 31}, {"sans24b", 26, 31}};
    for (const FontCase& f : fonts) {
        SCOPED_TRACE(f.name);
        const std::string dir = std::string("Resource/fonts/");
        Image sheet = ReadTga(dir + f.name + ".tga");
        Image alpha = ReadTga(dir + "A_" + f.name + ".tga");
        std::vector<Rect> r = ReadRects(dir + "R_" + f.name + ".bin");
        ASSERT_FALSE(alpha.px.empty());
        EXPECT_EQ(sheet.bpp, 24);
        EXPECT_EQ(alpha.bpp, 8);
        EXPECT_FALSE(alpha.palette);  // the bytes are the alpha, not colour-map indices
        EXPECT_EQ(sheet.width, alpha.width);
        EXPECT_EQ(sheet.height, alpha.height);
        EXPECT_TRUE(PowerOfTwo(sheet.width) && PowerOfTwo(sheet.height));
        for (uint8_t v : sheet.px) ASSERT_EQ(v, 255) << "glyphs are white; alpha shapes them";
        const int line = r[32].bottom - r[32].top;  // the blank's height is the line height
        EXPECT_GE(line, f.minLine);
        EXPECT_LE(line, f.maxLine);
        EXPECT_GT(r[32].right - r[32].left, 0);
        for (int c = 0; c < 256; ++c) {
            SCOPED_TRACE(c);
            const Rect& g = r[c];
            EXPECT_LE(0, g.left);
            EXPECT_LE(g.left, g.right);
            EXPECT_LE(g.right, sheet.width);
            EXPECT_LE(0, g.top);
            EXPECT_LE(g.top, g.bottom);
            EXPECT_LE(g.bottom, sheet.height);
            if (Printable(c)) {
                EXPECT_EQ(g.bottom - g.top, line);
                EXPECT_GT(g.right - g.left, 0);
            } else {
                EXPECT_EQ(g.right - g.left, 0) << "control codes draw nothing";
            }
            for (int d = c + 1; d < 256; ++d) {
                const Rect& h = r[d];
                bool overlap = g.left < h.right && h.left < g.right && g.top < h.bottom && h.top < g.bottom;
                EXPECT_FALSE(overlap) << "with " << d;
            }
        }
        // Letters, digits, umlauts and sharp s have ink; the blank has none.
        auto ink = [&](int c) {
            long s = 0;
            for (int y = r[c].top; y < r[c].bottom; ++y)
                for (int x = r[c].left; x < r[c].right; ++x) s += alpha.At(x, y)[0];
            return s;
        };
        for (int c : {int('A'), int('g'), int('0'), int('?'), 0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF, 0xE9, 0xB0})
            EXPECT_GT(ink(c), 255) << "glyph " << c;
        EXPECT_EQ(ink(32), 0);
        // Upright, on one baseline: the rectangle's top is the glyph's top
        // (y down from the sheet's top row, as the font reads it), letters
        // without descenders end on the same row of their cells, and g and p
        // reach below it.
        auto inkRows = [&](int c, double* centre, int* lowest) {
            double s = 0, sy = 0;
            *lowest = -1;
            for (int y = r[c].top; y < r[c].bottom; ++y)
                for (int x = r[c].left; x < r[c].right; ++x) {
                    int v = alpha.At(x, y)[0];
                    s += v;
                    sy += double(v) * (y - r[c].top);
                    if (v > 64) *lowest = std::max(*lowest, y - r[c].top);
                }
            *centre = s > 0 ? sy / s : -1;
        };
        double hat, bar, unused;
        int hatLow, barLow, baseline;
        inkRows('^', &hat, &hatLow);
        inkRows('_', &bar, &barLow);
        EXPECT_LT(hat, 0.5 * line);
        EXPECT_GT(bar, 0.5 * line);
        inkRows('x', &unused, &baseline);
        for (int c : {int('a'), int('A'), int('0'), int('H'), 0xE4, 0xC4}) {
            int low;
            inkRows(c, &unused, &low);
            EXPECT_NEAR(low, baseline, 1) << "glyph " << c;
        }
        for (int c : {int('g'), int('p')}) {
            int low;
            inkRows(c, &unused, &low);
            EXPECT_GE(low, baseline + 2) << "glyph " << c;
        }
        // An umlaut is its letter with dots: more ink above, same width.
        EXPECT_GT(ink(0xE4), ink('a'));
        EXPECT_EQ(r[0xE4].right - r[0xE4].left, r['a'].right - r['a'].left);
        // The bold face is bolder than the regular one of its size.
        if (std::string(f.name).back() == 'b') {
            Image regular = ReadTga(dir + "A_" + std::string(f.name).substr(0, std::string(f.name).size() - 1) + ".tga");
            long a = 0, b = 0;
            for (uint8_t v : alpha.px) b += v;
            for (uint8_t v : regular.px) a += v;
            EXPECT_GT(b, a);
        }
    }
}

// ------------------------------------------------------------ the generator

// Runs the generator on the given inputs into out, its output into
// out + ".log"; returns what std::system returns.
int RunGenerator(const std::string& earth, const std::string& maps, const std::string& fonts, const std::string& out,
                 const std::string& depfile = "") {
    std::string cmd = std::string("'") + ASTROLON_DATAGEN + "' --earth '" + earth + "' --maps '" + maps +
                      "' --fonts '" + fonts + "'";
    if (!depfile.empty()) cmd += " --depfile '" + depfile + "'";
    cmd += " '" + out + "' > '" + out + ".log' 2>&1";
    return std::system(cmd.c_str());
}

TEST(DataSet, GeneratorWritesTheSameBytesEveryRun) {
    const std::string dir = astrotest::ScratchDir("datagen_again");
    ASSERT_EQ(RunGenerator(ASTROLON_EARTH_MAP, ASTROLON_MAP_DIR, ASTROLON_FONT_DIR, dir), 0)
        << astrotest::ReadFileBytes(dir + ".log");
    // Every file of this run against the built set: the 28 maps, 32 sun
    // frames, 3 disk textures and 6 fonts, 84 files in all.
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const std::string f = std::filesystem::relative(e.path(), dir).string();
        std::string a = astrotest::ReadFileBytes(kData + "/" + f), b = astrotest::ReadFileBytes(e.path().string());
        EXPECT_FALSE(a.empty()) << f;
        EXPECT_TRUE(a == b) << f << " differs between runs";
    }
    EXPECT_EQ(files, 84);
}

TEST(DataSet, ContactSheetIsOnePngWithItsTextInsideTheSheet) {
    const std::string dir = astrotest::ScratchDir("datagen_contact");
    const std::string sheet = dir + "/sheet.png";
    const std::string cmd = std::string("'") + ASTROLON_DATAGEN + "' --contact '" + sheet + "' '" + kData + "' > '" +
                            dir + ".log' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << astrotest::ReadFileBytes(dir + ".log");
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename(), "sheet.png");
        ++files;
    }
    EXPECT_EQ(files, 1) << "no intermediate file beside the sheet";
    const datagen::ByteImage img = datagen::ReadPng(sheet);
    ASSERT_EQ(img.width, 1536);
    // Below the rows of body maps, the only pictures as wide as the sheet,
    // nothing reaches its right edge: a sample line that does is cut there.
    constexpr int kMapsEnd = 1412;
    ASSERT_GT(img.height, kMapsEnd);
    int touched = 0;
    for (int y = kMapsEnd; y < img.height; ++y) {
        const uint8_t* p = &img.px[(size_t(y) * img.width + img.width - 1) * img.channels];
        if (std::max({p[0], p[1], p[2]}) > 0x30) ++touched;
    }
    EXPECT_EQ(touched, 0) << "rows below the maps that reach the right edge";
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

TEST(DataSet, GeneratorWithoutAnInputNamesItsPackageAndWritesNothing) {
    // A maps folder with every file of the package but one, an empty one,
    // and the Earth map and the faces missing.
    const std::string dir = astrotest::ScratchDir("datagen_missing");
    const std::string partial = dir + "/partial", empty = dir + "/empty";
    ASSERT_EQ(mkdir(partial.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
    for (const char* f : {"mercury.png", "venus.png", "mars.png", "jupiter.png", "saturn.png", "uranus.png",
                          "neptune.png", "moon.png", "io.png", "europa.png", "ganymede.png", "callisto.png",
                          "titan.png", "rhea.png", "dione.png", "tethys.png", "iapetus.png", "umbriel.png",
                          "sun.png", "saturn_rings_radial.png"})
        ASSERT_EQ(symlink((std::string(ASTROLON_MAP_DIR) + "/" + f).c_str(), (partial + "/" + f).c_str()), 0) << f;
    struct Case {
        const char* name;
        std::string earth, maps, fonts;
        const char* file;     // named in the message
        const char* package;  // named in the message
    };
    const Case cases[] = {
        {"one map missing", ASTROLON_EARTH_MAP, partial, ASTROLON_FONT_DIR, "uranus_rings.png", "stellarium-data"},
        {"no maps", ASTROLON_EARTH_MAP, empty, ASTROLON_FONT_DIR, "mercury.png", "stellarium-data"},
        {"no Earth map", dir + "/none.jpg", ASTROLON_MAP_DIR, ASTROLON_FONT_DIR, "none.jpg", "xplanet-images"},
        {"no faces", ASTROLON_EARTH_MAP, ASTROLON_MAP_DIR, empty, "DejaVuSans.ttf", "fonts-dejavu-core"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = dir + "/out" + std::to_string(k++);
        const int rc = RunGenerator(c.earth, c.maps, c.fonts, out, out + ".d");
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 1);
        const std::string text = astrotest::ReadFileBytes(out + ".log");
        EXPECT_NE(text.find(c.file), std::string::npos) << text;
        EXPECT_NE(text.find(c.package), std::string::npos) << text;
        EXPECT_FALSE(Exists(out)) << "nothing of the set is written";
        EXPECT_FALSE(Exists(out + ".d")) << "no depfile";
    }
}

}  // namespace
