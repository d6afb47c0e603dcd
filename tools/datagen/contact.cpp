/*
 * Paints the images of a data folder onto one large canvas, so that maps, seams, transparency and
 * glyph tables can be judged by eye. WriteContactSheet loads the files band by band and keeps a
 * running y for the next free band. Colours of maps and profiles come through Sample, and
 * everything drawn over the background ends in Canvas::Blend. The PNG is written as the very last
 * step, so an input that cannot be read throws before the output file is touched.
 */
#include "tools/datagen/contact.h"

#include "tools/datagen/io.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace datagen {

namespace {

// Coordinates outside the image take the nearest edge pixel, so Sample may ask for a row above or
// below it. A grey image gives its value in all three components, which lets alpha images be read
// through .r.
Rgb Texel(const ByteImage& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const uint8_t* p = &img.px[(size_t(y) * img.width + x) * img.channels];
    if (img.channels == 1) return Rgb{p[0] / 255.0, p[0] / 255.0, p[0] / 255.0};
    return Rgb{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
}

// Bilinear sample at u, v in 0..1; u wraps around.
Rgb Sample(const ByteImage& img, double u, double v) {
    // Pixel centres lie at half steps. With width 4 and u = 0, fx is -0.5, so x0 is -1 and tx 0.5:
    // half of column 3, reached by wrapping, and half of column 0. A plain int cast instead of
    // floor would give 0. With v = 0 both rows clamp to row 0, so disk profiles are read from
    // their top row alone.
    double fx = u * img.width - 0.5, fy = v * img.height - 0.5;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y) { return Texel(img, ((x % img.width) + img.width) % img.width, y); };
    return Mix(Mix(at(x0, y0), at(x0 + 1, y0), tx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
}

struct Canvas {
    FloatImage img;
    Canvas(int w, int h) : img(w, h) {
        for (auto& p : img.px) p = Hex(0x16181c);
    }
    // More rows at the foot, in the background colour.
    void GrowTo(int h) {
        if (h <= img.height) return;
        img.px.resize(size_t(img.width) * h, Hex(0x16181c));
        img.height = h;
    }
    // Pixels outside the canvas are dropped silently, so callers may draw across its edges.
    void Blend(int x, int y, Rgb c, double a) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
        img.At(x, y) = Mix(img.At(x, y), c, Clamp(a, 0.0, 1.0));
    }
    // The image scaled into a w x h box.
    void Put(const ByteImage& src, int x0, int y0, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Blend(x0 + x, y0 + y, Sample(src, (x + 0.5) / w, (y + 0.5) / h), 1.0);
    }
};

// A globe in orthographic view, lit from the upper left, centred on
// longitude lon0 (degrees). With a ring (colour and alpha profiles) the ring
// is drawn tilted, behind and in front of the globe.
void Globe(Canvas& cv, const ByteImage& map, int cx, int cy, int radius, double lon0, const ByteImage* ring = nullptr,
           const ByteImage* ringAlpha = nullptr, double ringOuter = 0) {
    const double tilt = 0.42;  // sine of the ring's opening angle
    const Vec3 L = Normalized(Vec3{-0.5, 0.45, 0.75});
    // X and Y are in planet radii. Dividing Y by the tilt undoes the foreshortening: X = 0, Y =
    // 0.42 gives r = 20, the planet's own radius. The profile runs from the rim (s = 0) to the
    // centre (s = 1), so with ringOuter 42 a point at r = 21 reads s = 0.5.
    auto ringAt = [&](double X, double Y, Rgb& c, double& a) {
        double r = std::sqrt(X * X + (Y / tilt) * (Y / tilt)) * 20.0;  // world units, planet radius 20
        a = 0;
        if (r >= ringOuter) return;
        double s = 1.0 - r / ringOuter;
        c = Sample(*ring, s, 0.0);
        a = Sample(*ringAlpha, s, 0.0).r;
    };
    int reach = ring ? int(radius * ringOuter / 20.0) + 2 : radius + 1;
    for (int py = -reach; py <= reach; ++py)
        for (int px = -reach; px <= reach; ++px) {
            double X = (px + 0.5) / radius, Y = -(py + 0.5) / radius;
            double rr = X * X + Y * Y;
            Rgb rc;
            double ra = 0;
            if (ring) ringAt(X, Y, rc, ra);
            if (ring && Y > 0) cv.Blend(cx + px, cy + py, rc, ra);  // far half, behind
            if (rr < 1.0) {
                // Depth of the sphere's surface towards the viewer; rr < 1 keeps the root real. X,
                // Y, Z is then the unit normal in view space, where L is given too, so the light
                // stays put whatever lon0 is.
                double Z = std::sqrt(1.0 - rr);
                double l0 = lon0 * kDeg;
                // Seen from 15 degrees above the equator.
                const double b = 15.0 * kDeg;
                // f points to the viewer, e to the right and n upward, so p is the same surface
                // point in the body's own axes, with y to the north. At the disc's centre p equals
                // f: longitude lon0, latitude 15, which for lon0 = 0 samples the map at u = 0.5, v
                // = 75 / 180.
                Vec3 f0{std::cos(l0), 0, std::sin(l0)}, e{-std::sin(l0), 0, std::cos(l0)}, n0{0, 1, 0};
                Vec3 f = f0 * std::cos(b) + n0 * std::sin(b), n = n0 * std::cos(b) - f0 * std::sin(b);
                Vec3 p = f * Z + e * X + n * Y;
                double lat = std::asin(Clamp(p.y, -1.0, 1.0)) / kDeg, lon = std::atan2(p.z, p.x) / kDeg;
                Rgb c = Sample(map, (lon + 180.0) / 360.0, (90.0 - lat) / 180.0);
                double shade = 0.12 + 0.88 * std::max(0.0, Dot(Vec3{X, Y, Z}, L));
                // Softens the rim: (1 - rr) * radius is about twice the distance from the edge in
                // pixels, so the globe is opaque from half a pixel inwards.
                cv.Blend(cx + px, cy + py, c * shade, Clamp((1.0 - rr) * radius, 0.0, 1.0));
            }
            if (ring && Y <= 0) cv.Blend(cx + px, cy + py, rc, ra);  // near half, in front
        }
}

// The sun as the viewer shows it: one frame repeated on 6 x 3 patches,
// tinted with the sun's colour, and the halo over it.
void Sun(Canvas& cv, const ByteImage& frame, const ByteImage& halo, const ByteImage& haloAlpha, int cx, int cy, int radius) {
    const Rgb tint{1.0, 0.8, 0.5};
    int reach = int(radius * 26.0 / 20.2) + 2;
    for (int py = -reach; py <= reach; ++py)
        for (int px = -reach; px <= reach; ++px) {
            double X = (px + 0.5) / radius, Y = -(py + 0.5) / radius;
            double rr = X * X + Y * Y;
            if (rr < 1.0) {
                // The x axis faces the viewer here, so atan2 stays within -90 to 90 degrees and
                // lon within 90 to 270. Being positive, it gives fmod a result from 0 up to 1:
                // longitude 200 falls in patch 3 at s = 0.33.
                Vec3 p{std::sqrt(1.0 - rr), Y, X};
                double lat = std::asin(p.y) / kDeg, lon = std::atan2(p.z, p.x) / kDeg + 180.0;
                double s = std::fmod(lon / 60.0, 1.0), t = std::fmod((90.0 - lat) / 60.0, 1.0);
                cv.Blend(cx + px, cy + py, Sample(frame, s, t) * tint, 1.0);
            }
            double r = std::sqrt(rr) * 20.2;
            if (r < 26.0) {
                double s = 1.0 - r / 26.0;
                cv.Blend(cx + px, cy + py, Sample(halo, s, 0.0), Sample(haloAlpha, s, 0.0).r);
            }
        }
}

struct Font {
    ByteImage alpha;
    std::vector<int32_t> rect;  // 256 x 4
};

Font LoadFont(const std::string& dir, const std::string& name) {
    Font f;
    f.alpha = ReadTga(dir + "/A_" + name + ".tga");
    std::ifstream in(dir + "/R_" + name + ".bin", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 256 glyphs of four 4-byte values. A missing file leaves the string empty and ends here too,
    // and the loop below can index without further checks.
    if (bytes.size() != 4096) throw std::runtime_error("bad glyph rectangles of " + name);
    for (int i = 0; i < 1024; ++i) {
        uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= uint32_t(uint8_t(bytes[4 * i + b])) << (8 * b);
        f.rect.push_back(int32_t(v));
    }
    return f;
}

// Measured on the space, code 32, since RenderFont gives all printable glyphs the same height.
int LineHeight(const Font& f) { return f.rect[32 * 4 + 3] - f.rect[32 * 4 + 1]; }

int TextWidth(const Font& f, const std::string& latin1) {
    int w = 0;
    for (unsigned char c : latin1) w += f.rect[size_t(c) * 4 + 2] - f.rect[size_t(c) * 4];
    return w;
}

// Draws Latin-1 text the way the interface does: glyph after glyph, each as
// wide as its rectangle.
void Text(Canvas& cv, const Font& f, int x, int y, const std::string& latin1, Rgb colour) {
    // Unsigned, because a byte such as 0xF6 in a signed char would be a negative index.
    for (unsigned char c : latin1) {
        const int32_t* r = &f.rect[size_t(c) * 4];
        for (int j = r[1]; j < r[3]; ++j)
            for (int i = r[0]; i < r[2]; ++i) cv.Blend(x + i - r[0], y + j - r[1], colour, f.alpha.px[size_t(j) * f.alpha.width + i] / 255.0);
        x += r[2] - r[0];
    }
}

// Text from x0 on, broken at spaces where a word would pass the sheet's
// right edge; returns the y below its last line.
int WrappedText(Canvas& cv, const Font& f, int x0, int y, const std::string& latin1, Rgb colour) {
    const int space = TextWidth(f, " ");
    int x = x0;
    size_t from = 0;
    // The bound is inclusive, so an empty text still makes one pass and takes up one line. After
    // the last word, from is size + 1 and the loop ends.
    while (from <= latin1.size()) {
        size_t to = latin1.find(' ', from);
        if (to == std::string::npos) to = latin1.size();
        const std::string word = latin1.substr(from, to - from);
        const int w = TextWidth(f, word);
        // The test x > x0 keeps a word wider than the sheet on the line it starts; it is cut at
        // the edge instead of leaving a blank line above.
        if (x > x0 && x + w > cv.img.width) {
            x = x0;
            y += LineHeight(f);
        }
        Text(cv, f, x, y, word, colour);
        x += w + space;
        from = to + 1;
    }
    return y + LineHeight(f);
}

}  // namespace

void WriteContactSheet(const std::string& d, const std::string& sheetPath) {
    Canvas cv(1536, 2440);
    const std::string v = d + "/velorin/";
    struct Planet {
        const char* file;
        double lon0;
    };
    // Turned to show Syrtis Major and Hellas, the Great Red Spot and the
    // Great Dark Spot.
    const Planet planets[] = {{"merkur", 0},  {"venus", 0},   {"erde", 10},  {"mars", 60},
                              {"jupiter", -47}, {"saturn", 0}, {"uranus", 0}, {"neptun", -50}};
    int y = 0;
    for (int i = 0; i < 8; ++i) {
        int x = (i % 4) * 384, y0 = y + (i / 4) * 392;
        ByteImage map = ReadJpeg(v + planets[i].file + ".jpg");
        cv.Put(map, x, y0, 384, 192);
        std::string name = planets[i].file;
        if (name == "saturn" || name == "uranus") {
            std::string ring = name == "saturn" ? "saturnring" : "uranusring";
            ByteImage rc = ReadTga(v + ring + ".tga"), ra = ReadTga(v + "A_" + ring + ".tga");
            // Radius 44 instead of 94 makes room for the ring: with ringOuter 42 it reaches 44 *
            // 42 / 20 = 92.4 pixels, about as far as a bare globe.
            Globe(cv, map, x + 192, y0 + 292, 44, planets[i].lon0, &rc, &ra, name == "saturn" ? 42.0 : 40.0);
        } else {
            Globe(cv, map, x + 192, y0 + 292, 94, planets[i].lon0);
        }
    }
    y += 2 * 392;
    const char* moons[] = {"mond", "io", "europa", "ganymed", "kallisto", "titan", "rhea", "dione", "tethys", "iapetus", "dummy"};
    const double moonLon[] = {0, 105, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // the Moon's near side, Io's Pele
    for (int i = 0; i < 11; ++i) {
        int x = (i % 6) * 256, y0 = y + (i / 6) * 262;
        ByteImage map = ReadJpeg(v + "monde/" + moons[i] + ".jpg");
        cv.Put(map, x, y0, 256, 128);
        Globe(cv, map, x + 128, y0 + 194, 62, moonLon[i]);
    }
    {
        // Eleven moons in rows of six leave the last cell of the second row free.
        ByteImage sonne = ReadJpeg(v + "sonnensystem/sonne1.jpg");
        cv.Put(sonne, 5 * 256, y + 262, 256, 128);
    }
    y += 2 * 262;
    const char* small[] = {"merkurk", "venusk", "erdek", "marsk", "jupiterk", "saturnk", "uranusk", "neptunk"};
    for (int i = 0; i < 8; ++i) cv.Put(ReadJpeg(v + "sonnensystem/" + small[i] + ".jpg"), i * 192, y, 192, 96);
    y += 104;
    // The 32 frames, then frame 0 tiled 2 x 2 to show the seams, and the sun.
    std::vector<ByteImage> frames;
    for (int t = 0; t < 32; ++t) frames.push_back(ReadTga(d + "/sonne/noise" + std::to_string(t) + ".tga"));
    for (int t = 0; t < 32; ++t) cv.Put(frames[t], (t % 16) * 72, y + (t / 16) * 72, 72, 72);
    for (int k = 0; k < 4; ++k) cv.Put(frames[0], 1160 + (k % 2) * 96, y + (k / 2) * 96, 96, 96);
    y += 200;
    ByteImage halo = ReadTga(v + "sonnehalo2.tga"), haloA = ReadTga(v + "A_sonnehalo2.tga");
    Sun(cv, frames[0], halo, haloA, 160, y + 160, 120);
    // Ring and halo profiles as strips over a checker board.
    const char* profiles[] = {"saturnring", "uranusring", "sonnehalo2"};
    for (int k = 0; k < 3; ++k) {
        ByteImage c = ReadTga(v + profiles[k] + ".tga"), a = ReadTga(v + "A_" + profiles[k] + ".tga");
        int y0 = y + 20 + k * 40;
        for (int j = 0; j < 30; ++j)
            for (int i = 0; i < 1024; ++i) {
                // The profile is mixed over the 8-pixel squares by its own alpha and then stored
                // opaque, so the squares show wherever it is transparent.
                Rgb checker = ((i / 8 + j / 8) % 2) ? Hex(0x404040) : Hex(0x808080);
                double s = (i + 0.5) / 1024;
                cv.Blend(400 + i, y0 + j, Mix(checker, Sample(c, s, 0), Sample(a, s, 0).r), 1.0);
            }
    }
    // Font samples.
    const std::string fontDir = d + "/Resource/fonts";
    const char* fonts[] = {"sans12", "sans12b", "sans16", "sans16b", "sans24", "sans24b"};
    // The literal is split after \xDF because a hex escape swallows all hex digits that follow,
    // and e is one.
    const std::string sample = "Sonne Merkur Venus Erde Mars Jupiter Saturn Gr\xF6\xDF" "e \xC4\xD6\xDC \xE4\xF6\xFC \xDF \xE9\xE8\xE7 0123456789 (km/s) \xB0";
    int ty = y + 150;
    for (const char* name : fonts) ty = WrappedText(cv, LoadFont(fontDir, name), 400, ty, sample, Rgb{1, 1, 1}) + 6;
    y = ty + 10;
    // The sheets themselves, in rows; the sheet grows to hold them.
    int x = 0, rowH = 0;
    for (const char* name : fonts) {
        Font f = LoadFont(fontDir, name);
        if (x + f.alpha.width > cv.img.width) {
            x = 0;
            y += rowH + 8;
            rowH = 0;
        }
        // Has to precede the drawing, or Blend would drop the rows below the old foot.
        cv.GrowTo(y + f.alpha.height + 8);
        for (int j = 0; j < f.alpha.height; ++j)
            for (int i = 0; i < f.alpha.width; ++i) cv.Blend(x + i, y + j, Rgb{1, 1, 1}, f.alpha.px[size_t(j) * f.alpha.width + i] / 255.0);
        x += f.alpha.width + 8;
        rowH = std::max(rowH, f.alpha.height);
    }
    WritePng(sheetPath, ToBytes(cv.img));
}

}  // namespace datagen
