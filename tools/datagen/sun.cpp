#include "tools/datagen/sun.h"

#include <algorithm>

namespace datagen {

namespace {

constexpr int kCells = 18;    // granules across one frame
constexpr int kLattice = 32;  // fine-detail lattice across one frame

struct Granule {
    double x, y;       // resting place, cell units
    double orbit;      // radius of its slow drift, cell units
    double phase;      // of the drift
    int turns;         // drift cycles per loop (sign gives the sense)
    double bright, flicker, flickerPhase;
};

struct Granulation {
    std::vector<Granule> cells;
    std::vector<double> a, b;  // fine lattice: value = a cos(wt) + b sin(wt)
    Granulation() {
        Random rnd(2001);
        for (int j = 0; j < kCells; ++j)
            for (int i = 0; i < kCells; ++i) {
                Granule g;
                g.x = i + 0.5 + rnd.Uniform(-0.3, 0.3);
                g.y = j + 0.5 + rnd.Uniform(-0.3, 0.3);
                g.orbit = rnd.Uniform(0.06, 0.18);
                g.phase = rnd.Uniform(0, 2 * kPi);
                g.turns = rnd.Uniform() < 0.5 ? 1 : -1;
                g.bright = rnd.Uniform(0.88, 1.0);
                g.flicker = rnd.Uniform(0.03, 0.08);
                g.flickerPhase = rnd.Uniform(0, 2 * kPi);
                cells.push_back(g);
            }
        for (int k = 0; k < kLattice * kLattice; ++k) {
            a.push_back(rnd.Uniform(-1, 1));
            b.push_back(rnd.Uniform(-1, 1));
        }
    }
};

const Granulation& Field() {
    static const Granulation field;
    return field;
}

// Smooth value noise over the frame on a lattice of l x l cells (l at most
// kLattice), periodic across the frame and looping in time.
double FineNoise(const Granulation& g, double u, double v, double c, double s, int l = kLattice) {
    double fx = u * l, fy = v * l;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int x, int y) {
        size_t k = size_t(((y % l) + l) % l) * kLattice + size_t(((x % l) + l) % l);
        return g.a[k] * c + g.b[k] * s;
    };
    double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    double bot = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bot - top) * ty;
}

}  // namespace

ByteImage SunFrame(int t) {
    const Granulation& g = Field();
    const int n = kSunFrameSize;
    double w = 2 * kPi * t / kSunFrames;
    // Granule centres and brightness at this moment.
    std::vector<double> px(g.cells.size()), py(g.cells.size()), pb(g.cells.size());
    for (size_t k = 0; k < g.cells.size(); ++k) {
        const Granule& c = g.cells[k];
        double a = c.turns * w + c.phase;
        px[k] = c.x + c.orbit * std::cos(a);
        py[k] = c.y + c.orbit * std::sin(a);
        pb[k] = c.bright + c.flicker * std::sin(w + c.flickerPhase);
    }
    // The lattice values turn with time: cos and sin of the phases used.
    const double c0 = std::cos(w), s0 = std::sin(w), c1 = std::cos(w + 1.3), s1 = std::sin(w + 1.3);
    const double c2 = std::cos(w + 2.0), s2 = std::sin(w + 2.0);
    ByteImage img(n, n, 1);
    ParallelFor(n, [&](int y) {
        for (int x = 0; x < n; ++x) {
            // Bend the cell pattern so that the granules are not polygons.
            double fu = (x + 0.5) / n, fv = (y + 0.5) / n;
            double u = (fu + 0.012 * FineNoise(g, fu, fv, c0, s0, 16)) * kCells;
            double v = (fv + 0.012 * FineNoise(g, fv, fu, c2, s2, 16)) * kCells;
            u = std::fmod(u + kCells, double(kCells));
            v = std::fmod(v + kCells, double(kCells));
            int ci = int(u), cj = int(v);
            double f1 = 1e9, f2 = 1e9;
            size_t best = 0;
            for (int dj = -2; dj <= 2; ++dj)
                for (int di = -2; di <= 2; ++di) {
                    int i = ci + di, j = cj + dj;
                    // Wrap the cell and shift its centre by a whole frame.
                    int wi = (i + kCells) % kCells, wj = (j + kCells) % kCells;
                    size_t k = size_t(wj) * kCells + wi;
                    double cx = px[k] + (i - wi), cy = py[k] + (j - wj);
                    double d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy));
                    if (d < f1) {
                        f2 = f1;
                        f1 = d;
                        best = k;
                    } else if (d < f2) {
                        f2 = d;
                    }
                }
            // Bright, domed granules that darken toward narrow lanes.
            double t = f1 / (f1 + f2) * 2.0;  // 0 at a granule's centre, 1 on its border
            double dome = 1.0 - t * t;
            double fine = FineNoise(g, fu, fv, c0, s0);
            double broad = FineNoise(g, fv, fu, c1, s1, 4);
            double i = pb[best] * (0.66 + 0.34 * dome) + 0.04 * fine + 0.07 * broad;
            img.px[size_t(y) * n + x] = ToByte(0.5 + 0.52 * i);
        }
    });
    return img;
}

namespace {

// Fills a disk texture from profile(r) -> (colour, alpha), r in world units
// from the centre, each texel the mean over its radial extent.
DiskTexture MakeDisk(int width, int height, double radius, const std::function<void(double, Rgb&, double&)>& profile) {
    std::vector<Rgb> colours(width);
    std::vector<double> alphas(width);
    const int kSamples = 16;
    for (int x = 0; x < width; ++x) {
        Rgb premul;
        double alpha = 0;
        Rgb plain;
        for (int k = 0; k < kSamples; ++k) {
            double s = (x + (k + 0.5) / kSamples) / width;
            double r = radius * (1.0 - s);
            Rgb c;
            double a;
            profile(r, c, a);
            premul = premul + c * a;
            plain = plain + c;
            alpha += a;
        }
        // Colour weighted by coverage, so transparent texels do not darken
        // their neighbours under linear filtering.
        colours[x] = alpha > 1e-6 ? premul * (1.0 / alpha) : plain * (1.0 / kSamples);
        alphas[x] = alpha / kSamples;
    }
    return DiskOf(colours, alphas, height);
}

}  // namespace

DiskTexture SunHalo() {
    const double edge = 20.2, peakAt = 20.5, outer = 26.0;
    return MakeDisk(512, 4, outer, [&](double r, Rgb& c, double& a) {
        double t = Clamp((r - edge) / (outer - edge), 0.0, 1.0);
        c = Mix(Hex(0xfff2c0), Hex(0xff8a2a), Smoothstep(0.0, 0.8, t));
        if (r < peakAt) {
            a = 0.85 * Smoothstep(19.9, peakAt, r);
        } else {
            double u = (outer - r) / (outer - peakAt);
            a = 0.85 * std::pow(Clamp(u, 0.0, 1.0), 1.7);
        }
    });
}

}  // namespace datagen
