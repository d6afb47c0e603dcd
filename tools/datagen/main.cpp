// astrolon_datagen: writes the viewer's whole file set (body maps, sun
// frames, rings, halo, texture fonts) into one folder.
//
//   astrolon_datagen [--earth MAP] [--fonts DIR] OUTDIR
//   astrolon_datagen --contact SHEET.tga OUTDIR    (a contact sheet of OUTDIR)
#include "tools/datagen/bodies.h"
#include "tools/datagen/contact.h"
#include "tools/datagen/fonts.h"
#include "tools/datagen/io.h"
#include "tools/datagen/sun.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

using namespace datagen;

namespace {

constexpr int kQuality = 90;
constexpr int kPlanetW = 1536, kPlanetH = 768;  // 6 x 3 tiles of 256 x 256
constexpr int kSmallW = 512, kSmallH = 256;     // 2 x 1 tiles of 256 x 256

struct PlanetFile {
    Body body;
    const char* big;    // below velorin/
    const char* small;  // below velorin/sonnensystem/
};

const PlanetFile kPlanets[] = {
    {Body::Mercury, "merkur.jpg", "merkurk.jpg"}, {Body::Venus, "venus.jpg", "venusk.jpg"},
    {Body::Mars, "mars.jpg", "marsk.jpg"},        {Body::Jupiter, "jupiter.jpg", "jupiterk.jpg"},
    {Body::Saturn, "saturn.jpg", "saturnk.jpg"},  {Body::Uranus, "uranus.jpg", "uranusk.jpg"},
    {Body::Neptune, "neptun.jpg", "neptunk.jpg"},
};

struct MoonFile {
    Body body;
    const char* file;  // below velorin/monde/
};

const MoonFile kMoons[] = {
    {Body::Moon, "mond.jpg"},         {Body::Io, "io.jpg"},         {Body::Europa, "europa.jpg"},
    {Body::Ganymede, "ganymed.jpg"},  {Body::Callisto, "kallisto.jpg"}, {Body::Titan, "titan.jpg"},
    {Body::Rhea, "rhea.jpg"},         {Body::Dione, "dione.jpg"},   {Body::Tethys, "tethys.jpg"},
    {Body::Iapetus, "iapetus.jpg"},   {Body::Generic, "dummy.jpg"},
};

const FontSpec kFonts[] = {
    {"sans12", "DejaVuSans.ttf", 12},  {"sans12b", "DejaVuSans-Bold.ttf", 12},
    {"sans16", "DejaVuSans.ttf", 16},  {"sans16b", "DejaVuSans-Bold.ttf", 16},
    {"sans24", "DejaVuSans.ttf", 24},  {"sans24b", "DejaVuSans-Bold.ttf", 24},
};

// Encoding and writing run beside the painting of the next picture.
class Writer {
public:
    void Add(std::function<void()> job) { pending_.push_back(std::async(std::launch::async, std::move(job))); }
    void Wait() {
        for (auto& f : pending_) f.get();  // rethrows a writer's failure
        pending_.clear();
    }
    int count = 0;

private:
    std::vector<std::future<void>> pending_;
};

void Generate(const std::string& out, const std::string& earthMap, const std::string& fontDir) {
    for (const char* dir : {"velorin/sonnensystem", "velorin/monde", "sonne", "Resource/fonts"})
        if (!MakeDirs(out + "/" + dir)) throw std::runtime_error("cannot create " + out + "/" + dir);
    Writer w;
    auto jpeg = [&](std::string path, ByteImage img) {
        ++w.count;
        w.Add([path = out + "/" + path, img = std::move(img)] { WriteJpeg(path, img, kQuality); });
    };

    // Earth: the Blue Marble map, resampled.
    ByteImage earth = ReadJpeg(earthMap);
    jpeg("velorin/erde.jpg", ResampleArea(earth, kPlanetW, kPlanetH));
    jpeg("velorin/sonnensystem/erdek.jpg", ResampleArea(earth, kSmallW, kSmallH));

    for (const PlanetFile& p : kPlanets) {
        FloatImage big = PaintBody(p.body, kPlanetW, kPlanetH);
        jpeg(std::string("velorin/sonnensystem/") + p.small, ToBytes(DownsampleBox(big, kPlanetW / kSmallW)));
        jpeg(std::string("velorin/") + p.big, ToBytes(big));
    }
    jpeg("velorin/sonnensystem/sonne1.jpg", ToBytes(PaintBody(Body::Sun, kPlanetW, kPlanetH)));
    // Moons are painted at twice the size and reduced, for smooth detail.
    for (const MoonFile& m : kMoons)
        jpeg(std::string("velorin/monde/") + m.file, ToBytes(DownsampleBox(PaintBody(m.body, 2 * kSmallW, 2 * kSmallH), 2)));

    for (int t = 0; t < kSunFrames; ++t) {
        ++w.count;
        w.Add([path = out + "/sonne/noise" + std::to_string(t) + ".tga", img = SunFrame(t)] { WriteTgaGrey(path, img, false); });
    }

    auto disk = [&](const char* name, DiskTexture d) {
        w.count += 2;
        WriteTgaColour(out + "/velorin/" + name + ".tga", d.colour, true);
        WriteTgaGrey(out + "/velorin/A_" + name + ".tga", d.alpha, true);
    };
    disk("saturnring", SaturnRing());
    disk("uranusring", UranusRing());
    disk("sonnehalo2", SunHalo());

    for (const FontSpec& f : kFonts) {
        FontSpec spec = f;
        std::string face = fontDir + "/" + f.face;
        spec.face = face.c_str();
        FontSheet sheet = RenderFont(spec);
        std::string base = out + "/Resource/fonts/";
        WriteTgaColour(base + f.name + ".tga", sheet.colour, true);
        WriteTgaGrey(base + "A_" + f.name + ".tga", sheet.alpha, true);
        std::ofstream r(base + "R_" + f.name + ".bin", std::ios::binary);
        std::string bytes = RectBytes(sheet);
        r.write(bytes.data(), std::streamsize(bytes.size()));
        if (!r) throw std::runtime_error("cannot write " + base + "R_" + f.name + ".bin");
        w.count += 3;
    }
    w.Wait();
    std::printf("astrolon_datagen: %d files\n", w.count);
}

int Usage() {
    std::printf("usage: astrolon_datagen [--earth MAP] [--fonts DIR] OUTDIR\n"
                "       astrolon_datagen --contact SHEET.tga OUTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string earth = "/usr/share/xplanet/images/earth.jpg";
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
    std::string contact, out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--earth" || a == "--fonts" || a == "--contact") && i + 1 < argc) {
            (a == "--earth" ? earth : a == "--fonts" ? fonts : contact) = argv[++i];
        } else if (!a.empty() && a[0] != '-' && out.empty()) {
            out = a;
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();
    try {
        auto t0 = std::chrono::steady_clock::now();
        if (contact.empty())
            Generate(out, earth, fonts);
        else
            WriteContactSheet(out, contact);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("astrolon_datagen: done in %.2f s\n", s);
    } catch (const std::exception& e) {
        std::printf("astrolon_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
