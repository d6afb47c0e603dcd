// astrolon_datagen: writes the viewer's whole file set (body maps, sun
// frames, rings, halo, texture fonts) into one folder.
//
//   astrolon_datagen [--earth MAP] [--maps DIR] [--fonts DIR] [--depfile STAMP.d] OUTDIR
//   astrolon_datagen --contact SHEET.png OUTDIR    (a contact sheet of OUTDIR)
//
// The body maps and ring profiles are read from Debian's stellarium-data
// (DIR, /usr/share/stellarium/textures), Earth's from xplanet-images, the
// faces from fonts-dejavu-core. Every input is read before anything is
// written: a missing one leaves OUTDIR as it was. With --depfile the inputs
// read are listed there as make rules for STAMP, for the build to track.
#include "tools/datagen/contact.h"
#include "tools/datagen/fonts.h"
#include "tools/datagen/io.h"
#include "tools/datagen/maps.h"
#include "tools/datagen/rings.h"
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

constexpr const char* kMapsPackage = "stellarium-data";

struct PlanetFile {
    const char* source;  // in the maps folder
    const char* big;     // below velorin/, 6 x 3 tiles
    const char* small;   // below velorin/sonnensystem/, 2 x 1 tiles
};

const PlanetFile kPlanets[] = {
    {"mercury.png", "merkur.jpg", "merkurk.jpg"}, {"venus.png", "venus.jpg", "venusk.jpg"},
    {"mars.png", "mars.jpg", "marsk.jpg"},        {"jupiter.png", "jupiter.jpg", "jupiterk.jpg"},
    {"saturn.png", "saturn.jpg", "saturnk.jpg"},  {"uranus.png", "uranus.jpg", "uranusk.jpg"},
    {"neptune.png", "neptun.jpg", "neptunk.jpg"},
};

struct MoonFile {
    const char* source;
    const char* file;  // below velorin/monde/, 2 x 1 tiles
};

// Uranus's and Neptune's moons share one map: Umbriel's, grey cratered ice.
const MoonFile kMoons[] = {
    {"moon.png", "mond.jpg"},          {"io.png", "io.jpg"},           {"europa.png", "europa.jpg"},
    {"ganymede.png", "ganymed.jpg"},   {"callisto.png", "kallisto.jpg"}, {"titan.png", "titan.jpg"},
    {"rhea.png", "rhea.jpg"},          {"dione.png", "dione.jpg"},     {"tethys.png", "tethys.jpg"},
    {"iapetus.png", "iapetus.jpg"},    {"umbriel.png", "dummy.jpg"},
};

// The sun view's central body (its file is part of the set; the viewer
// draws the sun from the animation frames).
constexpr const char* kSunSource = "sun.png";

// The ring profiles and their radial scales, in planet radii (equatorial:
// Saturn 60268 km, Uranus 25559 km). Saturn's profile spans 74510 to 140390
// km, as the package gives it; the Maxwell gap, the B ring's outer edge and
// the Encke gap fall on it within half a texel. Uranus's spans 41836 to
// 51176 km: the package gives no scale that fits, and these are where its
// ten narrow rings (6, 5, 4, alpha, beta, eta, gamma, delta, lambda,
// epsilon) lie, each within 6 km of its measured radius.
struct RingFile {
    const char* source;
    const char* name;  // velorin/NAME.tga and velorin/A_NAME.tga
    double inner, outer, disk;
    int width;
    RingSampling sampling;
};

const RingFile kRings[] = {
    {"saturn_rings_radial.png", "saturnring", 74510.0 / 60268.0, 140390.0 / 60268.0, 42.0 / 20.0, 1024,
     RingSampling::Mean},
    // Narrow rings, kept one texel wide at least so that they show.
    {"uranus_rings.png", "uranusring", 41836.0 / 25559.0, 51176.0 / 25559.0, 40.0 / 20.0, 512, RingSampling::Densest},
};

const FontSpec kFonts[] = {
    {"sans12", "DejaVuSans.ttf", 12},  {"sans12b", "DejaVuSans-Bold.ttf", 12},
    {"sans16", "DejaVuSans.ttf", 16},  {"sans16b", "DejaVuSans-Bold.ttf", 16},
    {"sans24", "DejaVuSans.ttf", 24},  {"sans24b", "DejaVuSans-Bold.ttf", 24},
};

// Runs jobs a few at a time: each uses all cores for its rows, and running
// several lets one job's serial parts (encoding, writing) overlap another's.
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

bool Readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

struct Paths {
    std::string out, earth, maps, fonts, depfile;
};

// Every input of the set, read or checked before anything is written.
class Inputs {
public:
    explicit Inputs(const Paths& p) : p_(p) {}

    ByteImage Map(const std::string& name) { return ReadPng(Need(p_.maps + "/" + name, kMapsPackage)); }
    ByteImage Earth() { return ReadJpeg(Need(p_.earth, "xplanet-images")); }
    std::string Face(const std::string& face) { return Need(p_.fonts + "/" + face, "fonts-dejavu-core"); }

    // Make rules: the stamp depends on every input read.
    void WriteDepfile() const {
        if (p_.depfile.empty()) return;
        std::string target = p_.depfile;
        if (target.size() > 2 && target.compare(target.size() - 2, 2, ".d") == 0) target.resize(target.size() - 2);
        std::string text = Escaped(target) + ":";
        for (const std::string& f : read_) text += " \\\n  " + Escaped(f);
        text += "\n";
        std::ofstream d(p_.depfile, std::ios::binary | std::ios::trunc);
        d << text;
        d.close();
        if (!d) throw std::runtime_error("cannot write " + p_.depfile);
    }

private:
    std::string Need(const std::string& path, const char* package) {
        if (!Readable(path))
            throw std::runtime_error("missing " + path + ": install the Debian package " + package +
                                     " (apt-get install " + package + ")");
        read_.push_back(path);
        return path;
    }
    static std::string Escaped(const std::string& path) {
        std::string e;
        for (char c : path) {
            if (c == ' ' || c == '#' || c == '\\') e += '\\';
            if (c == '$') e += '$';
            e += c;
        }
        return e;
    }

    const Paths& p_;
    std::vector<std::string> read_;
};

void Generate(const Paths& paths) {
    Inputs in(paths);
    std::vector<ByteImage> planets, moons, rings;
    for (const PlanetFile& p : kPlanets) planets.push_back(ColourOf(in.Map(p.source)));
    for (const MoonFile& m : kMoons) moons.push_back(ColourOf(in.Map(m.source)));
    const ByteImage sun = ColourOf(in.Map(kSunSource));
    for (const RingFile& r : kRings) rings.push_back(in.Map(r.source));
    const ByteImage earth = in.Earth();
    std::vector<std::string> faces;
    for (const FontSpec& f : kFonts) faces.push_back(in.Face(f.face));

    const std::string& out = paths.out;
    for (const char* dir : {"velorin/sonnensystem", "velorin/monde", "sonne", "Resource/fonts"})
        if (!MakeDirs(out + "/" + dir)) throw std::runtime_error("cannot create " + out + "/" + dir);
    std::vector<std::function<void()>> jobs;
    std::atomic<int> files{0};
    auto map = [&](const std::string& path, const ByteImage& src, int w, int h) {
        const ByteImage* s = &src;
        jobs.push_back([&, s, path, w, h] {
            WriteJpeg(out + "/" + path, Resample(*s, w, h), kQuality);
            ++files;
        });
    };
    for (size_t i = 0; i < std::size(kPlanets); ++i) {
        map(std::string("velorin/") + kPlanets[i].big, planets[i], kPlanetW, kPlanetH);
        map(std::string("velorin/sonnensystem/") + kPlanets[i].small, planets[i], kSmallW, kSmallH);
    }
    map("velorin/erde.jpg", earth, kPlanetW, kPlanetH);
    map("velorin/sonnensystem/erdek.jpg", earth, kSmallW, kSmallH);
    map("velorin/sonnensystem/sonne1.jpg", sun, kPlanetW, kPlanetH);
    for (size_t i = 0; i < std::size(kMoons); ++i)
        map(std::string("velorin/monde/") + kMoons[i].file, moons[i], kSmallW, kSmallH);
    for (int t = 0; t < kSunFrames; ++t)
        jobs.push_back([&, t] {
            WriteTgaGrey(out + "/sonne/noise" + std::to_string(t) + ".tga", SunFrame(t), false);
            ++files;
        });
    auto disk = [&](const std::string& name, std::function<DiskTexture()> make) {
        jobs.push_back([&, name, make] {
            DiskTexture d = make();
            WriteTgaColour(out + "/velorin/" + name + ".tga", d.colour, true);
            WriteTgaGrey(out + "/velorin/A_" + name + ".tga", d.alpha, true);
            files += 2;
        });
    };
    for (size_t i = 0; i < std::size(kRings); ++i) {
        const RingFile r = kRings[i];
        const ByteImage* src = &rings[i];
        disk(r.name, [src, r] { return RingDisk(RingProfile{*src, r.inner, r.outer}, r.disk, r.width, r.sampling); });
    }
    disk("sonnehalo2", SunHalo);
    for (size_t i = 0; i < std::size(kFonts); ++i)
        jobs.push_back([&, i] {
            FontSpec spec = kFonts[i];
            spec.face = faces[i].c_str();
            FontSheet sheet = RenderFont(spec);
            std::string base = out + "/Resource/fonts/";
            WriteTgaColour(base + kFonts[i].name + ".tga", sheet.colour, true);
            WriteTgaGrey(base + "A_" + kFonts[i].name + ".tga", sheet.alpha, true);
            std::ofstream r(base + "R_" + kFonts[i].name + ".bin", std::ios::binary);
            std::string bytes = RectBytes(sheet);
            r.write(bytes.data(), std::streamsize(bytes.size()));
            r.close();
            if (!r) throw std::runtime_error("cannot write " + base + "R_" + kFonts[i].name + ".bin");
            files += 3;
        });
    RunJobs(jobs, 4);
    in.WriteDepfile();
    std::printf("astrolon_datagen: %d files\n", files.load());
}

int Usage() {
    std::printf("usage: astrolon_datagen [--earth MAP] [--maps DIR] [--fonts DIR] [--depfile STAMP.d] OUTDIR\n"
                "       astrolon_datagen --contact SHEET.png OUTDIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Paths p;
    p.earth = "/usr/share/xplanet/images/earth.jpg";
    p.maps = "/usr/share/stellarium/textures";
    p.fonts = "/usr/share/fonts/truetype/dejavu";
    std::string contact;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string* value = a == "--earth" ? &p.earth : a == "--maps" ? &p.maps : a == "--fonts" ? &p.fonts
                           : a == "--depfile" ? &p.depfile : a == "--contact" ? &contact : nullptr;
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (!value && !a.empty() && a[0] != '-' && p.out.empty()) {
            p.out = a;
        } else {
            return Usage();
        }
    }
    if (p.out.empty()) return Usage();
    try {
        auto t0 = std::chrono::steady_clock::now();
        if (contact.empty())
            Generate(p);
        else
            WriteContactSheet(p.out, contact);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("astrolon_datagen: done in %.2f s\n", s);
    } catch (const std::exception& e) {
        std::printf("astrolon_datagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
