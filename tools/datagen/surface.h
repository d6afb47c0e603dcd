// Building blocks of the body maps: equirectangular rendering, crater
// fields stamped into a height field, ray systems, and hill shading.
#pragma once

#include "tools/datagen/core.h"

namespace datagen {

struct Crater {
    Vec3 centre;        // unit vector
    double radius = 0;  // rim radius, radians of arc
    double depth = 0;   // floor depth below the surroundings, radians
    double rim = 0;     // rim height, radians
    double fresh = 0;   // brightening of floor and ejecta, 0 to 1
    double rays = 0;    // length of bright rays in crater radii, 0 for none
    double rayBright = 0;
    uint64_t seed = 0;
};

struct CraterSpec {
    uint64_t seed = 1;
    int count = 1000;
    double minRadiusDeg = 0.3, maxRadiusDeg = 12;
    double exponent = 1.9;      // cumulative size distribution N(>r) ~ r^-exponent
    double depthRatio = 0.35;   // depth / radius of a fresh simple crater
    double freshShare = 0.08;   // share of craters with bright floors
    double rayShare = 0.0;      // share of fresh craters above 1 degree with rays
    // Probability 0..1 of keeping a crater at a given centre (young plains).
    std::function<double(Vec3)> keep;
};

std::vector<Crater> MakeCraters(const CraterSpec& spec);

// A crater at a given place (degrees), for named features.
Crater NamedCrater(double latDeg, double lonDeg, double radiusDeg, double depthRatio,
                   double fresh, double rays, double rayBright, uint64_t seed);

// Per-pixel layers of one map.
struct Surface {
    int width = 0, height = 0;
    std::vector<float> h;       // height, radians of arc
    std::vector<float> bright;  // additive albedo from fresh craters and rays
    std::vector<float> floor;   // 0..1: inside a crater floor
    Surface(int w, int hgt) : width(w), height(hgt), h(size_t(w) * hgt), bright(size_t(w) * hgt), floor(size_t(w) * hgt) {}
    size_t Index(int x, int y) const { return size_t(y) * width + x; }
};

// Adds fn(point) to the height of every pixel.
void AddRelief(Surface& s, const std::function<double(Vec3)>& fn);
// Stamps craters; those smaller than minPixels on this map are skipped.
void StampCraters(Surface& s, const std::vector<Crater>& craters, double minPixels = 0.6);
// Lambert shading of the height field under a light from the north-west,
// 1 on flat ground. exaggeration multiplies the slopes.
std::vector<float> HillShade(const Surface& s, double exaggeration);

// Renders an equirectangular map pixel by pixel.
FloatImage RenderMap(int w, int h, const std::function<Rgb(double lat, double lon, Vec3 p, size_t index)>& fn);

// Elliptic blob: extents in latitude and longitude (degrees).
double Ellipse(double lat, double lon, double cLat, double cLon, double rLat, double rLon, double soft);

// Signed longitude difference in degrees, -180..180.
inline double LonDiff(double a, double b) {
    double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
    return d;
}

}  // namespace datagen
