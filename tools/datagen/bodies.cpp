/*
 * Paints the colour maps of the planets, moons and the Sun from noise, crater lists and
 * hand-placed markings. PaintBody picks the painter for a body. Cratered bodies go through Rocky,
 * which builds a height field, shades it and multiplies the albedo by the shade; the cloudy
 * planets, Titan, Io and the Sun call RenderMap directly and have no relief. A painter's callback
 * gets a pixel's latitude and longitude in degrees, its direction on the sphere and its index.
 * Inside a callback the order of the Mix calls is the layering: a later one covers what came
 * before.
 */
#include "tools/datagen/bodies.h"

#include "tools/datagen/surface.h"

#include <algorithm>

namespace datagen {

namespace {

using AlbedoFn = std::function<Rgb(double lat, double lon, Vec3 p, const Surface& s, size_t i)>;

// A solid body: relief and craters into a height field, shaded, times the
// albedo.
FloatImage Rocky(int w, int h, const std::vector<Crater>& craters, const std::function<double(Vec3)>& relief,
                 double exaggeration, const AlbedoFn& albedo) {
    // The surface and the map must have the same size, since one index i addresses the shade, the
    // surface's brightness and the pixel.
    Surface s(w, h);
    // Europa and Ganymede pass nullptr and get their heights from craters alone; calling an empty
    // std::function would throw.
    if (relief) AddRelief(s, relief);
    StampCraters(s, craters);
    // Shading needs the finished height field, so it comes after both relief and craters.
    std::vector<float> shade = HillShade(s, exaggeration);
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t i) {
        Rgb c = albedo(lat, lon, p, s, i);
        // The shade multiplies whatever the albedo callback returns, including the crater
        // brightness that the callbacks add, so bright rays darken on shaded slopes too.
        return c * shade[i];
    });
}

// A colour ramp by latitude: nodes from north to south.
struct BandNode {
    // Degrees, falling from node to node; BandColour's search relies on that order.
    double lat;
    Rgb colour;
};

// Finds the first node at or south of the latitude and blends it with the node before. On Jupiter
// latitude 22 falls between 24.5 and 20: t = 2.5 / 4.5 = 0.56, which the smooth step turns into
// 0.58 of the southern colour. The list must not be empty.
Rgb BandColour(const std::vector<BandNode>& nodes, double lat) {
    // Callers pass latitudes bent by noise, which can lie beyond 90 degrees; the end colours hold
    // there, here and in the last return.
    if (lat >= nodes.front().lat) return nodes.front().colour;
    for (size_t i = 1; i < nodes.size(); ++i) {
        if (lat >= nodes[i].lat) {
            double t = (nodes[i - 1].lat - lat) / (nodes[i - 1].lat - nodes[i].lat);
            return Mix(nodes[i - 1].colour, nodes[i].colour, Smoothstep(0.0, 1.0, t));
        }
    }
    return nodes.back().colour;
}

// Point scaled for band-like noise: stretched along the latitude circles.
inline Vec3 Streak(Vec3 p, double along, double across) { return {p.x * along, p.y * across, p.z * along}; }

// Local coordinates of a vortex, turned by an angle that grows toward its
// centre: the swirl inside storm ovals.
void Swirl(double lat, double lon, double cLat, double cLon, double rLat, double rLon, double turns, double& u,
           double& v, double& d) {
    // Offsets in units of the oval's radii, so d is 1 on its rim. The longitude radius is in
    // degrees of longitude and is not corrected for latitude.
    double dx = LonDiff(lon, cLon) / rLon, dy = (lat - cLat) / rLat;
    d = std::sqrt(dx * dx + dy * dy);
    // The full angle applies at the centre and none from the rim outward. With 0.6 turns it is 216
    // degrees at d = 0 and 54 at d = 0.5. Without the max the square would grow again outside the
    // rim and twist the surroundings.
    double a = turns * 2 * kPi * std::pow(std::max(0.0, 1.0 - d), 2.0);
    // A plain rotation, so (u, v) keeps the length d; with 0 turns it is just (dx, dy).
    u = dx * std::cos(a) - dy * std::sin(a);
    v = dx * std::sin(a) + dy * std::cos(a);
}

// ---------------------------------------------------------------- Mercury

FloatImage Mercury(int w, int h) {
    Noise3 n(101);
    CraterSpec spec;
    spec.seed = 102;
    spec.count = 9000;
    spec.minRadiusDeg = 0.25;
    spec.maxRadiusDeg = 14;
    spec.exponent = 1.7;
    spec.freshShare = 0.1;
    spec.rayShare = 0.12;
    auto craters = MakeCraters(spec);
    // Caloris, and a few bright young ray craters.
    craters.push_back(NamedCrater(30, 170, 17, 0.15, 0.3, 0, 0, 1));
    // Named craters are appended after MakeCraters and so do not depend on the random list or its
    // seed.
    craters.push_back(NamedCrater(-11, -31, 1.4, 0.4, 1.0, 12, 0.55, 2));
    craters.push_back(NamedCrater(58, 17, 1.9, 0.4, 1.0, 16, 0.6, 3));
    craters.push_back(NamedCrater(-34, 12, 1.6, 0.4, 1.0, 12, 0.5, 4));
    craters.push_back(NamedCrater(20, -110, 1.2, 0.4, 1.0, 10, 0.5, 5));
    auto relief = [&](Vec3 p) { return 0.004 * n.Fbm(p * 3.0, 5); };
    return Rocky(w, h, craters, relief, 2.2, [&](double lat, double lon, Vec3 p, const Surface& s, size_t i) {
        // The fixed offset reads another part of the same noise field, so these patches do not
        // line up with the relief or the plains, which are taken from the same generator.
        double m = n.Fbm(p * 2.2 + Vec3{5, 1, 3}, 5);
        Rgb base = Mix(Hex(0x8a847c), Hex(0x5e5a56), Smoothstep(-0.4, 0.6, m));  // low-reflectance patches
        double plains = Smoothstep(0.25, 0.6, n.Fbm(p * 1.5 + Vec3{9, 2, 7}, 4));
        base = Mix(base, Hex(0x9c958a), 0.6 * plains);
        // Same centre as the Caloris crater above, so the lighter floor lies inside it; the two
        // have to move together.
        double caloris = Ellipse(lat, lon, 30, 170, 15, 17, 0.15);
        base = Mix(base, Hex(0xa49a8a), 0.5 * caloris);
        base = base * (0.92 + 0.16 * n(p * 40.0));
        // Brightness is added equally to the three channels, not mixed in, so rays lighten dark
        // patches as well as bright plains.
        return base + Rgb{1, 1, 1} * s.bright[i];
    });
}

// ---------------------------------------------------------------- Moon

struct Mare {
    // Degrees: the centre, then the radii of an ellipse. rLon counts degrees of longitude at the
    // centre's own latitude.
    double lat, lon, rLat, rLon;
};

// Near-side maria and a few far-side ones (latitude, longitude east, extents).
const Mare kMaria[] = {
    {34, -17, 17, 21},   // Imbrium
    {27, 18, 11, 12},    // Serenitatis
    {7, 30, 11, 14},     // Tranquillitatis
    {17, 59, 7, 9},      // Crisium
    {-6, 51, 10, 8},     // Fecunditatis
    {-15, 35, 6, 6},     // Nectaris
    {22, -58, 24, 20},   // Procellarum, north
    {0, -50, 18, 16},    // Procellarum, middle
    {-12, -38, 10, 12},  // Procellarum, south
    {40, -45, 12, 14},   // Procellarum toward Sinus Roris
    {-20, -17, 11, 12},  // Nubium
    {-24, -39, 6, 7},    // Humorum
    {56, 0, 5.5, 40},    // Frigoris
    {13, 4, 5, 7},       // Vaporum
    {-10, -23, 7, 8},    // Cognitum
    {7, -30, 8, 9},      // Insularum
    {2, 2, 4, 6},        // Sinus Medii
    {18, 8, 6, 8},       // between Vaporum and Serenitatis
    {27, 148, 3.5, 4},   // Moscoviense
    {-19, -93, 4, 4.5},  // Orientale
    {-1, 87, 4, 6},      // Smythii
    {-35, 160, 3, 4},    // Ingenii
};

// Gives 0 on the highlands and 1 inside a mare. The maximum over the ellipses joins overlapping
// ones without adding them up. Crater density, relief and colour in Moon all ask this one function
// with the same noise, so they share one shoreline.
double MareMask(const Noise3& n, double lat, double lon, Vec3 p) {
    // Added to both edges of the step below, this moves the shoreline in and out but keeps its
    // width at 0.3.
    double wob = 0.3 * n.Fbm(p * 4.0 + Vec3{2, 7, 1}, 5) + 0.12 * n.Fbm(p * 16.0, 3);
    double m = 0;
    for (const Mare& mare : kMaria) {
        // The radii are widened by 1.15. For Imbrium, 17 degrees becomes 19.55, so without wobble
        // the mare is full to 15.6 degrees north or south of its centre and gone at 21.5.
        double dy = (lat - mare.lat) / (1.15 * mare.rLat);
        // The two cosines turn degrees of longitude into distance on the ground. They cancel at
        // the mare's own latitude; elsewhere they keep the shape an ellipse on the sphere and not
        // on the map.
        double dx = LonDiff(lon, mare.lon) * std::cos(lat * kDeg) / (1.15 * mare.rLon * std::cos(mare.lat * kDeg));
        double d = std::sqrt(dx * dx + dy * dy);
        m = std::max(m, 1.0 - Smoothstep(0.8 + wob, 1.1 + wob, d));
    }
    return m;
}

FloatImage Moon(int w, int h) {
    Noise3 n(201);
    CraterSpec spec;
    spec.seed = 202;
    spec.count = 9000;
    spec.minRadiusDeg = 0.25;
    spec.maxRadiusDeg = 12;
    spec.exponent = 1.7;
    spec.freshShare = 0.08;
    spec.rayShare = 0.15;
    // The share of craters to keep at a point: 1 on the highlands, down to 0.12 in a full mare. It
    // holds n by reference, so MakeCraters has to run while this function's noise is alive.
    spec.keep = [&](Vec3 p) {
        // Takes p as a unit vector with y toward the north pole, longitude 0 along x and 90 east
        // along z. The other relief functions that need latitude use the same conversion.
        double lat = std::asin(p.y) / kDeg, lon = std::atan2(p.z, p.x) / kDeg;
        return 1.0 - 0.88 * MareMask(n, lat, lon, p);
    };
    auto craters = MakeCraters(spec);
    // The keep rule thins only what MakeCraters generates, so named craters stay even inside a
    // mare.
    craters.push_back(NamedCrater(-43.3, -11.2, 1.45, 0.5, 1.0, 22, 0.55, 11));  // Tycho
    craters.push_back(NamedCrater(9.6, -20.1, 1.6, 0.5, 0.9, 12, 0.45, 12));     // Copernicus
    craters.push_back(NamedCrater(8.1, -38.0, 0.55, 0.5, 1.0, 14, 0.4, 13));     // Kepler
    craters.push_back(NamedCrater(23.7, -47.4, 0.7, 0.5, 1.3, 8, 0.4, 14));      // Aristarchus
    craters.push_back(NamedCrater(51.6, -9.4, 1.7, 0.2, 0, 0, 0, 15));           // Plato
    craters.push_back(NamedCrater(-58.4, -14.4, 3.8, 0.25, 0, 0, 0, 16));        // Clavius
    craters.push_back(NamedCrater(-11.4, 26.4, 1.6, 0.4, 0.3, 0, 0, 17));        // Theophilus
    craters.push_back(NamedCrater(-8.9, 61.0, 2.2, 0.35, 0.5, 6, 0.3, 18));      // Langrenus
    craters.push_back(NamedCrater(-19, -93, 8, 0.12, 0, 0, 0, 19));              // Orientale
    auto relief = [&](Vec3 p) {
        double lat = std::asin(p.y) / kDeg, lon = std::atan2(p.z, p.x) / kDeg;
        double m = MareMask(n, lat, lon, p);
        // In a full mare the rolling relief shrinks to a quarter and the ground drops by 0.004,
        // which makes the maria low and smooth.
        return 0.005 * n.Fbm(p * 3.0, 5) * (1.0 - 0.75 * m) - 0.004 * m;
    };
    return Rocky(w, h, craters, relief, 2.0, [&](double lat, double lon, Vec3 p, const Surface& s, size_t i) {
        double m = MareMask(n, lat, lon, p);
        double hv = n.Fbm(p * 4.0 + Vec3{3, 3, 3}, 5);
        Rgb high = Mix(Hex(0xb8b3aa), Hex(0x9b968e), Smoothstep(-0.5, 0.5, hv));
        Rgb mare = Mix(Hex(0x4a4846), Hex(0x5c5853), Smoothstep(-0.5, 0.6, n.Fbm(p * 6.0, 4)));
        // Plato's dark floor.
        double plato = Ellipse(lat, lon, 51.6, -9.4, 1.3, 2.0, 0.3);
        // Plato is mixed after the maria, so its floor stays dark whatever the mask says there.
        Rgb c = Mix(high, mare, m);
        c = Mix(c, Hex(0x4a4845), plato);
        c = c * (0.94 + 0.12 * n(p * 50.0));
        // A full mare shows 70 percent of the crater brightness.
        return c + Rgb{1, 1, 1} * (s.bright[i] * (1.0 - 0.3 * m));
    });
}

// ---------------------------------------------------------------- Mars

struct Albedo {
    double lat, lon, rLat, rLon, strength;
};

// Strength is the peak of a marking's guide value in Mars, before noise decides where the dark
// colour really starts. Order does not matter, as the strongest marking at a point wins.
const Albedo kMarsDark[] = {
    {10, 69, 14, 9, 1.0},       // Syrtis Major
    {-4, 60, 8, 14, 0.9},       // its southern base, toward Iapygia
    {-8, 25, 7, 26, 0.9},       // Sinus Sabaeus
    {-4, -2, 6, 12, 0.9},       // Sinus Meridiani
    {-24, -30, 14, 26, 0.85},   // Mare Erythraeum
    {-30, -5, 10, 16, 0.7},     // Noachis
    {-26, -88, 6, 9, 0.95},     // Solis Lacus
    {-14, -55, 5, 14, 0.7},     // Aurorae Sinus
    {47, -28, 13, 20, 0.95},    // Mare Acidalium
    {60, -60, 8, 30, 0.5},      // toward Tempe
    {-16, 105, 12, 22, 0.9},    // Mare Tyrrhenum
    {-24, 140, 10, 26, 0.9},    // Mare Cimmerium
    {-32, -160, 9, 26, 0.85},   // Mare Sirenum
    {-38, -120, 7, 14, 0.6},    // Mare Chronium's west
    {45, 108, 13, 26, 0.55},    // Utopia
    {-46, 25, 7, 22, 0.6},      // Mare Serpentis / Hellespontus
    {-62, 30, 6, 70, 0.45},     // Mare Australe
    {-62, -120, 6, 60, 0.45},
    {72, 0, 5, 180, 0.45},      // the dark collar around the northern cap
    {22, 130, 5, 12, 0.5},      // Cerberus, south of Elysium
};

FloatImage Mars(int w, int h) {
    Noise3 n(301);
    CraterSpec spec;
    spec.seed = 302;
    spec.count = 1500;
    spec.minRadiusDeg = 0.3;
    spec.maxRadiusDeg = 6;
    spec.exponent = 1.8;
    spec.depthRatio = 0.09;
    spec.freshShare = 0.0;
    // Craters on the southern highlands, few on the northern plains.
    spec.keep = [](Vec3 p) { return p.y < -0.1 ? 1.0 : (p.y < 0.25 ? 0.4 : 0.1); };
    // p.y is the sine of the latitude, so the keep rule above changes at about 5.7 degrees south
    // and 14.5 degrees north.
    auto craters = MakeCraters(spec);
    // The albedo below brightens these two basins at the same centres, so a basin's crater and its
    // ellipse must move together.
    craters.push_back(NamedCrater(-42, 70, 16, 0.08, 0, 0, 0, 31));  // Hellas
    craters.push_back(NamedCrater(-50, -43, 8, 0.1, 0, 0, 0, 32));   // Argyre
    // A volcano that falls off with the square of the distance, to nothing at rDeg. Inside 12
    // percent of the radius the height is cut to 85 percent, which leaves a caldera: for Olympus
    // Mons the rim at 0.84 degrees stands at 0.023 and the floor just inside at 0.020.
    auto cone = [](Vec3 p, double lat, double lon, double rDeg, double height) {
        double d = AngleBetween(p, SpherePoint(lat, lon)) / kDeg / rDeg;
        return d < 1.0 ? height * (1.0 - d) * (1.0 - d) * (d > 0.12 ? 1.0 : 0.85) : 0.0;
    };
    auto relief = [&](Vec3 p) {
        double lat = std::asin(p.y) / kDeg, lon = std::atan2(p.z, p.x) / kDeg;
        double v = 0.004 * n.Fbm(p * 3.0, 6);
        v += cone(p, 18.6, -133.8, 7, 0.03);  // Olympus Mons
        v += cone(p, 11.8, -104.5, 3.5, 0.012);
        v += cone(p, 1.5, -112.5, 3.5, 0.012);
        v += cone(p, -8.4, -120.1, 3.5, 0.012);
        // Valles Marineris: a trench along 10 S.
        double along = Smoothstep(-100, -92, lon) * (1.0 - Smoothstep(-48, -40, lon));
        // The trench slants southward to the east: its middle lies at 6 south at longitude -95, 8
        // south at -75 and 11 south at -45.
        double c = -8 - 0.1 * (lon + 75);
        double dist = std::fabs(lat - c - 1.2 * n(p * 8.0));
        // Full depth within 0.8 degrees of the middle line and none beyond 2.8; along fades both
        // ends out over 8 degrees of longitude.
        v -= along * 0.004 * (1.0 - Smoothstep(0.8, 2.8, dist));
        return v;
    };
    return Rocky(w, h, craters, relief, 1.3, [&](double lat, double lon, Vec3 p, const Surface&, size_t) {
        // The classical markings: a soft guide of where they lie, cut by
        // fractal noise into ragged shapes.
        double guide = 0;
        for (const Albedo& a : kMarsDark) {
            double dy = (lat - a.lat) / (a.rLat * 1.5);
            double dx = LonDiff(lon, a.lon) / (a.rLon * 1.5);
            // At the listed radius the guide has fallen to 0.56 of its strength, at 1.5 times the
            // radius to 0.27. Taking the maximum keeps neighbouring markings from adding up to a
            // darker one.
            guide = std::max(guide, a.strength * std::exp(-(dx * dx + dy * dy) * 1.3));
        }
        double rag = n.Fbm(p * 4.0 + Vec3{4, 2, 8}, 7);
        // Noise shifts the guide before the threshold, so it cuts the outline and not just the
        // tone. Where the noise is 0, a strength of 0.45 gives (0.45 - 0.34) / 0.22 = 0.5 at the
        // centre, half dark, while Syrtis Major at 1.0 is fully dark.
        double dark = Smoothstep(0.34, 0.56, guide + 0.34 * rag);
        dark *= 0.75 + 0.25 * Smoothstep(-0.3, 0.5, n.Fbm(p * 14.0, 3));
        Rgb dust = Mix(Hex(0xc4703f), Hex(0xd8925a), Smoothstep(-0.4, 0.6, n.Fbm(p * 3.0 + Vec3{1, 9, 4}, 5)));
        Rgb rock = Mix(Hex(0x5e4232), Hex(0x785240), Smoothstep(-0.5, 0.5, n.Fbm(p * 9.0, 3)));
        Rgb c = Mix(dust, rock, dark);
        // Bright basins and the volcanic plains.
        c = Mix(c, Hex(0xe2a672), 0.6 * Ellipse(lat, lon, -42, 70, 12, 17, 0.25));
        c = Mix(c, Hex(0xdaa070), 0.4 * Ellipse(lat, lon, -50, -43, 7, 10, 0.3));
        c = Mix(c, Hex(0xd48a52), 0.3 * Ellipse(lat, lon, 5, -115, 25, 30, 0.4));
        // Polar caps: the northern one larger, the southern one off the pole.
        double capN = Smoothstep(76.0, 79.5, lat + 2.5 * n.Fbm(p * 10.0, 4));
        // Measured as an angle from a point near the pole, because a limit in latitude could only
        // draw a cap centred on the pole itself.
        double dS = AngleBetween(p, SpherePoint(-87, -40)) / kDeg;
        double capS = 1.0 - Smoothstep(5.5, 7.5, dS + 1.5 * n.Fbm(p * 12.0, 4));
        // A thin veil around both caps, at most 35 percent. It is mixed before them so that the
        // caps cover it.
        double frost = 0.35 * Smoothstep(66, 76, std::fabs(lat) + 4 * n.Fbm(p * 7.0, 3));
        c = Mix(c, Hex(0xd8cfc6), frost);
        c = Mix(c, Hex(0xf4f1ec), std::max(capN, capS));
        return c;
    });
}

// ---------------------------------------------------------------- Venus

FloatImage Venus(int w, int h) {
    Noise3 n(401);
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t) {
        // Broad bands bent into soft chevrons toward the equator.
        double warp = 6.0 * n.Fbm(Streak(p, 2.0, 5.0), 5);
        // The bent latitude that the bands are read from. The chevrons shift it by up to 5 degrees
        // and fade by a factor e per 30 degrees of latitude. The longitude factor is a whole
        // number, so the wave closes at 180 degrees without a seam.
        double l = lat + warp + 5.0 * std::cos(lon * kDeg * 2.0 + 1.0) * std::exp(-std::fabs(lat) / 30.0);
        // Nine cycles in 360 degrees, so one light and dark pair spans 40 degrees of the bent
        // latitude.
        double bands = 0.5 + 0.5 * std::sin(l * kDeg * 9.0 + 0.6 * n.Fbm(p * 3.0, 4));
        double swirl = n.Fbm(Streak(p, 4.0, 9.0) + Vec3{3, 0, 2}, 6);
        // The three weights sum to 1; the clamp catches noise that goes past its expected range.
        double t = Clamp(0.45 * bands + 0.35 * (swirl * 0.5 + 0.5) + 0.2 * Smoothstep(30, 75, std::fabs(lat)), 0.0, 1.0);
        Rgb c = Mix(Hex(0xf2e4b6), Hex(0xcdb27a), t);
        // Slightly darker collars near the poles.
        c = Mix(c, Hex(0xbfa16b), 0.35 * Smoothstep(55, 72, std::fabs(lat)) * (1.0 - Smoothstep(78, 88, std::fabs(lat))));
        return c;
    });
}

// ---------------------------------------------------------------- Jupiter

const std::vector<BandNode> kJupiterBands = {
    {90, Hex(0x8a8276)},  {70, Hex(0x9a8e7e)},  {62, Hex(0xb0a28a)}, {57, Hex(0x988470)}, {50, Hex(0xb8a88e)},  {45, Hex(0x9a8068)},
    {41, Hex(0xd9cdb4)},  {35, Hex(0xdcd0b8)},  {32, Hex(0xa8734e)},  {27, Hex(0xb07d55)},
    {24.5, Hex(0xece2cc)}, {20, Hex(0xeee4cf)}, {18, Hex(0x9a5c3a)},  {10, Hex(0x8e5030)},
    {7.5, Hex(0xeee3c8)}, {2, Hex(0xe6d2ac)},   {-2, Hex(0xe9d7b3)},  {-6.5, Hex(0xefe4cb)},
    {-9, Hex(0xa0643e)},  {-16, Hex(0xaa7048)}, {-18.5, Hex(0xc08e62)}, {-21, Hex(0xf0e8d7)},
    {-26, Hex(0xece2cf)}, {-28.5, Hex(0xaa8c6d)}, {-33, Hex(0xad9274)}, {-36, Hex(0xded3bf)},
    {-41, Hex(0xd6cab4)}, {-44, Hex(0xa08670)}, {-50, Hex(0xb4a68e)}, {-56, Hex(0x9a8a76)}, {-62, Hex(0xaa9e8a)}, {-70, Hex(0x948a7c)},
    {-90, Hex(0x8a867e)},
};

// Both the parting of the bands and the spot itself use this centre, so they move together. The
// colours in kJupiterBands stay where they are.
constexpr double kRedSpotLat = -22.5, kRedSpotLon = -20;

FloatImage Jupiter(int w, int h) {
    // Two seeds, so the layers drawn from m are unrelated to those drawn from n.
    Noise3 n(501), m(502);
    struct Oval {
        double lat, lon, rLat, rLon;
        Rgb colour;
    };
    const Oval ovals[] = {
        {-33.5, 40, 2.6, 4.2, Hex(0xe9c2a4)},  // the reddish oval BA
        {-40, -100, 1.8, 3.0, Hex(0xf6f2ea)}, {-40, 95, 1.8, 3.0, Hex(0xf6f2ea)}, {-40, -150, 1.5, 2.5, Hex(0xf6f2ea)},
        {-41, 150, 1.2, 1.8, Hex(0xf6f2ea)},  {41, -60, 1.2, 2.0, Hex(0xf3eee4)},
        {42, 120, 1.0, 1.6, Hex(0xf3eee4)},   {-57, 20, 1.0, 1.8, Hex(0xeae6de)},
        {14, -140, 1.1, 3.0, Hex(0x6a3e28)},  {14, 60, 1.0, 2.6, Hex(0x6a3e28)},  // brown barges
    };
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t) {
        // Turbulent band edges: latitude bent by streaky noise, itself bent
        // by a second noise so that the edges curl into eddies.
        Vec3 q = Streak(p, 3.0, 11.0);
        // Used again below as offsets for the streaks, rifts and wisps, so the fine detail follows
        // the same eddies as the band edges.
        double w1 = n.Fbm(q + Vec3{5.2, 1.3, 2.8}, 4), w2 = n.Fbm(q + Vec3{1.7, 9.2, 4.4}, 4);
        Vec3 warped = Streak(p, 3.0, 18.0) + Vec3{1.2 * w1, 0.9 * w2, 1.2 * w2};
        // Scales the edge noise between 1 and 2.2. The sine is zero every 15 degrees, so
        // turbulence is weakest there and strongest halfway between.
        double edge = 1.0 + 1.2 * Smoothstep(0.0, 1.0, std::fabs(std::sin(lat * kDeg * 12.0)));
        double l = lat + edge * (1.7 * n.Fbm(warped, 6) + 0.5 * n.Fbm(Streak(p, 14.0, 40.0), 4)) +
                   1.4 * m.Fbm(Streak(p, 1.6, 5.0) + Vec3{7, 7, 7}, 3);
        // The bands part around the Great Red Spot.
        double gu, gv, gd;
        // No turns here: gv is the plain north-south offset and gd the distance, in radii a little
        // larger than the spot's own.
        Swirl(lat, lon, kRedSpotLat, kRedSpotLon, 7.0, 13.0, 0.0, gu, gv, gd);
        if (gd < 1.9) l += 2.2 * gv * Smoothstep(1.9, 1.0, gd) * (gd > 1.0 ? 1.0 : gd);
        Rgb c = BandColour(kJupiterBands, l);
        // Fine streaks along the bands and structure inside the belts: bright
        // rifts in the dark belts, darker wisps in the zones.
        double streak = n.Fbm(Streak(p, 4.0, 70.0) + Vec3{w1, 2, w2}, 5);
        c = c * (0.9 + 0.14 * streak);
        double lum = (c.r + c.g + c.b) / 3.0;
        // Sorts the pixel by its brightness so far: 1 for a dark belt at 0.6 or below, 0 for a
        // bright zone at 0.8 or above. The edges run from high to low, which makes the step fall;
        // the same form is used throughout for masks that fade with growing values.
        double belt = Smoothstep(0.8, 0.6, lum);
        double rift = Smoothstep(0.35, 0.75, m.Fbm(Streak(p, 2.5, 45.0) + Vec3{w1, 0, w2}, 5));
        c = Mix(c, Hex(0xe8dcc4), 0.45 * rift * belt);
        double wisp = Smoothstep(0.2, 0.6, m.Fbm(Streak(p, 2.0, 30.0) + Vec3{3, w2, 1}, 4));
        c = Mix(c, Hex(0xb89878), 0.25 * wisp * (1.0 - belt));
        double eqz = Smoothstep(9, 5, std::fabs(lat));
        // Two opposing steps confine the festoons to a strip on either side of the equator:
        // nothing within 2 degrees, nothing beyond 9.
        double fest = Smoothstep(0.35, 0.7, m.Fbm(Streak(p, 14.0, 30.0), 4)) * eqz * Smoothstep(2, 6, std::fabs(lat));
        c = Mix(c, Hex(0x7e7468), 0.6 * fest);
        // Polar regions: mottled.
        double polar = Smoothstep(48, 62, std::fabs(lat));
        c = c * (1.0 + polar * 0.10 * m.Fbm(p * 20.0, 4));
        // The Great Red Spot with its paler hollow.
        double u, v, d;
        Swirl(lat, lon, kRedSpotLat, kRedSpotLon, 6.5, 12.0, 0.6, u, v, d);
        if (d < 1.6) {
            // A ring around the spot, full between d = 1.0 and 1.1, gone at 0.85 inward and 1.6
            // outward. The spot is mixed after it and covers its inner edge.
            double hollow = Smoothstep(1.6, 1.1, d) * (1.0 - Smoothstep(1.0, 0.85, d));
            c = Mix(c, Hex(0xf1e6d2), 0.85 * hollow);
            double inner = 1.0 - Smoothstep(0.85, 1.0, d);
            // Sampled in the twisted coordinates, not on the sphere, so the grain winds up toward
            // the centre. The fixed third coordinate picks one plane of the noise.
            double texture = n.Fbm(Vec3{u * 3.0, v * 3.0, 7.7}, 4);
            Rgb spot = Mix(Hex(0xc0583a), Hex(0xd98a62), Clamp(0.5 + 0.6 * texture + 0.25 * d, 0.0, 1.0));
            spot = Mix(spot, Hex(0xa8462e), 0.35 * (1.0 - Smoothstep(0.0, 0.5, d)));
            c = Mix(c, spot, inner);
        }
        for (const Oval& o : ovals) {
            double ou, ov, od;
            Swirl(lat, lon, o.lat, o.lon, o.rLat, o.rLon, 0.5, ou, ov, od);
            // Skips the noise for pixels well outside the oval. The step ends at 1.1; the rest is
            // room for the noise that shifts the edge.
            if (od < 1.3) {
                double t = 1.0 - Smoothstep(0.7, 1.1, od + 0.15 * n(Vec3{ou * 4, ov * 4, 3.3}));
                c = Mix(c, o.colour, 0.9 * t);
            }
        }
        return c;
    });
}

// ---------------------------------------------------------------- Saturn

const std::vector<BandNode> kSaturnBands = {
    {90, Hex(0x8a9296)},  {80, Hex(0x9aa09a)},  {74, Hex(0xb8ad8e)},  {62, Hex(0xc8b48a)},
    {54, Hex(0xd9c69a)},  {46, Hex(0xc9ae80)},  {38, Hex(0xdfcb9e)},  {30, Hex(0xcfb283)},
    {22, Hex(0xe6d3a6)},  {14, Hex(0xd9bd8c)},  {8, Hex(0xeedfb8)},   {0, Hex(0xf0e2bc)},
    {-8, Hex(0xebdab2)},  {-14, Hex(0xd5b886)}, {-22, Hex(0xe2cc9d)}, {-30, Hex(0xcfb080)},
    {-38, Hex(0xdbc596)}, {-46, Hex(0xc6aa7c)}, {-56, Hex(0xcfba8e)}, {-68, Hex(0xb4a584)},
    {-80, Hex(0xa29a86)}, {-90, Hex(0x948e80)},
};

FloatImage Saturn(int w, int h) {
    Noise3 n(601);
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t) {
        double l = lat + 0.9 * n.Fbm(Streak(p, 2.5, 12.0), 5);
        // The hexagon around the north pole.
        double ang = lon * kDeg * 6.0;
        // Six cycles around the pole make the six sides; the edge runs between 75.8 and 78.2
        // degrees.
        double hexLat = 77.0 + 1.2 * std::cos(ang);
        // Crossing the edge moves the colour lookup 3 degrees north, which shows as a step. At
        // longitude 0 the edge is at 78.2, so latitude 78 reads 78 and latitude 79 reads 82, noise
        // aside.
        if (lat > 70) l += (lat > hexLat ? 3.0 : 0.0) * Smoothstep(70, 74, lat);
        Rgb c = BandColour(kSaturnBands, l);
        c = c * (0.96 + 0.05 * n.Fbm(Streak(p, 6.0, 50.0) + Vec3{2, 4, 1}, 4));
        c = Mix(c, Hex(0x8e98a0), 0.5 * Smoothstep(hexLat - 0.5, hexLat + 0.8, lat));
        return c;
    });
}

// ---------------------------------------------------------------- Uranus

FloatImage Uranus(int w, int h) {
    Noise3 n(701);
    return RenderMap(w, h, [&](double lat, double, Vec3 p, size_t) {
        double l = lat + 1.5 * n.Fbm(Streak(p, 2.0, 8.0), 4);
        double band = 0.5 + 0.5 * std::cos(l * kDeg * 7.0);
        // Band contrast is full within 10 degrees of the equator and gone from 75 on, so the polar
        // tints below lie on an even colour.
        Rgb c = Mix(Hex(0xa9dbe2), Hex(0x9bd0da), band * Smoothstep(75, 10, std::fabs(lat)));
        // A brighter, greener polar region in the south and a faint collar.
        c = Mix(c, Hex(0xc4e8e6), 0.6 * Smoothstep(-45, -70, lat));
        // Longitude and centre are both 0 and the longitude radius is huge, so the ellipse depends
        // on latitude alone and becomes a ring around the planet. Neptune uses the same trick.
        c = Mix(c, Hex(0x93c6d2), 0.3 * Ellipse(lat, 0, -42, 0, 4, 1e9, 0.5));
        c = Mix(c, Hex(0xb8e2e6), 0.3 * Smoothstep(55, 80, lat));
        return c * (0.985 + 0.03 * n.Fbm(p * 6.0, 3));
    });
}

// ---------------------------------------------------------------- Neptune

FloatImage Neptune(int w, int h) {
    Noise3 n(801), m(802);
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t) {
        double l = lat + 2.0 * n.Fbm(Streak(p, 2.5, 10.0), 5);
        Rgb c = Mix(Hex(0x3f63c8), Hex(0x3659b8), 0.5 + 0.5 * std::cos(l * kDeg * 8.0));
        // Takes the bent latitude l, so the band's edge ripples with the clouds, while the polar
        // tints below use the true latitude.
        c = Mix(c, Hex(0x2b4698), 0.6 * Ellipse(l, 0, -64, 0, 7, 1e9, 0.5));  // dark southern band
        c = Mix(c, Hex(0x5478d0), 0.4 * Smoothstep(-75, -85, lat));
        c = Mix(c, Hex(0x4a6ccc), 0.3 * Smoothstep(40, 75, lat));
        c = c * (0.96 + 0.06 * n.Fbm(Streak(p, 5.0, 30.0), 4));
        // The Great Dark Spot, its bright companion clouds and a second
        // small dark spot further south.
        double u, v, d;
        Swirl(lat, lon, -20, 30, 6.5, 14, 0.4, u, v, d);
        double gds = 1.0 - Smoothstep(0.75, 1.05, d + 0.1 * n(Vec3{u * 3, v * 3, 1.1}));
        c = Mix(c, Hex(0x1a2c6e), 0.9 * gds);
        double comp = Ellipse(lat, lon, -26.5, 36, 1.6, 9, 0.5) + 0.8 * Ellipse(lat, lon, -14.5, 20, 1.0, 6, 0.5);
        double d2u, d2v, d2;
        Swirl(lat, lon, -55, -60, 2.6, 5, 0.4, d2u, d2v, d2);
        c = Mix(c, Hex(0x22357c), 0.85 * (1.0 - Smoothstep(0.7, 1.0, d2)));
        // A bright core in the middle of the small dark spot. It goes into comp, which gathers the
        // clouds and is drawn after the dark spots, so that the clouds lie on top.
        comp += 0.9 * (1.0 - Smoothstep(0.0, 0.35, d2));
        comp += 0.9 * Ellipse(lat, lon, -42, -150, 1.4, 3.5, 0.5);  // the Scooter
        // Thin high cirrus streaks.
        double streaks = Smoothstep(0.3, 0.65, m.Fbm(Streak(p, 1.5, 40.0), 5)) *
                         (Ellipse(lat, 0, 27, 0, 8, 1e9, 0.6) + Ellipse(lat, 0, -38, 0, 6, 1e9, 0.6));
        // The cloud masks are summed and may pass 1 where they overlap; unclamped, the mix would
        // overshoot the cloud colour.
        comp = Clamp(comp + streaks, 0.0, 1.0);
        c = Mix(c, Hex(0xe6eeff), 0.85 * comp);
        return c;
    });
}

// ---------------------------------------------------------------- Io

FloatImage Io(int w, int h) {
    Noise3 n(901), m(902);
    struct Vent {
        Vec3 p;
        // Radius in radians; halo is the reach of the deposits as a multiple of that radius.
        double r, halo;
        int kind;
    };
    std::vector<Vent> vents;
    // The vents come from one sequence of draws. Adding, removing or reordering a draw in the loop
    // changes the vents that follow.
    Random rnd(903);
    for (int i = 0; i < 70; ++i) {
        Vent v;
        v.p = rnd.OnSphere();
        v.p.y *= 0.85;  // most volcanoes lie at low and mid latitudes
        // Shrinking y shortens the vector, so it is brought back to unit length. A vent at
        // latitude 60 ends up at about 56.
        v.p = Normalized(v.p);
        v.r = rnd.Uniform(0.5, 1.8) * kDeg;
        v.halo = rnd.Uniform(2.0, 4.5);
        // Gives 0, 1 or 2 for draws from 0 up to but not including 1; the number picks the halo
        // colour below.
        v.kind = int(rnd.Uniform() * 3.0);
        vents.push_back(v);
    }
    const Vec3 pele = SpherePoint(-19, -105), loki = SpherePoint(13, -52), prom = SpherePoint(-1.5, -153);
    return RenderMap(w, h, [&](double lat, double, Vec3 p, size_t) {
        double t = n.Fbm(p * 3.0, 6);
        Rgb c = Mix(Hex(0xe6d56a), Hex(0xd9b354), Smoothstep(-0.3, 0.5, t));
        c = Mix(c, Hex(0xc98a45), 0.55 * Smoothstep(0.35, 0.7, m.Fbm(p * 4.0 + Vec3{3, 1, 2}, 5)));
        // Whitish sulphur-dioxide frost at low latitudes.
        double frost = Smoothstep(0.2, 0.55, n.Fbm(p * 5.0 + Vec3{8, 8, 1}, 5)) * Smoothstep(45, 15, std::fabs(lat));
        c = Mix(c, Hex(0xf2efd6), 0.7 * frost);
        // Reddish-brown polar regions.
        double pol = Smoothstep(42, 68, std::fabs(lat) + 8.0 * n.Fbm(p * 4.0, 4));
        c = Mix(c, Hex(0x8d6242), 0.75 * pol);
        for (const Vent& v : vents) {
            double d = AngleBetween(p, v.p);
            // Most vents are far from a given pixel, so this skips their noise calls. The extra
            // 0.5 radius leaves room for the noise that moves the halo's edge.
            if (d > v.r * (v.halo + 0.5)) continue;
            double u = d / v.r;
            Rgb halo = v.kind == 0 ? Hex(0xd0602e) : (v.kind == 1 ? Hex(0xf4f0dc) : Hex(0xb8783a));
            // The halo goes on first and the dark vent over it. Later vents in the list cover
            // earlier ones where they overlap.
            c = Mix(c, halo, 0.6 * (1.0 - Smoothstep(1.0, v.halo, u + 0.4 * n(p * 30.0))));
            c = Mix(c, Hex(0x2a1d14), 1.0 - Smoothstep(0.6, 1.1, u + 0.3 * n(p * 40.0)));
        }
        // Pele's great red ring, Loki's dark patera, Prometheus.
        double dp = AngleBetween(p, pele) / kDeg + 0.8 * n(p * 12.0);
        // Rising and falling steps make a ring, full from 6.5 to 7.5 degrees from Pele and gone at
        // 4.5 and 9.5; the dark vent in its middle follows. Prometheus is built the same way,
        // smaller and pale.
        c = Mix(c, Hex(0xc24a26), 0.75 * Smoothstep(4.5, 6.5, dp) * (1.0 - Smoothstep(7.5, 9.5, dp)));
        c = Mix(c, Hex(0x2a1d14), 1.0 - Smoothstep(0.8, 1.4, dp));
        double dl = AngleBetween(p, loki) / kDeg + 1.2 * n(p * 10.0);
        c = Mix(c, Hex(0x1f1812), 0.9 * (1.0 - Smoothstep(3.5, 5.0, dl)));
        double dr = AngleBetween(p, prom) / kDeg;
        c = Mix(c, Hex(0xf2ecd0), 0.7 * Smoothstep(1.5, 2.5, dr) * (1.0 - Smoothstep(3.5, 5.0, dr)));
        c = Mix(c, Hex(0x2a1d14), 1.0 - Smoothstep(1.0, 1.5, dr));
        return c;
    });
}

// ---------------------------------------------------------------- Europa

FloatImage Europa(int w, int h) {
    Noise3 n(1001);
    struct Line {
        // A great circle is kept as its axis, the unit vector at right angles to its plane; mid is
        // the point on it where the visible arc is centred.
        Vec3 axis, mid;
        // halfLen and width are in radians; dark is the largest share of the line colour.
        double halfLen, width, dark;
        bool doubled;
    };
    std::vector<Line> lines;
    Random rnd(1002);
    for (int i = 0; i < 220; ++i) {
        Line l;
        l.axis = rnd.OnSphere();
        // A point on the great circle of the axis, as the line's middle.
        Vec3 t = Normalized(Cross(l.axis, rnd.OnSphere()));
        // The cross product is at right angles to the axis, so this point is sure to lie on the
        // circle.
        l.mid = t;
        l.halfLen = rnd.Uniform(8, 40) * kDeg;
        // One draw decides both width and kind: the lowest 15 percent are wide, 0.5 to 1 degree,
        // and doubled; the rest are narrow and single.
        double r = rnd.Uniform();
        l.width = (r < 0.15 ? rnd.Uniform(0.5, 1.0) : rnd.Uniform(0.12, 0.35)) * kDeg;
        l.dark = rnd.Uniform(0.35, 0.8);
        l.doubled = r < 0.15;
        lines.push_back(l);
    }
    CraterSpec spec;
    spec.seed = 1003;
    spec.count = 40;
    spec.minRadiusDeg = 0.4;
    spec.maxRadiusDeg = 2.5;
    spec.freshShare = 0.6;
    spec.depthRatio = 0.15;
    auto craters = MakeCraters(spec);
    craters.push_back(NamedCrater(-25, -89, 0.9, 0.2, 1.2, 14, 0.45, 7));  // Pwyll
    return Rocky(w, h, craters, nullptr, 1.0, [&](double lat, double lon, Vec3 p, const Surface& s, size_t i) {
        double mott = n.Fbm(p * 3.0, 6);
        Rgb c = Mix(Hex(0xf0ebe0), Hex(0xd8ccb6), Smoothstep(-0.4, 0.5, mott));
        // Darker, redder mottled terrain on the trailing side, chaos patches.
        double trailing = 0.5 + 0.5 * std::cos(LonDiff(lon, 90) * kDeg);
        double chaos = Smoothstep(0.25, 0.55, n.Fbm(p * 5.0 + Vec3{4, 4, 4}, 5));
        // The two shares can reach 0.9 together; the cap of 0.8 lets some of the ice colour
        // through.
        c = Mix(c, Hex(0xb8946c), Clamp(0.45 * trailing * Smoothstep(-0.2, 0.4, mott) + 0.45 * chaos, 0.0, 0.8));
        double poles = Smoothstep(55, 80, std::fabs(lat));
        c = Mix(c, Hex(0xf2efe8), 0.4 * poles);
        for (const Line& l : lines) {
            // The sine of the angle off the circle. For widths of about a degree it equals the
            // angle in radians closely enough to compare with l.width.
            double off = std::fabs(Dot(p, l.axis));
            // This test runs for 220 lines at each pixel, so the cheap one comes first. It also
            // keeps p away from the axis, where the projection below would have no length to
            // normalise.
            if (off > l.width * 2.5) continue;
            // Removing the part along the axis drops p onto the circle's plane; the angle to mid
            // then tells how far along the line the pixel lies.
            double along = AngleBetween(Normalized(p - l.axis * Dot(p, l.axis)), l.mid);
            if (along > l.halfLen) continue;
            double fade = 1.0 - Smoothstep(l.halfLen * 0.7, l.halfLen, along);
            double wob = 1.0 + 0.35 * n(p * 25.0);
            double ww = l.width * wob;
            double line;
            // off has no sign, so a single peak at 0.6 of the width appears on both sides of the
            // circle. In the middle it has fallen to about 0.05, which leaves the bright gap.
            if (l.doubled) {
                // A double ridge: two dark lines with a bright middle.
                double a = std::exp(-std::pow((off - ww * 0.6) / (ww * 0.35), 2));
                line = a;
            } else {
                line = std::exp(-std::pow(off / (ww * 0.5), 2));
            }
            c = Mix(c, Hex(0x8a5636), l.dark * line * fade);
        }
        return c + Rgb{1, 1, 1} * (s.bright[i] * 0.6);
    });
}

// ---------------------------------------------------------------- Ganymede

FloatImage Ganymede(int w, int h) {
    Noise3 n(1101), g(1102);
    CraterSpec spec;
    spec.seed = 1103;
    spec.count = 3500;
    spec.minRadiusDeg = 0.35;
    spec.maxRadiusDeg = 6;
    spec.freshShare = 0.2;
    spec.rayShare = 0.05;
    spec.depthRatio = 0.2;
    auto craters = MakeCraters(spec);
    craters.push_back(NamedCrater(-38, 166, 1.6, 0.3, 1.2, 14, 0.5, 8));  // Osiris
    craters.push_back(NamedCrater(11, -28, 1.3, 0.3, 1.2, 12, 0.5, 9));   // Tros
    // Noise plus three broad ellipses, cut by a narrow step so that dark and bright ground meet at
    // a sharp border. Outside the ellipses the noise must pass 0.15 before the ground begins to
    // darken, and 0.27 to be fully dark.
    auto darkMask = [&](double lat, double lon, Vec3 p) {
        double v = n.Fbm(p * 1.6, 6) + 0.9 * Ellipse(lat, lon, 35, -145, 28, 45, 0.6);  // Galileo Regio
        v += 0.6 * Ellipse(lat, lon, -15, 20, 22, 35, 0.6) + 0.5 * Ellipse(lat, lon, 10, 110, 18, 30, 0.6) - 0.15;
        return Smoothstep(0.0, 0.12, v);
    };
    return Rocky(w, h, craters, nullptr, 1.2, [&](double lat, double lon, Vec3 p, const Surface& s, size_t i) {
        double dm = darkMask(lat, lon, p);
        Rgb dark = Mix(Hex(0x54483c), Hex(0x6a5c4c), Smoothstep(-0.4, 0.4, n.Fbm(p * 8.0, 4)));
        // Grooved bright terrain: lanes of parallel furrows whose direction
        // turns from region to region.
        double turn = g.Fbm(p * 1.5, 3) * kPi;
        Vec3 dir = Normalized(Vec3{std::cos(turn), std::sin(turn) * 0.6, std::sin(turn)});
        // A sine of the position along dir gives parallel stripes, one every 2 pi / 120 = 0.052
        // radians, or 3 degrees, where dir runs along the surface. The noise in the phase bends
        // them.
        double furrows = 0.5 + 0.5 * std::sin(Dot(p, dir) * 120.0 + 1.2 * g.Fbm(p * 5.0, 3));
        double lanes = Smoothstep(-0.2, 0.3, g.Fbm(p * 2.5 + Vec3{5, 5, 5}, 4));
        Rgb bright = Mix(Hex(0xbcb3a6), Hex(0x8e8478), 0.7 * furrows * lanes);
        // The dark terrain is mixed over the furrows, so they show only where the mask leaves
        // bright ground.
        Rgb c = Mix(bright, dark, dm);
        c = Mix(c, Hex(0xdcdad6), 0.6 * Smoothstep(38, 62, std::fabs(lat) + 6 * n(p * 6.0)));  // polar frost
        return c + Rgb{1, 1, 1} * s.bright[i];
    });
}

// ---------------------------------------------------------------- Callisto

FloatImage Callisto(int w, int h) {
    Noise3 n(1201);
    CraterSpec spec;
    spec.seed = 1202;
    spec.count = 9000;
    spec.minRadiusDeg = 0.3;
    spec.maxRadiusDeg = 5;
    spec.exponent = 1.6;
    spec.freshShare = 0.3;
    spec.rayShare = 0.0;
    spec.depthRatio = 0.15;
    auto craters = MakeCraters(spec);
    const Vec3 valhalla = SpherePoint(15, -56), asgard = SpherePoint(32, -140);
    return Rocky(w, h, craters, [&](Vec3 p) { return 0.002 * n.Fbm(p * 4.0, 4); }, 1.4,
                 [&](double, double, Vec3 p, const Surface& s, size_t i) {
                     Rgb c = Mix(Hex(0x4e4338), Hex(0x665a4c), Smoothstep(-0.5, 0.5, n.Fbm(p * 3.0, 6)));
                     // Multi-ring basins: bright centres and rings.
                     for (int k = 0; k < 2; ++k) {
                         double d = AngleBetween(p, k == 0 ? valhalla : asgard) / kDeg;
                         // Degrees: rc is the radius of the bright centre, rr the distance where
                         // the rings have died out.
                         double rc = k == 0 ? 5.0 : 3.0, rr = k == 0 ? 28.0 : 14.0;
                         c = Mix(c, Hex(0xb0a690), 0.8 * (1.0 - Smoothstep(rc * 0.6, rc, d)));
                         // d is in degrees but goes into the cosine as it is, so the rings lie 2
                         // pi / 1.3 = 4.8 degrees apart at Valhalla and 3.5 at Asgard.
                         double rings = 0.5 + 0.5 * std::cos(d * (k == 0 ? 1.3 : 1.8));
                         c = Mix(c, Hex(0x8c8270), 0.35 * rings * (1.0 - Smoothstep(rc, rr, d)) * Smoothstep(rc * 0.8, rc, d));
                     }
                     return c + Rgb{1, 1, 1} * (s.bright[i] * 1.1);
                 });
}

// ---------------------------------------------------------------- Titan

FloatImage Titan(int w, int h) {
    Noise3 n(1301);
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t) {
        Rgb c = Mix(Hex(0xd9963f), Hex(0xc98434), 0.5 + 0.5 * std::cos((lat + 3 * n.Fbm(Streak(p, 2, 6), 3)) * kDeg * 6.0));
        // A faint dark equatorial region seen through the haze, and the
        // darker polar hood in the north.
        double dunes = Smoothstep(0.0, 0.5, n.Fbm(p * 2.5, 5)) * Smoothstep(30, 5, std::fabs(lat));
        c = Mix(c, Hex(0xa86a2a), 0.35 * dunes);
        c = Mix(c, Hex(0xe3a651), 0.3 * Ellipse(lat, lon, 10, 100, 15, 40, 0.6));
        c = Mix(c, Hex(0x9c6a34), 0.55 * Smoothstep(45, 75, lat));
        c = Mix(c, Hex(0xe0a45a), 0.2 * Smoothstep(-55, -80, lat));
        return c * (0.98 + 0.04 * n(p * 10.0));
    });
}

// ---------------------------------------------------------------- icy moons

struct IcyLook {
    // Icy takes this seed and the next two for its two noise fields and its craters, so the seeds
    // of two looks should lie at least 3 apart.
    uint64_t seed;
    Rgb light, dark;
    double leadingDark;  // darkening of the trailing hemisphere (centred on 90 E here)
    double wisps;        // bright wispy streaks on the trailing side
};

// Shared painter of the icy moons. The extra craters join the random ones; features, which may be
// empty, changes the colour in place after the base tone, the dark hemisphere and the wisps, but
// before crater brightness and shading are applied.
FloatImage Icy(int w, int h, const IcyLook& look, std::vector<Crater> extra,
               const std::function<void(double, double, Vec3, Rgb&)>& features) {
    Noise3 n(look.seed), m(look.seed + 1);
    CraterSpec spec;
    spec.seed = look.seed + 2;
    spec.count = 7000;
    spec.minRadiusDeg = 0.35;
    spec.maxRadiusDeg = 9;
    spec.exponent = 1.6;
    spec.freshShare = 0.12;
    spec.rayShare = 0.08;
    spec.depthRatio = 0.3;
    auto craters = MakeCraters(spec);
    craters.insert(craters.end(), extra.begin(), extra.end());
    return Rocky(w, h, craters, [&](Vec3 p) { return 0.003 * n.Fbm(p * 3.0, 5); }, 1.6,
                 [&](double lat, double lon, Vec3 p, const Surface& s, size_t i) {
                     Rgb c = Mix(look.light, look.dark, Smoothstep(-0.5, 0.6, n.Fbm(p * 3.0, 5)));
                     double trailing = 0.5 + 0.5 * std::cos(LonDiff(lon, 90) * kDeg);
                     // trailing is 1 at 90 east and 0 at 90 west, so the darkening peaks at the
                     // first and is absent around the second.
                     c = Mix(c, look.dark * 0.85, look.leadingDark * Smoothstep(0.3, 1.0, trailing));
                     // With wisps at 0, as for Tethys, Iapetus and Generic, the costly ridged
                     // noise is skipped.
                     if (look.wisps > 0) {
                         double wv = Smoothstep(0.55, 0.85, m.Ridged(Streak(p, 3.0, 5.0) + Vec3{m(p * 2.0), 0, 0}, 4));
                         c = Mix(c, Hex(0xf2f2f0), look.wisps * wv * Smoothstep(0.4, 0.9, trailing));
                     }
                     // Rhea, Dione and Generic pass no features, and calling an empty
                     // std::function would throw.
                     if (features) features(lat, lon, p, c);
                     // Fresh ice shows less where the surface is coated dark.
                     double lum = (c.r + c.g + c.b) / 3.0;
                     // Uses the colour after features, so ground that a moon painted dark also
                     // mutes its craters: none of the brightness at a mean of 0.2 or below, 80
                     // percent of it from 0.7 up.
                     return c + Rgb{1, 1, 1} * (s.bright[i] * 0.8 * Smoothstep(0.2, 0.7, lum));
                 });
}

FloatImage Rhea(int w, int h) {
    IcyLook look{1401, Hex(0xc9c6c0), Hex(0x9e9a94), 0.35, 0.55};
    return Icy(w, h, look, {NamedCrater(34, -151, 9, 0.12, 0, 0, 0, 1), NamedCrater(-20, 108, 0.8, 0.4, 1.2, 16, 0.5, 2)},
               nullptr);
}

FloatImage Dione(int w, int h) {
    IcyLook look{1501, Hex(0xd2d0cb), Hex(0x9c9892), 0.55, 0.6};
    return Icy(w, h, look, {NamedCrater(-25, 20, 4, 0.2, 0.2, 0, 0, 3)}, nullptr);
}

FloatImage Tethys(int w, int h) {
    IcyLook look{1601, Hex(0xdcdbd7), Hex(0xb4b2ad), 0.15, 0.0};
    Noise3 n(1602);
    const Vec3 axis = Normalized(Cross(SpherePoint(32, -128), SpherePoint(0, 0)));  // Ithaca's circle
    return Icy(w, h, look, {NamedCrater(32, -128, 18, 0.08, 0.1, 0, 0, 4)}, [&](double lat, double lon, Vec3 p, Rgb& c) {
        // Distance from the great circle through the two points above, whose normal is axis.
        // Dividing the sine by kDeg gives degrees to a good approximation near the circle, and the
        // canyon ends at 2.6.
        double off = std::fabs(Dot(p, axis)) / kDeg + 0.6 * n(p * 10.0);
        c = Mix(c, Hex(0x8f8c86), 0.7 * (1.0 - Smoothstep(1.0, 2.6, off)));
        // A faint bluish dark band on the leading side.
        double lead = 0.5 + 0.5 * std::cos(LonDiff(lon, -90) * kDeg);
        c = Mix(c, Hex(0xa6abb0), 0.35 * lead * Smoothstep(25, 5, std::fabs(lat)));
    });
}

FloatImage Iapetus(int w, int h) {
    IcyLook look{1701, Hex(0xd6d0c4), Hex(0xb0a898), 0.0, 0.0};
    Noise3 n(1702);
    return Icy(w, h, look, {NamedCrater(40, -100, 7, 0.15, 0, 0, 0, 5)}, [&](double lat, double lon, Vec3 p, Rgb& c) {
        // Cassini Regio: the dark leading hemisphere (centred on 90 W),
        // reaching further along the equator than toward the poles.
        double dx = LonDiff(lon, -90) / 95.0, dy = lat / 52.0;
        double d = std::sqrt(dx * dx + dy * dy) + 0.22 * n.Fbm(p * 3.0, 6) + 0.06 * n.Fbm(p * 14.0, 3);
        // Noise aside, the equator is fully dark out to 76 degrees from the centre at 90 west and
        // clear from 95; toward the poles the limits are about 42 and 52 degrees of latitude.
        double dark = 1.0 - Smoothstep(0.8, 1.0, d);
        Rgb tar = Mix(Hex(0x2e1f14), Hex(0x3a281a), Smoothstep(-0.4, 0.4, n.Fbm(p * 8.0, 3)));
        c = Mix(c, tar, dark);
        // The equatorial ridge.
        double ridge = (1.0 - Smoothstep(0.4, 1.3, std::fabs(lat + 0.6 * n(p * 6.0)))) * Smoothstep(1.0, 0.5, std::fabs(dx));
        // Mixed after the tar so that the ridge stands out on the dark side; it fades between 47.5
        // and 95 degrees from the centre.
        c = Mix(c, Hex(0x6a4c34), 0.5 * ridge);
    });
}

FloatImage Generic(int w, int h) {
    IcyLook look{1801, Hex(0x8e8b87), Hex(0x65625e), 0.15, 0.0};
    return Icy(w, h, look, {}, nullptr);
}

// ---------------------------------------------------------------- Sun

FloatImage Sun(int w, int h) {
    Noise3 n(1901);
    return RenderMap(w, h, [&](double lat, double lon, Vec3 p, size_t) {
        double g = n.Turbulence(p * 40.0, 3);
        Rgb c = Mix(Hex(0xffd66a), Hex(0xf0902a), Clamp(g, 0.0, 1.0));
        // Sunspots in the two activity belts.
        double spots = Ellipse(lat, lon, 18, 40, 2.5, 4, 0.4) + Ellipse(lat, lon, -14, -100, 2, 3, 0.4) +
                       Ellipse(lat, lon, 22, 160, 1.5, 2.5, 0.4);
        // The spot masks are summed, so the clamp keeps the mix within the two colours. No shading
        // follows, as the map does not go through Rocky.
        return Mix(c, Hex(0x5a2a10), Clamp(spots, 0.0, 1.0));
    });
}

}  // namespace

// A new body needs its painter and a case here. The switch has no default, so compilers that check
// enum switches can warn about a missing case.
FloatImage PaintBody(Body body, int w, int h) {
    switch (body) {
        case Body::Mercury: return Mercury(w, h);
        case Body::Venus: return Venus(w, h);
        case Body::Mars: return Mars(w, h);
        case Body::Jupiter: return Jupiter(w, h);
        case Body::Saturn: return Saturn(w, h);
        case Body::Uranus: return Uranus(w, h);
        case Body::Neptune: return Neptune(w, h);
        case Body::Moon: return Moon(w, h);
        case Body::Io: return Io(w, h);
        case Body::Europa: return Europa(w, h);
        case Body::Ganymede: return Ganymede(w, h);
        case Body::Callisto: return Callisto(w, h);
        case Body::Titan: return Titan(w, h);
        case Body::Rhea: return Rhea(w, h);
        case Body::Dione: return Dione(w, h);
        case Body::Tethys: return Tethys(w, h);
        case Body::Iapetus: return Iapetus(w, h);
        case Body::Generic: return Generic(w, h);
        case Body::Sun: return Sun(w, h);
    }
    // Reached only by a value that matches no case: the caller still gets an image of the
    // requested size, with nothing painted on it.
    return FloatImage(w, h);
}

}  // namespace datagen
