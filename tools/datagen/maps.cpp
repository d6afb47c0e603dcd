/*
 * Resizes byte images one axis at a time and strips channels beyond the first three. Resample has
 * Taps list the weighted source samples for each output column and row, then Apply sums them,
 * along rows first and down columns second. The intermediate stays in double, so rounding happens
 * once, at the end. Columns wrap round, joining the left and right edges, while rows stop at top
 * and bottom.
 */
#include "tools/datagen/maps.h"

#include <algorithm>
#include <stdexcept>

namespace datagen {

namespace {

struct Tap {
    int index;
    double weight;
};

// One output sample of a 1D pass: its weighted source samples and, when
// enlarging, the two nearest source samples whose range bounds it.
struct Sample1D {
    std::vector<Tap> taps;
    // Stay -1 when shrinking, which tells Apply to skip its clamp.
    int lo = -1, hi = -1;
};

std::vector<Sample1D> Taps(int srcLen, int dstLen, bool wrap) {
    std::vector<Sample1D> out(dstLen);
    const double scale = double(srcLen) / dstLen;
    auto at = [&](int i) { return wrap ? ((i % srcLen) + srcLen) % srcLen : std::clamp(i, 0, srcLen - 1); };
    for (int d = 0; d < dstLen; ++d) {
        Sample1D& s = out[d];
        // Equal lengths land here too: each sample then gets one tap of weight 1.
        if (dstLen <= srcLen) {
            // Area: every source sample by the share of it that d covers.
            const double a = d * scale, b = (d + 1) * scale;
            // From 3 samples to 2, scale is 1.5: output 0 covers 0 to 1.5 and takes source 0 by
            // 2/3 and source 1 by 1/3.
            for (int i = int(std::floor(a)); i < int(std::ceil(b)) && i < srcLen; ++i) {
                const double w = std::min(b, double(i + 1)) - std::max(a, double(i));
                if (w > 1e-12) s.taps.push_back({i, w / scale});
            }
        } else {
            // Sample centres are aligned, hence the halves. From 2 to 4, output 0 gives u = -0.25,
            // so i = -1 and t = 0.75.
            const double u = (d + 0.5) * scale - 0.5;
            const int i = int(std::floor(u));
            const double t = u - i, t2 = t * t, t3 = t2 * t;
            // Catmull-Rom weights, which sum to 1; at t = 0.5 they are -0.0625, 0.5625, 0.5625,
            // -0.0625.
            const double w[4] = {0.5 * (-t3 + 2 * t2 - t), 0.5 * (3 * t3 - 5 * t2 + 2), 0.5 * (-3 * t3 + 4 * t2 + t),
                                 0.5 * (t3 - t2)};
            for (int k = 0; k < 4; ++k) s.taps.push_back({at(i - 1 + k), w[k]});
            s.lo = at(i);
            s.hi = at(i + 1);
        }
    }
    return out;
}

double Apply(const Sample1D& s, const double* line, size_t stride) {
    double v = 0;
    for (const Tap& t : s.taps) v += t.weight * line[size_t(t.index) * stride];
    // The negative weights can overshoot: 0, 255, 255, 255 at t = 0.5 gives about 271, held here
    // to 255.
    if (s.lo >= 0) {
        const double a = line[size_t(s.lo) * stride], b = line[size_t(s.hi) * stride];
        v = std::clamp(v, std::min(a, b), std::max(a, b));
    }
    return v;
}

}  // namespace

ByteImage Resample(const ByteImage& src, int w, int h) {
    if (src.width <= 0 || src.height <= 0 || w <= 0 || h <= 0 || src.channels <= 0)
        throw std::runtime_error("cannot resample an empty image");
    const int c = src.channels;
    const auto tx = Taps(src.width, w, true);
    const auto ty = Taps(src.height, h, false);
    std::vector<double> in(src.px.begin(), src.px.end());
    // Rows first, into w x src.height, then columns.
    std::vector<double> mid(size_t(w) * src.height * c);
    ParallelFor(src.height, [&](int y) {
        const double* row = &in[size_t(y) * src.width * c];
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k) mid[(size_t(y) * w + x) * c + k] = Apply(tx[x], row + k, size_t(c));
    });
    ByteImage out(w, h, c);
    ParallelFor(h, [&](int y) {
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k) {
                // Starts at column x of the first row and steps a whole row of mid at a time.
                const double v = Apply(ty[y], &mid[size_t(x) * c + k], size_t(w) * c);
                out.px[(size_t(y) * w + x) * c + k] = uint8_t(std::lround(Clamp(v, 0.0, 255.0)));
            }
    });
    return out;
}

ByteImage ColourOf(const ByteImage& src) {
    if (src.channels < 3) throw std::runtime_error("not a colour image");
    ByteImage out(src.width, src.height, 3);
    const size_t n = size_t(src.width) * src.height;
    // Alpha is dropped without blending, so transparent pixels keep their stored colour.
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) out.px[3 * i + k] = src.px[i * src.channels + k];
    return out;
}

}  // namespace datagen
