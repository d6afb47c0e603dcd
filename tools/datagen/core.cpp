#include "tools/datagen/core.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace datagen {

ByteImage ToBytes(const FloatImage& img) {
    ByteImage out(img.width, img.height, 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        out.px[3 * i + 0] = ToByte(img.px[i].r);
        out.px[3 * i + 1] = ToByte(img.px[i].g);
        out.px[3 * i + 2] = ToByte(img.px[i].b);
    }
    return out;
}

namespace {

// Weights of source samples for each destination sample of a 1D box filter.
struct Tap {
    int index;
    double weight;
};

std::vector<std::vector<Tap>> BoxTaps(int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> taps(dstLen);
    double scale = double(srcLen) / dstLen;
    for (int d = 0; d < dstLen; ++d) {
        double a = d * scale, b = (d + 1) * scale;
        for (int s = int(std::floor(a)); s < int(std::ceil(b)) && s < srcLen; ++s) {
            double w = std::min(b, double(s + 1)) - std::max(a, double(s));
            if (w > 1e-12) taps[d].push_back({s, w / scale});
        }
    }
    return taps;
}

}  // namespace

ByteImage ResampleArea(const ByteImage& src, int w, int h) {
    const int c = src.channels;
    auto tx = BoxTaps(src.width, w);
    auto ty = BoxTaps(src.height, h);
    // Horizontal pass into floats, then vertical pass.
    std::vector<double> mid(size_t(w) * src.height * c);
    ParallelFor(src.height, [&](int y) {
        const uint8_t* row = &src.px[size_t(y) * src.width * c];
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k) {
                double s = 0;
                for (const Tap& t : tx[x]) s += t.weight * row[size_t(t.index) * c + k];
                mid[(size_t(y) * w + x) * c + k] = s;
            }
    });
    ByteImage out(w, h, c);
    ParallelFor(h, [&](int y) {
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < c; ++k) {
                double s = 0;
                for (const Tap& t : ty[y]) s += t.weight * mid[(size_t(t.index) * w + x) * c + k];
                out.px[(size_t(y) * w + x) * c + k] = uint8_t(std::lround(Clamp(s, 0.0, 255.0)));
            }
    });
    return out;
}

FloatImage DownsampleBox(const FloatImage& src, int f) {
    FloatImage out(src.width / f, src.height / f);
    double n = 1.0 / (f * f);
    ParallelFor(out.height, [&](int y) {
        for (int x = 0; x < out.width; ++x) {
            Rgb s;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) s = s + src.At(x * f + i, y * f + j);
            out.At(x, y) = s * n;
        }
    });
    return out;
}

Noise3::Noise3(uint64_t seed) {
    Random rnd(seed);
    for (int i = 0; i < 256; ++i) perm_[i] = uint8_t(i);
    for (int i = 255; i > 0; --i) {
        int j = int(rnd.Next() % uint64_t(i + 1));
        std::swap(perm_[i], perm_[j]);
    }
    for (int i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

namespace {

inline double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
inline double Lerp(double t, double a, double b) { return a + t * (b - a); }
inline double Grad(int h, double x, double y, double z) {
    h &= 15;
    double u = h < 8 ? x : y;
    double v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

// floor() without the library call that the baseline instruction set needs.
inline double FastFloor(double v) {
    double t = double(int64_t(v));
    return t > v ? t - 1.0 : t;
}

double Noise3::operator()(double x, double y, double z) const {
    double fx = FastFloor(x), fy = FastFloor(y), fz = FastFloor(z);
    int X = int(int64_t(fx) & 255), Y = int(int64_t(fy) & 255), Z = int(int64_t(fz) & 255);
    x -= fx;
    y -= fy;
    z -= fz;
    double u = Fade(x), v = Fade(y), w = Fade(z);
    const uint8_t* p = perm_;
    int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
    int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
    return Lerp(w,
                Lerp(v, Lerp(u, Grad(p[AA], x, y, z), Grad(p[BA], x - 1, y, z)),
                     Lerp(u, Grad(p[AB], x, y - 1, z), Grad(p[BB], x - 1, y - 1, z))),
                Lerp(v, Lerp(u, Grad(p[AA + 1], x, y, z - 1), Grad(p[BA + 1], x - 1, y, z - 1)),
                     Lerp(u, Grad(p[AB + 1], x, y - 1, z - 1), Grad(p[BB + 1], x - 1, y - 1, z - 1))));
}

double Noise3::Fbm(Vec3 p, int octaves, double lacunarity, double gain) const {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * (*this)(p);
        norm += amp;
        amp *= gain;
        // Offset each octave so that the lattices do not line up.
        p = p * lacunarity + Vec3{17.31, 5.17, 11.93};
    }
    return sum / norm * 1.4;
}

double Noise3::Turbulence(Vec3 p, int octaves) const {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * std::fabs((*this)(p));
        norm += amp;
        amp *= 0.5;
        p = p * 2.0 + Vec3{17.31, 5.17, 11.93};
    }
    return sum / norm * 1.6;
}

double Noise3::Ridged(Vec3 p, int octaves) const {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        double n = 1.0 - std::fabs((*this)(p));
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5;
        p = p * 2.0 + Vec3{17.31, 5.17, 11.93};
    }
    return sum / norm;
}

void ParallelFor(int count, const std::function<void(int)>& fn) {
    static const int kThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    int n = std::min(kThreads, count);
    if (n <= 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) fn(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(n - 1);
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace datagen
