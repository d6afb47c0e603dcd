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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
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

// Runs jobs a few at a time: each paints with all cores, and running
// several lets one job's serial parts (crater lists, encoding, writing)
// overlap another's painting.
void RunJobs(const std::vector<std::function<void()>>& jobs, int concurrent) {
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    std::exception_ptr failure;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            try {
                jobs[i]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(failMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < concurrent; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

void Generate(const std::string& out, const std::string& earthMap, const std::string& fontDir) {
    for (const char* dir : {"velorin/sonnensystem", "velorin/monde", "sonne", "Resource/fonts"})
        if (!MakeDirs(out + "/" + dir)) throw std::runtime_error("cannot create " + out + "/" + dir);
    // Inputs first: a missing one fails at once, before any painting.
    const ByteImage earth = ReadJpeg(earthMap);
    for (const FontSpec& f : kFonts) {
        std::ifstream face(fontDir + "/" + f.face, std::ios::binary);
        if (!face) throw std::runtime_error("cannot read " + fontDir + "/" + f.face);
    }
    std::vector<std::function<void()>> jobs;
    std::atomic<int> files{0};
    auto jpeg = [&](const std::string& path, const ByteImage& img) {
        WriteJpeg(out + "/" + path, img, kQuality);
        ++files;
    };

    // The biggest jobs first, so that the small ones fill the gaps at the end.
    for (const PlanetFile& p : kPlanets)
        jobs.push_back([&, p] {
            FloatImage big = PaintBody(p.body, kPlanetW, kPlanetH);
            jpeg(std::string("velorin/") + p.big, ToBytes(big));
            jpeg(std::string("velorin/sonnensystem/") + p.small, ToBytes(DownsampleBox(big, kPlanetW / kSmallW)));
        });
    // Moons are painted at twice the size and reduced, for smooth detail.
    for (const MoonFile& m : kMoons)
        jobs.push_back([&, m] {
            jpeg(std::string("velorin/monde/") + m.file, ToBytes(DownsampleBox(PaintBody(m.body, 2 * kSmallW, 2 * kSmallH), 2)));
        });
    // Earth: the Blue Marble map, resampled.
    jobs.push_back([&] {
        jpeg("velorin/erde.jpg", ResampleArea(earth, kPlanetW, kPlanetH));
        jpeg("velorin/sonnensystem/erdek.jpg", ResampleArea(earth, kSmallW, kSmallH));
    });
    jobs.push_back([&] { jpeg("velorin/sonnensystem/sonne1.jpg", ToBytes(PaintBody(Body::Sun, kPlanetW, kPlanetH))); });
    for (int t = 0; t < kSunFrames; ++t)
        jobs.push_back([&, t] {
            WriteTgaGrey(out + "/sonne/noise" + std::to_string(t) + ".tga", SunFrame(t), false);
            ++files;
        });
    auto disk = [&](std::string name, DiskTexture (*make)()) {
        jobs.push_back([&, name, make] {
            DiskTexture d = make();
            WriteTgaColour(out + "/velorin/" + name + ".tga", d.colour, true);
            WriteTgaGrey(out + "/velorin/A_" + name + ".tga", d.alpha, true);
            files += 2;
        });
    };
    disk("saturnring", SaturnRing);
    disk("uranusring", UranusRing);
    disk("sonnehalo2", SunHalo);
    for (const FontSpec& f : kFonts)
        jobs.push_back([&, f] {
            std::string face = fontDir + "/" + f.face;
            FontSpec spec = f;
            spec.face = face.c_str();
            FontSheet sheet = RenderFont(spec);
            std::string base = out + "/Resource/fonts/";
            WriteTgaColour(base + f.name + ".tga", sheet.colour, true);
            WriteTgaGrey(base + "A_" + f.name + ".tga", sheet.alpha, true);
            std::ofstream r(base + "R_" + f.name + ".bin", std::ios::binary);
            std::string bytes = RectBytes(sheet);
            r.write(bytes.data(), std::streamsize(bytes.size()));
            r.close();
            if (!r) throw std::runtime_error("cannot write " + base + "R_" + f.name + ".bin");
            files += 3;
        });
    RunJobs(jobs, 4);
    std::printf("astrolon_datagen: %d files\n", files.load());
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
