// Shared pieces of the data-set generator: pixel buffers, colours, the
// deterministic random source and the parallel row loop.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalized(Vec3 a) {
    double l = Length(a);
    return l > 0 ? a * (1.0 / l) : a;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb Mix(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }
// 0xRRGGBB as a colour.
inline Rgb Hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double Smoothstep(double e0, double e1, double v) {
    double t = Clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
inline uint8_t ToByte(double v) { return uint8_t(std::lround(Clamp(v, 0.0, 1.0) * 255.0)); }

// A floating-point colour image, rows top first.
struct FloatImage {
    int width = 0, height = 0;
    std::vector<Rgb> px;
    FloatImage() = default;
    FloatImage(int w, int h) : width(w), height(h), px(size_t(w) * h) {}
    Rgb& At(int x, int y) { return px[size_t(y) * width + x]; }
    const Rgb& At(int x, int y) const { return px[size_t(y) * width + x]; }
};

// An 8-bit image of 1 (grey) or 3 (red, green, blue) channels, rows top first.
struct ByteImage {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> px;
    ByteImage() = default;
    ByteImage(int w, int h, int c) : width(w), height(h), channels(c), px(size_t(w) * h * c) {}
};

ByteImage ToBytes(const FloatImage& img);

// A disk texture samples only its top row: s = 1 at the centre, 0 at the
// rim. Each profile is a colour image and its 8-bit alpha image of the
// same size, all rows alike.
struct DiskTexture {
    ByteImage colour, alpha;
};

// The disk texture of `rows` rows alike, texel x taking colour[x] and
// alpha[x] (0 to 1).
DiskTexture DiskOf(const std::vector<Rgb>& colour, const std::vector<double>& alpha, int rows);

// splitmix64: the one random source of the generator; seeded per use, so
// every picture is the same on every run and every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t state_;
};

// Runs fn(y) for every y in [0, count) on all cores. Each call must write
// only its own rows, so the result does not depend on the scheduling.
void ParallelFor(int count, const std::function<void(int)>& fn);

}  // namespace datagen
