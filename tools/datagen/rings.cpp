#include "tools/datagen/rings.h"

#include <algorithm>
#include <stdexcept>

namespace datagen {

namespace {

// Residual alpha in the profiles' gaps (the Encke and Huygens gaps of
// Saturn's profile, for instance) stays below this; the gaps are empty.
constexpr int kClear = 16;
constexpr int kRows = 4;

}  // namespace

DiskTexture RingDisk(const RingProfile& profile, double disk, int width, RingSampling sampling) {
    const ByteImage& p = profile.rgba;
    if (p.channels != 4 || p.width <= 0 || p.height <= 0 || !(profile.outer > profile.inner) || disk <= 0 || width <= 0)
        throw std::runtime_error("not a ring profile");
    const int n = p.width;
    const double step = (profile.outer - profile.inner) / n;
    const double band = disk / width;
    std::vector<double> alpha(width, 0.0);
    std::vector<Rgb> colour(width);
    std::vector<bool> coloured(width, false);
    for (int x = 0; x < width; ++x) {
        // Texel x spans s = x / width .. (x + 1) / width, radius disk (1 - s).
        double hi = disk * (1.0 - double(x) / width);
        const double lo = hi - band;
        // The rim texel also takes what lies just beyond the rim: Uranus's
        // epsilon ring, whose mean radius is a third of a texel outside.
        if (x == 0) hi += band;
        const int j0 = std::max(0, int(std::floor((lo - profile.inner) / step)));
        const int j1 = std::min(n - 1, int(std::floor((hi - profile.inner) / step)));
        double sum = 0, densest = 0;
        Rgb weighted;
        for (int j = j0; j <= j1; ++j) {
            const double a0 = profile.inner + j * step;
            const double overlap = std::min(hi, a0 + step) - std::max(lo, a0);
            if (overlap <= 0) continue;
            const uint8_t* q = &p.px[size_t(j) * 4];
            const double a = q[3] < kClear ? 0.0 : q[3] / 255.0;
            sum += overlap * a;
            densest = std::max(densest, a);
            weighted = weighted + Rgb{q[0] / 255.0, q[1] / 255.0, q[2] / 255.0} * (overlap * a);
        }
        alpha[x] = sampling == RingSampling::Mean ? sum / (hi - lo) : densest;
        if (sum > 0) {
            colour[x] = weighted * (1.0 / sum);
            coloured[x] = true;
        }
    }
    // Clear texels take the colour of the nearest ring texel, so that linear
    // filtering does not darken the edges of the rings.
    for (int x = 0; x < width; ++x) {
        if (coloured[x]) continue;
        for (int d = 1; d < width; ++d) {
            if (x - d >= 0 && coloured[x - d]) {
                colour[x] = colour[x - d];
                break;
            }
            if (x + d < width && coloured[x + d]) {
                colour[x] = colour[x + d];
                break;
            }
        }
    }
    return DiskOf(colour, alpha, kRows);
}

}  // namespace datagen
