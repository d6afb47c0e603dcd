/*
 * Draws crater fields at random or places single craters by hand, stamps them into the height,
 * brightness and floor layers of a Surface, and turns the heights into shading. Relief and craters
 * only add to what is there, so they can be laid over one another, but HillShade reads the heights
 * as they stand and must come after them. RenderMap numbers its pixels as Surface::Index does, so
 * its callback can read the layers of an equally large map directly.
 */
#include "tools/datagen/surface.h"

#include <algorithm>

namespace datagen {

namespace {

// Tangent frame at a unit vector: east and north directions.
void Frame(Vec3 c, Vec3& east, Vec3& north) {
    // At the poles up and c are parallel and the product vanishes, so a fixed axis stands in. The
    // negations turn east toward growing longitude: c = (1, 0, 0) gives east (0, 0, 1) and north
    // (0, 1, 0).
    Vec3 up{0, 1, 0};
    east = Cross(up, c);
    if (Length(east) < 1e-9) east = {1, 0, 0};
    east = Normalized(east) * -1.0;
    north = Normalized(Cross(c, east)) * -1.0;
}

}  // namespace

std::vector<Crater> MakeCraters(const CraterSpec& spec) {
    Random rnd(spec.seed);
    std::vector<Crater> out;
    out.reserve(spec.count);
    double a = std::pow(spec.minRadiusDeg, -spec.exponent);
    double b = std::pow(spec.maxRadiusDeg, -spec.exponent);
    for (int i = 0; i < spec.count; ++i) {
        Crater c;
        c.centre = rnd.OnSphere();
        // Inverse of the cumulative power law between the two radii.
        double u = rnd.Uniform();
        // u = 0 gives the smallest radius and u = 1 the largest. With 0.3 to 12 degrees and
        // exponent 1.9, u = 0.5 gives about 0.43, so small craters dominate.
        double rDeg = std::pow(a + u * (b - a), -1.0 / spec.exponent);
        double age = rnd.Uniform();  // 0 old, 1 young
        double keepDraw = rnd.Uniform();
        double freshDraw = rnd.Uniform();
        double rayDraw = rnd.Uniform();
        c.seed = rnd.Next();
        // Tested only after the draws above, so a rejected crater uses them up as well. The result
        // may hold fewer than spec.count craters.
        if (spec.keep && keepDraw > spec.keep(c.centre)) continue;
        c.radius = rDeg * kDeg;
        // Big craters are shallower; old ones are worn down.
        double ratio = spec.depthRatio / (1.0 + rDeg / 4.0);
        double wear = 0.35 + 0.65 * age;
        c.depth = c.radius * ratio * wear;
        c.rim = c.depth * 0.35;
        if (freshDraw < spec.freshShare) {
            c.fresh = 0.5 + 0.5 * age;
            if (rDeg > 0.8 && rayDraw < spec.rayShare) {
                c.rays = 6 + 6 * rnd.Uniform();
                c.rayBright = 0.25;
            }
        }
        out.push_back(c);
    }
    return out;
}

// Shallows with size as MakeCraters does, but applies no wear: at 4 degrees the depth is half of
// depthRatio times the radius.
Crater NamedCrater(double latDeg, double lonDeg, double radiusDeg, double depthRatio, double fresh,
                   double rays, double rayBright, uint64_t seed) {
    Crater c;
    c.centre = SpherePoint(latDeg, lonDeg);
    c.radius = radiusDeg * kDeg;
    c.depth = c.radius * depthRatio / (1.0 + radiusDeg / 4.0);
    c.rim = c.depth * 0.35;
    c.fresh = fresh;
    c.rays = rays;
    c.rayBright = rayBright;
    c.seed = seed;
    return c;
}

// Each row writes only its own pixels; fn is shared by all rows and must not depend on their
// order.
void AddRelief(Surface& s, const std::function<double(Vec3)>& fn) {
    ParallelFor(s.height, [&](int y) {
        double lat = MapLat(y, s.height);
        for (int x = 0; x < s.width; ++x) s.h[s.Index(x, y)] += float(fn(SpherePoint(lat, MapLon(x, s.width))));
    });
}

namespace {

struct Ray {
    double bearing, width, length, strength;
};

// What StampCraters works out once per crater before going through the rows. c points into the
// caller's vector, which must outlive the list.
struct Prepared {
    const Crater* c;
    double reach;  // radians: how far the crater's effects go
    double latLo, latHi;
    Vec3 east, north;
    std::vector<Ray> rays;
};

// Height of a crater at normalised distance u (1 at the rim).
double Profile(const Crater& c, double u) {
    double rDeg = c.radius / kDeg;
    if (u < 1.0) {
        // A parabola from -depth at the centre to +rim at u = 1, where the outer slope takes over
        // at the same height. In a complex crater the peak lifts the centre to about -0.2 depth.
        double hgt = (c.depth + c.rim) * u * u - c.depth;
        if (rDeg > 2.5) {  // complex crater: flat floor and a central peak
            hgt = std::max(hgt, -c.depth * 0.75);
            hgt += c.depth * 0.55 * std::exp(-(u * u) / (0.12 * 0.12));
        }
        return hgt;
    }
    double fall = c.rim / (u * u * u);
    return fall * (1.0 - Smoothstep(2.0, 3.0, u));
}

}  // namespace

// The work is split by rows, not by craters, so overlapping craters never add to one pixel from
// two rows at once.
void StampCraters(Surface& s, const std::vector<Crater>& craters, double minPixels) {
    const double pixel = kPi / s.height;
    std::vector<Prepared> list;
    for (const Crater& c : craters) {
        if (c.radius < minPixels * pixel) continue;
        Prepared p;
        p.c = &c;
        // At least 3 radii, where Profile has faded to zero, and no shorter than the longest ray.
        p.reach = c.radius * std::max(3.0, c.rays > 0 ? c.rays : 0.0);
        double lat = std::asin(Clamp(c.centre.y, -1.0, 1.0));
        p.latLo = lat - p.reach;
        p.latHi = lat + p.reach;
        Frame(c.centre, p.east, p.north);
        if (c.rays > 0) {
            // Seeded per crater, so its rays do not depend on which other craters are stamped or
            // skipped.
            Random rnd(c.seed);
            int n = 30 + int(rnd.Uniform() * 24);
            for (int i = 0; i < n; ++i) {
                Ray r;
                r.bearing = rnd.Uniform(-kPi, kPi);
                r.width = c.radius * rnd.Uniform(0.06, 0.22);
                r.length = c.radius * c.rays * rnd.Uniform(0.4, 1.0);
                r.strength = rnd.Uniform(0.3, 1.0);
                p.rays.push_back(r);
            }
        }
        list.push_back(std::move(p));
    }
    ParallelFor(s.height, [&](int y) {
        double lat = MapLat(y, s.height) * kDeg;
        double cl = std::max(std::cos(lat), 1e-6);
        for (const Prepared& p : list) {
            if (lat < p.latLo || lat > p.latHi) continue;
            const Crater& c = *p.c;
            double clon = std::atan2(c.centre.z, c.centre.x);
            // Longitude half-width of the reach on this row.
            double half = (p.reach / cl >= kPi || p.latHi > kPi / 2 || p.latLo < -kPi / 2) ? kPi : p.reach / cl;
            int span = std::min(s.width, int(std::ceil(half / (2 * kPi) * s.width)) + 1);
            int cx = int(std::floor((clon / (2 * kPi) + 0.5) * s.width));
            // A window of half the row or more becomes one pass over the whole row. Otherwise it
            // has at most s.width columns, so wrapping never stamps a pixel twice.
            int x0 = span * 2 >= s.width ? 0 : cx - span;
            int x1 = span * 2 >= s.width ? s.width - 1 : cx + span;
            for (int xi = x0; xi <= x1; ++xi) {
                int x = ((xi % s.width) + s.width) % s.width;
                Vec3 q = SpherePoint(lat / kDeg, MapLon(x, s.width));
                double d = AngleBetween(q, c.centre);
                if (d > p.reach) continue;
                double u = d / c.radius;
                size_t i = s.Index(x, y);
                if (u < 3.0) s.h[i] += float(Profile(c, u));
                // The maximum, not a sum, keeps overlapping floors within 0..1.
                if (u < 0.9) s.floor[i] = std::max(s.floor[i], float(1.0 - Smoothstep(0.6, 0.9, u)));
                if (c.fresh > 0) {
                    double b = u < 1.0 ? 0.5 + 0.5 * u : std::exp(-(u - 1.0) * 2.2);
                    s.bright[i] += float(c.fresh * 0.28 * b);
                }
                if (!p.rays.empty() && u > 0.8) {
                    double bearing = std::atan2(Dot(q, p.north), Dot(q, p.east));
                    double sum = 0;
                    for (const Ray& r : p.rays) {
                        // Also keeps the base of the power below from going negative.
                        if (d > r.length) continue;
                        double db = std::fabs(std::remainder(bearing - r.bearing, 2 * kPi));
                        // A bearing difference spans sin(d) times as much ground at distance d, so
                        // this is the true offset across the ray.
                        double lateral = db * std::sin(d);
                        double w = r.width * (1.0 + d / r.length);
                        sum += r.strength * std::exp(-(lateral * lateral) / (w * w)) * std::pow(1.0 - d / r.length, 1.3);
                    }
                    s.bright[i] += float(c.rayBright * sum * Smoothstep(0.8, 1.4, u));
                }
            }
        }
    });
}

std::vector<float> HillShade(const Surface& s, double exaggeration) {
    std::vector<float> out(s.h.size());
    Vec3 L = Normalized(Vec3{-0.55, 0.5, 0.67});  // east, north, up: light from the north-west
    double dlat = kPi / s.height, dlon = 2 * kPi / s.width;
    ParallelFor(s.height, [&](int y) {
        // The lower limit keeps east-west slopes finite near the poles, where columns crowd
        // together.
        double cl = std::max(std::cos(MapLat(y, s.height) * kDeg), 0.05);
        int yn = std::max(0, y - 1), ys = std::min(s.height - 1, y + 1);
        for (int x = 0; x < s.width; ++x) {
            int xw = (x + s.width - 1) % s.width, xe = (x + 1) % s.width;
            double dE = (s.h[s.Index(xe, y)] - s.h[s.Index(xw, y)]) / (2 * dlon * cl);
            double dN = (s.h[s.Index(x, yn)] - s.h[s.Index(x, ys)]) / ((ys - yn) * dlat);
            Vec3 n = Normalized(Vec3{-dE * exaggeration, -dN * exaggeration, 1.0});
            // Dividing by L.z makes flat ground exactly 1. A slope squarely facing this light
            // reaches about 1.49, below the upper limit.
            double v = Dot(n, L) / L.z;
            out[s.Index(x, y)] = float(Clamp(v, 0.15, 1.8));
        }
    });
    return out;
}

FloatImage RenderMap(int w, int h, const std::function<Rgb(double, double, Vec3, size_t)>& fn) {
    FloatImage img(w, h);
    ParallelFor(h, [&](int y) {
        double lat = MapLat(y, h);
        for (int x = 0; x < w; ++x) {
            double lon = MapLon(x, w);
            img.At(x, y) = fn(lat, lon, SpherePoint(lat, lon), size_t(y) * w + x);
        }
    });
    return img;
}

double Ellipse(double lat, double lon, double cLat, double cLon, double rLat, double rLon, double soft) {
    double dy = (lat - cLat) / rLat;
    // LonDiff lets the blob cross the 180 degree meridian. rLon is in degrees of longitude, so the
    // same value covers less ground toward the poles.
    double dx = LonDiff(lon, cLon) / rLon;
    double d = std::sqrt(dx * dx + dy * dy);
    return 1.0 - Smoothstep(1.0 - soft, 1.0 + soft, d);
}

}  // namespace datagen
