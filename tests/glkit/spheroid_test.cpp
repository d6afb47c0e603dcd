/*
 * Tests the spheroid drawing classes by capturing what they send to OpenGL and comparing it with
 * geometry computed here. Captured polygons are regrouped into strips, or filtered by area and
 * texture coordinates, before they are checked. The Patch tests drive a single patch, the Patched
 * fixture builds a body of textured patches and deletes it after each test, and the last test
 * covers the whole-surface form. Rendered colours and selection hits show which patch is drawn
 * with which texture. A current OpenGL context is needed.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "feedback.h"
#include "glkit/Ellipsoid.h"
#include "support/gl_context.h"

using glkittest::At;
using glkittest::Capture;
using glkittest::FacesOutward;
using glkittest::FbItem;
using glkittest::FbVertex;
using glkittest::Polygons;
using glkittest::RenderFlat;
using glkittest::StripVertices;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
constexpr float kPos = 5e-5f;  // feedback round trip of positions

// Longitude 0 lies on +x and 90 on +z, in the range 0 to 360: a point on -z gives -90 and so 270.
// At a pole x and z are near 0 and the result means nothing.
double LonDeg(const FbVertex& v) {
    double a = std::atan2(v.pos.z, v.pos.x) / kDeg;
    return a < 0 ? a + 360 : a;
}
// The clamp matters at the poles, where the feedback round trip can leave y slightly above ry and
// asin would return NaN.
double LatDeg(const FbVertex& v, float ry = 20) { return std::asin(std::fmax(-1.0, std::fmin(1.0, v.pos.y / ry))) / kDeg; }

void ExpectPos(const FbVertex& v, double x, double y, double z, double tol = kPos) {
    EXPECT_NEAR(v.pos.x, x, tol);
    EXPECT_NEAR(v.pos.y, y, tol);
    EXPECT_NEAR(v.pos.z, z, tol);
}

// Twice the area of a triangle: degenerate ones at the poles are skipped.
double Area(const FbItem& t) {
    CVector3<float> a, b;
    a.SubtractVector(&t.v[1].pos, &t.v[0].pos);
    b.SubtractVector(&t.v[2].pos, &t.v[0].pos);
    return std::hypot(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The triangles with a surface. Lists may stitch strips together with
// degenerate triangles, and the poles make some too.
std::vector<FbItem> Solid(const std::vector<FbItem>& polys) {
    std::vector<FbItem> out;
    for (const FbItem& t : polys)
        if (Area(t) > 1e-6) out.push_back(t);
    return out;
}

// The vertices of a capture whose texture coordinates are (s, t).
std::vector<FbVertex> WithTex(const std::vector<FbItem>& polys, float s, float t, float tol = 1e-5f) {
    // A vertex shared by several triangles is returned once for each of them, so callers look at
    // the first entry. A tolerance of 0 asks for the exact float values.
    std::vector<FbVertex> out;
    for (const FbItem& p : polys)
        for (const FbVertex& v : p.v)
            if (std::fabs(v.s - s) <= tol && std::fabs(v.t - t) <= tol) out.push_back(v);
    return out;
}

// Triangles equal up to their vertex order: same centroid and mean (s, t).
void ExpectSameTriangles(const std::vector<FbItem>& a, const std::vector<FbItem>& b, float tol = 1e-4f) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); k++) {
        // Sums x, y, z, s and t over the three corners, which does not depend on the corner a
        // triangle starts with. The triangles themselves must come in the same order in both
        // lists.
        float ca[5] = {}, cb[5] = {};
        for (int e = 0; e < 3; e++) {
            const FbVertex &va = a[k].v[e], &vb = b[k].v[e];
            const float fa[5] = {va.pos.x, va.pos.y, va.pos.z, va.s, va.t};
            const float fb[5] = {vb.pos.x, vb.pos.y, vb.pos.z, vb.s, vb.t};
            for (int i = 0; i < 5; i++) {
                ca[i] += fa[i] / 3;
                cb[i] += fb[i] / 3;
            }
        }
        for (int i = 0; i < 5; i++) ASSERT_NEAR(ca[i], cb[i], tol) << "triangle " << k;
    }
}

// The difference wrapped into -180 to 180, so that angles a full turn apart compare as equal: 60
// and 420 give fmod(180, 360) - 180 = 0.
double LonDiff(double a, double b) { return std::fmod(a - b + 540.0, 360.0) - 180.0; }

// The strips of one patch of nI x nJ segments, as vertex sequences.
std::vector<std::vector<FbVertex>> Strips(const std::vector<FbItem>& polys, int nI, int nJ, size_t first = 0) {
    // Strip i starts at polygon i * 2 * nJ and has 2 * nJ + 2 vertices. Vertex 2 * j lies on
    // meridian i and vertex 2 * j + 1 on meridian i + 1, both on parallel j. The input must still
    // hold its degenerate triangles, or the offsets shift.
    std::vector<std::vector<FbVertex>> out;
    for (int i = 0; i < nI; i++)
        out.push_back(StripVertices(polys, first + static_cast<size_t>(i) * 2 * nJ, 2 * static_cast<size_t>(nJ)));
    return out;
}

// The strips of a 10 x 10 patch of a sphere of radius 20 (first meridian
// 0.3, first parallel 0.2 below the pole, steps of 3 degrees) as make emits
// them; none when the patch does not have its 200 triangles.
using PatchEmitter = void (CGL_Patch::*)(float, float, float, float, int, int);
std::vector<std::vector<FbVertex>> TenByTen(PatchEmitter make, bool normals = false) {
    CGL_Patch p;
    p.rx = p.ry = 20;
    const float step = static_cast<float>(kPi / 60);
    // The member pointer lets the three emitters run with identical arguments, so their strips can
    // be compared vertex by vertex.
    std::vector<FbItem> polys = Polygons(Capture([&] { (p.*make)(0.3f, -0.2f, step, step, 10, 10); }, normals));
    EXPECT_EQ(polys.size(), 200u);
    // An EXPECT does not stop the test, so the empty result does: callers assert the number of
    // strips before indexing them.
    if (polys.size() != 200u) return {};
    return Strips(polys, 10, 10);
}

// Accumulated float sums, as the patch runs them.
std::vector<float> FloatRun(float start, double step, int n, bool stepIsFloat) {
    // Returns n + 1 values. Rounding errors add up exactly as in a running sum, which k * step
    // would not reproduce. With stepIsFloat the step is rounded before the additions; otherwise
    // each sum is formed in double and then rounded.
    std::vector<float> v{start};
    const float fstep = static_cast<float>(step);
    for (int k = 0; k < n; k++) v.push_back(stepIsFloat ? v.back() + fstep : static_cast<float>(v.back() + step));
    return v;
}

// A 2 x 2 solid-colour texture made here, not through the loaders.
GLuint SolidTexture(unsigned char r, unsigned char g, unsigned char b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minification filter needs mipmaps. With level 0 alone the texture would be
    // incomplete and the surface drawn untextured.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    unsigned char px[16];
    for (int i = 0; i < 4; i++) {
        px[4 * i] = r;
        px[4 * i + 1] = g;
        px[4 * i + 2] = b;
        px[4 * i + 3] = 255;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return name;
}

// ---------------------------------------------------------------------------
// Patch geometry

TEST(Patch, OneSegmentPatchAtTheNorthPole) {
    CGL_Patch p;
    p.rx = p.ry = 20;
    // 18 degrees, so the single segment reaches from the pole at 90 down to 72.
    const float step = static_cast<float>(kPi / 10);
    std::vector<FbItem> polys = Polygons(Capture([&] { p.MakePatchDrawElements(0, 0, step, step, 1, 1); }, true));
    // The two northern corners coincide at the pole, so one triangle has no area. Feedback still
    // reports it, and the strip can only be rebuilt with it.
    ASSERT_EQ(polys.size(), 2u);
    std::vector<FbVertex> s = StripVertices(polys, 0, 2);
    ASSERT_EQ(s.size(), 4u);
    // P(0,0), P(1,0) at the pole, P(0,1) at 72 degrees on lon 0, P(1,1) on lon 18.
    ExpectPos(s[0], 0, 20, 0);
    ExpectPos(s[1], 0, 20, 0);
    const double c72 = 20 * std::cos(72 * kDeg), s72 = 20 * std::sin(72 * kDeg);
    ExpectPos(s[2], c72, s72, 0);
    ExpectPos(s[3], c72 * std::cos(18 * kDeg), s72, c72 * std::sin(18 * kDeg));
    // s falls from 1 to 0 as the longitude grows, and t rises from 0 at the northern edge to 1 at
    // the southern.
    const float tex[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(s[k].s, tex[k][0]) << k;
        EXPECT_EQ(s[k].t, tex[k][1]) << k;
        // Radial normals.
        EXPECT_NEAR(s[k].normal.x, s[k].pos.x / 20, 1e-4) << k;
        EXPECT_NEAR(s[k].normal.y, s[k].pos.y / 20, 1e-4) << k;
        EXPECT_NEAR(s[k].normal.z, s[k].pos.z / 20, 1e-4) << k;
    }
}

TEST(Patch, StripsRunNorthToSouthAndFaceOutward) {
    CGL_Patch p;
    p.rx = p.ry = 20;
    const float dLon = static_cast<float>(kPi / 30), dLat = static_cast<float>(kPi / 30);
    // lat0 counts from the north pole: -0.5 starts the patch at about 61.4 degrees north. No
    // triangle touches a pole, so the facing check at the end needs no filter.
    const float lon0 = 1.0f, lat0 = -0.5f;
    std::vector<FbItem> polys = Polygons(Capture([&] { p.MakePatchDrawElements(lon0, lat0, dLon, dLat, 3, 2); }));
    // nI strips, never nI + 1: 3 strips of 2 x 2 triangles.
    ASSERT_EQ(polys.size(), 12u);
    std::vector<std::vector<FbVertex>> strips = Strips(polys, 3, 2);
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(strips[i].size(), 6u);
        for (int j = 0; j <= 2; j++) {
            for (int e = 0; e < 2; e++) {
                const FbVertex& v = strips[i][2 * j + e];
                // e selects the strip's western or eastern meridian in terms of i, and j steps
                // south from the first parallel.
                const double lon = lon0 + (i + e) * dLon, lat = lat0 + kPi / 2 - j * dLat;
                ExpectPos(v, 20 * std::cos(lat) * std::cos(lon), 20 * std::sin(lat), 20 * std::cos(lat) * std::sin(lon));
            }
        }
    }
    for (const FbItem& t : polys) EXPECT_TRUE(FacesOutward(t));
}

TEST(Patch, TileCoordinatesAreFloatRunsFromOneDown) {
    const std::vector<std::vector<FbVertex>> strips = TenByTen(&CGL_Patch::MakePatchDrawElements);
    ASSERT_EQ(strips.size(), 10u);
    // s starts at 1 and has 0.1 taken off per meridian; t starts at 0 and gains 0.1 per parallel.
    const std::vector<float> s = FloatRun(1.0f, -1.0 / 10, 10, true);
    const std::vector<float> t = FloatRun(0.0f, 1.0 / 10, 10, true);
    EXPECT_EQ(strips[0][0].s, 1.0f);
    EXPECT_EQ(strips[0][0].t, 0.0f);
    EXPECT_EQ(strips[0][1].s, s[1]);
    // Vertices 20 and 21 are the last parallel of the strip, on its first and second meridian.
    EXPECT_EQ(strips[0][20].t, t[10]);
    EXPECT_EQ(strips[0][21].s, s[1]);
    EXPECT_NEAR(s[1], 0.9f, 1e-7);
    EXPECT_NEAR(t[10], 1.0f, 1e-6);
    for (int i = 0; i < 10; i++)
        for (int j = 0; j <= 10; j++) {
            // Exact comparison is possible because sVertex copies s and t, while positions are
            // computed back from window coordinates.
            EXPECT_EQ(strips[i][2 * j].s, s[i]);
            EXPECT_EQ(strips[i][2 * j + 1].s, s[i + 1]);
            EXPECT_EQ(strips[i][2 * j].t, t[j]);
        }
    // Ten float subtractions end a little below 0, not at 0.
    const float last = strips[9][21].s;
    EXPECT_LT(last, 0.0f);
    EXPECT_GT(last, -1e-7f);
}

TEST(Patch, RepeatCoordinatesStepByATenth) {
    // This form counts both coordinates up from 0, where the tile form counts s down from 1.
    const std::vector<std::vector<FbVertex>> strips = TenByTen(&CGL_Patch::MakePatchDrawElementsST);
    ASSERT_EQ(strips.size(), 10u);
    EXPECT_EQ(strips[0][0].s, 0.0f);
    EXPECT_EQ(strips[0][0].t, 0.0f);
    EXPECT_EQ(strips[0][1].s, 0.1f);
    EXPECT_EQ(strips[0][2].t, 0.1f);
    // The eleventh value lies one unit in the last place above 1.
    EXPECT_EQ(strips[9][21].s, std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(strips[9][21].t, std::nextafter(1.0f, 2.0f));
}

TEST(Patch, PointByPointPatchHasItsOwnTDirection) {
    const auto ds = TenByTen(&CGL_Patch::MakePatch, true), as = TenByTen(&CGL_Patch::MakePatchDrawElements, true);
    ASSERT_EQ(ds.size(), 10u);
    ASSERT_EQ(as.size(), 10u);
    // Here t starts at 1 on the northern edge and falls to 0, the reverse of the array form, while
    // s runs the same way in both.
    EXPECT_EQ(ds[0][0].s, 1.0f);
    EXPECT_EQ(ds[0][0].t, 1.0f);
    EXPECT_NEAR(ds[0][1].s, 0.9f, 1e-7);
    EXPECT_EQ(ds[0][1].t, 1.0f);
    EXPECT_NEAR(ds[0][21].t, 0.0f, 1e-6);
    // Same geometry and normals as the array form.
    for (int i = 0; i < 10; i++)
        for (size_t k = 0; k < ds[i].size(); k++) {
            // Tolerance 0: both captures pass through the same projection, so equal input vertices
            // must come back equal.
            ExpectPos(ds[i][k], as[i][k].pos.x, as[i][k].pos.y, as[i][k].pos.z, 0);
            EXPECT_NEAR(ds[i][k].normal.x, as[i][k].normal.x, 1e-6);
            EXPECT_NEAR(ds[i][k].normal.y, as[i][k].normal.y, 1e-6);
            EXPECT_NEAR(ds[i][k].normal.z, as[i][k].normal.z, 1e-6);
            EXPECT_EQ(ds[i][k].s, as[i][k].s);
        }
}

TEST(Patch, FlattenedSpheroidKeepsRadialNormals) {
    CGL_Patch p;
    p.rx = 20;
    p.ry = 10;
    // The start offset -q puts the first parallel 45 degrees below the pole, and one step of 45
    // degrees ends at the equator.
    const float q = static_cast<float>(kPi / 4);
    // One segment from 45 degrees north down to the equator, on lon 0.
    auto polys = Polygons(Capture([&] { p.MakePatchDrawElements(0, -q, q, q, 1, 1); }, true));
    ASSERT_EQ(polys.size(), 2u);
    const FbVertex v = StripVertices(polys, 0, 2)[0];
    // x = 14.142 and y = 7.071 give a length of 15.811, so the radial normal is about (0.894,
    // 0.447).
    const double x = 20 * std::cos(45 * kDeg), y = 10 * std::sin(45 * kDeg), len = std::hypot(x, y);
    ExpectPos(v, x, y, 0);
    EXPECT_NEAR(v.normal.x, x / len, 1e-4);
    EXPECT_NEAR(v.normal.y, y / len, 1e-4);
    // Not the surface normal, which leans toward the pole: (x / 400, y / 100).
    EXPECT_GT(std::fabs(v.normal.y - 0.8944), 0.1);
}

TEST(Patch, SetSphereVertexAtTheCentreGivesAZeroNormal) {
    CVector3<float> c{1, 2, 3};
    // Vertex and centre are the same point, so the direction has length 0 and a plain division
    // would give NaN. NormalAfter presets 0.5, so zeros prove that a normal was really set.
    const CVector3<float> n = glkittest::NormalAfter([&] { CGL_Patch::SetSphereVertex(&c, &c); });
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
}

// ---------------------------------------------------------------------------
// Patched spheroid

class Patched : public ::testing::Test {
protected:
    // Radius 20 both ways. Without frames the body takes over the texture names and Delete
    // releases them; with frames they stay the caller's. frameCount is set before InitDisplayList,
    // so it is known when the lists are built.
    void Build(int nLon, int nLat, int nx, int ny, GLuint* ids, int frames = 0) {
        s.CreateEllipsoid(nLon, 20, nLat, 20);
        s.frameCount = frames;
        s.ticksPerFrame = frames > 0 ? 4 : 0;
        s.SetMultiTextures(ids, nx, ny);
        s.InitDisplayList();
    }
    void TearDown() override {
        // Also runs after tests that have already called Delete, so Delete must tolerate a second
        // call. The error check below fails a test that leaves an OpenGL error behind.
        s.Delete();
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // Texture k is red 40 + 10 * k and green 200 - 10 * k, so a pixel tells which tile it came
    // from. For 18 tiles this ends at 210 and 30, inside the byte range. The array is allocated
    // for the body to keep.
    static GLuint* Tiles(int n) {
        GLuint* ids = new GLuint[n];
        for (int k = 0; k < n; k++)
            ids[k] = SolidTexture(static_cast<unsigned char>(40 + 10 * k), static_cast<unsigned char>(200 - 10 * k), 7);
        return ids;
    }
    CGL_EllipsoidPatched s;
};

TEST_F(Patched, SixtyByThirtyMakesEighteenListsOfTenByTen) {
    Build(60, 30, 6, 3, Tiles(18));
    EXPECT_EQ(s.nPatches, 18);
    EXPECT_EQ(s.bpp, 24);
    // Six columns of 60 degrees and three rows of 60 degrees, each pi / 3 in radians.
    EXPECT_FLOAT_EQ(s.patchW, static_cast<float>(kPi / 3));
    EXPECT_FLOAT_EQ(s.patchH, static_cast<float>(kPi / 3));
    EXPECT_FLOAT_EQ(s.rotY, 60.0f);
    for (int k = 0; k < 18; k++) EXPECT_TRUE(glIsList(s.displayList + k)) << k;

    for (int k = 0; k < 18; k++) {
        // Patches are numbered row by row from the north: 7 is row 1, column 1.
        const int r = k / 6, c = k % 6;
        auto polys = Solid(Polygons(Capture([&] { s.DrawPatch(k); })));
        // 10 x 10 segments; the pole rows lose one triangle a strip.
        ASSERT_EQ(polys.size(), r == 1 ? 200u : 190u) << k;
        // The tile's left edge (s = 0) on the patch's last meridian, its top
        // row (t = 0) on the northern edge; columns run westward.
        const double firstLon = 360.0 - 60.0 * c;
        // Probed on the middle parallel, where the longitude is well defined even in the polar
        // rows. Column 5 has firstLon 60, so s = 1 lies at 60 and s = 0 at 120 degrees.
        auto right = WithTex(polys, 1.0f, 0.5f);
        auto left = WithTex(polys, 0.0f, 0.5f);
        ASSERT_FALSE(right.empty());
        ASSERT_FALSE(left.empty());
        // LonDiff is needed because column 0 expects 360 and 420, while LonDeg returns values near
        // 0 and 60.
        EXPECT_NEAR(LonDiff(LonDeg(right[0]), firstLon), 0.0, 1e-3) << k;
        EXPECT_NEAR(LonDiff(LonDeg(left[0]), firstLon + 60.0), 0.0, 1e-3) << k;
        EXPECT_NEAR(LatDeg(right[0]), 90.0 - 60.0 * r - 30.0, 1e-3) << k;
        // The tolerance of 0.05 is half a step, so it selects a single grid point on the middle
        // meridian.
        auto top = WithTex(polys, 0.5f, 0.0f, 0.05f);
        auto bottom = WithTex(polys, 0.5f, 1.0f, 0.05f);
        ASSERT_FALSE(top.empty());
        ASSERT_FALSE(bottom.empty());
        EXPECT_NEAR(LatDeg(top[0]), 90.0 - 60.0 * r, 1e-2) << k;
        EXPECT_NEAR(LatDeg(bottom[0]), 30.0 - 60.0 * r, 1e-2) << k;
        for (const FbItem& t : polys) EXPECT_TRUE(FacesOutward(t)) << k;
    }

    // The image's left edge (tile column 0, s = 0) and right edge (column 5,
    // s = 1) meet on the meridian at 60 degrees, on every tile row.
    for (int r = 0; r < 3; r++) {
        // Patches r * 6 and r * 6 + 5 are the first and last tile of row r. They are neighbours on
        // the body although they lie at opposite ends of the image.
        auto left = Polygons(Capture([&] { s.DrawPatch(r * 6); }));
        auto right = Polygons(Capture([&] { s.DrawPatch(r * 6 + 5); }));
        for (int j = 0; j <= 10; j++) {
            const float t = static_cast<float>(j) / 10;
            auto a = WithTex(left, 0.0f, t);
            auto b = WithTex(right, 1.0f, t);
            ASSERT_FALSE(a.empty()) << r << " " << j;
            ASSERT_FALSE(b.empty()) << r << " " << j;
            ExpectPos(a[0], b[0].pos.x, b[0].pos.y, b[0].pos.z, 1e-4);
            // At the poles the longitude is undefined, so only the position is compared there.
            if (std::fabs(a[0].pos.y) < 19.99f) {
                EXPECT_NEAR(LonDeg(a[0]), 60.0, 1e-3);
            }
        }
    }
}

TEST_F(Patched, TwentyByTenMakesTwoHalves) {
    Build(20, 10, 2, 1, Tiles(2));
    EXPECT_TRUE(glIsList(s.displayList));
    EXPECT_TRUE(glIsList(s.displayList + 1));
    // Two columns share 360 degrees and one row covers 180, so both sizes are pi.
    EXPECT_FLOAT_EQ(s.patchW, static_cast<float>(kPi));
    EXPECT_FLOAT_EQ(s.patchH, static_cast<float>(kPi));
    for (int k = 0; k < 2; k++) {
        auto polys = Solid(Polygons(Capture([&] { s.DrawPatch(k); })));
        ASSERT_EQ(polys.size(), 180u);  // 200, less one at each pole per strip
        EXPECT_NEAR(WithTex(polys, 0.5f, 0.0f, 0.05f)[0].pos.y, 20.0f, 1e-4);
        EXPECT_NEAR(WithTex(polys, 0.5f, 1.0f, 0.05f)[0].pos.y, -20.0f, 1e-4);
        // The patch starts at 360 - 180 * k, which is 0 for the first and 180 for the second. The
        // second ends at 360, which LonDiff treats as 0.
        const double first = k == 0 ? 0.0 : 180.0;
        EXPECT_NEAR(LonDiff(LonDeg(WithTex(polys, 1.0f, 0.5f)[0]), first), 0.0, 1e-3);
        EXPECT_NEAR(LonDiff(LonDeg(WithTex(polys, 0.0f, 0.5f)[0]), first + 180.0), 0.0, 1e-3);
    }
}

TEST_F(Patched, ListKShowsTextureK) {
    GLuint* ids = Tiles(18);
    // The names are copied because the array goes with the body, and they are still needed after
    // Delete to check that they are gone.
    std::vector<GLuint> names(ids, ids + 18);
    Build(60, 30, 6, 3, ids);
    auto frame = RenderFlat([&] { s.DrawDisplayList(); });
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // Seen from +z the centre is at longitude 90 (column 5: 60 to 120).
    auto colourOf = [](int k) { return std::make_pair(40 + 10 * k, 200 - 10 * k); };
    // Box coordinates and the patch expected there. For (-14, 0) the cosine of the longitude is
    // -0.7, so about 134 degrees, column 4, and latitude 0 is row 1: patch 6 + 4 = 10. For (8, 17)
    // the latitude is about 58 and the longitude about 41, which is row 0, column 0.
    struct Probe {
        double x, y;
        int k;
    } probes[] = {{0, 0, 11}, {0, 18, 5}, {0, -18, 17}, {-14, 0, 10}, {14, 0, 6}, {8, 17, 0}};
    for (const Probe& p : probes) {
        // Solid texels under white unlit drawing give the texture colour itself, so the channels
        // are compared exactly.
        astrotest::Rgba px = At(frame, p.x, p.y);
        EXPECT_EQ(px.r, colourOf(p.k).first) << "patch " << p.k;
        EXPECT_EQ(px.g, colourOf(p.k).second) << "patch " << p.k;
    }
    // Outside the body stays black.
    EXPECT_EQ(At(frame, 25, 25).r, 0);

    s.Delete();
    for (GLuint n : names) EXPECT_FALSE(glIsTexture(n));
}

TEST_F(Patched, DeleteReleasesEveryListAndTextureOnce) {
    GLuint* ids = Tiles(18);
    std::vector<GLuint> names(ids, ids + 18);
    Build(60, 30, 6, 3, ids);
    // Kept here because Delete sets displayList to 0, and the old range is checked afterwards.
    const GLuint first = s.displayList;
    for (GLuint n : names) EXPECT_TRUE(glIsTexture(n));
    s.Delete();
    EXPECT_EQ(s.textures, nullptr);
    EXPECT_EQ(s.displayList, 0u);
    for (GLuint n : names) EXPECT_FALSE(glIsTexture(n));
    for (int k = 0; k < 18; k++) EXPECT_FALSE(glIsList(first + k));

    // Names handed out again belong to someone else now: a second Delete
    // must leave them alone.
    GLuint other[18];
    glGenTextures(18, other);
    for (GLuint n : other) {
        // A generated name becomes a texture object only when it is first bound; until then
        // glIsTexture would return false.
        glBindTexture(GL_TEXTURE_2D, n);
    }
    GLuint lists = glGenLists(18);
    s.Delete();
    for (GLuint n : other) EXPECT_TRUE(glIsTexture(n));
    glNewList(lists, GL_COMPILE);
    glEndList();
    EXPECT_TRUE(glIsList(lists));
    glDeleteLists(lists, 18);
    glDeleteTextures(18, other);

    // The object can be built again.
    Build(20, 10, 2, 1, Tiles(2));
    EXPECT_TRUE(glIsList(s.displayList + 1));
}

TEST_F(Patched, TextureCycleUsesRepeatCoordinatesAndLeavesItsFramesAlone) {
    // A local array with names the test owns, so Delete may free neither the array nor the
    // textures.
    GLuint frames[3] = {SolidTexture(250, 0, 0), SolidTexture(0, 250, 0), SolidTexture(0, 0, 250)};
    Build(60, 30, 6, 3, frames, 3);
    // Patch 7 lies in the middle row, away from the poles, so none of its corners collapse.
    auto polys = Polygons(Capture([&] { s.DrawPatch(7); }));
    EXPECT_FALSE(WithTex(polys, 0.0f, 0.0f, 0).empty());
    EXPECT_FALSE(WithTex(polys, 0.1f, 0.1f, 0).empty());
    EXPECT_FALSE(WithTex(polys, std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 2.0f), 0).empty());
    // The repeat form reaches its end value by adding 0.1f ten times, so an s of exactly 1 would
    // mean that tile coordinates were used.
    EXPECT_TRUE(WithTex(polys, 1.0f, 0.0f, 0).empty());  // 1 + ulp instead

    // From the lists and drawn directly alike: the current frame on every
    // patch (the array holds three frames, not a name per patch).
    s.frame = 1;
    // Frame 1 is the green texture, so red must be 0 and green 250 at each probe, whichever patch
    // lies there.
    for (bool direct : {false, true}) {
        auto frame = RenderFlat([&] {
            if (direct)
                s.Draw();
            else
                s.DrawDisplayList();
        });
        for (auto xy : {std::make_pair(0.0, 0.0), std::make_pair(0.0, 18.0), std::make_pair(-14.0, -10.0)}) {
            astrotest::Rgba px = At(frame, xy.first, xy.second);
            EXPECT_EQ(px.r, 0) << (direct ? "direct" : "lists");
            EXPECT_EQ(px.g, 250) << (direct ? "direct" : "lists");
        }
    }
    const GLuint first = s.displayList;
    s.Delete();
    EXPECT_EQ(s.textures, nullptr);
    for (int k = 0; k < 18; k++) EXPECT_FALSE(glIsList(first + k));
    // The frames outlive the body and are deleted by the test itself.
    for (GLuint n : frames) EXPECT_TRUE(glIsTexture(n));
    glDeleteTextures(3, frames);
}

TEST_F(Patched, AnimateWrapsAfterACycle) {
    s.frameCount = 32;
    s.ticksPerFrame = 4;
    // Entry n holds the frame after n calls. A full cycle is 32 frames * 4 ticks = 128 calls.
    int frameAt[129];
    frameAt[0] = s.frame;
    for (int n = 1; n <= 128; n++) {
        s.Animate();
        frameAt[n] = s.frame;
    }
    EXPECT_EQ(frameAt[3], 0);
    // The frame advances on every fourth call: 124 / 4 = 31 is the last frame, and call 128
    // returns to 0.
    EXPECT_EQ(frameAt[4], 1);
    EXPECT_EQ(frameAt[124], 31);
    EXPECT_EQ(frameAt[127], 31);
    EXPECT_EQ(frameAt[128], 0);
    EXPECT_EQ(s.tick, 0);
}

TEST_F(Patched, NoTextureArrayDrawsNothing) {
    // The lists are built as usual, but there is no texture array to read names from, so both
    // drawing paths must stop before using it.
    Build(60, 30, 6, 3, nullptr);
    const GLuint first = s.displayList;
    EXPECT_TRUE(Capture([&] { s.DrawDisplayList(); }).empty());
    EXPECT_TRUE(Capture([&] { s.Draw(); }).empty());
    // With a frame count set, the current frame would be looked up in the array, which is still
    // null.
    s.frameCount = 32;
    EXPECT_TRUE(Capture([&] { s.DrawDisplayList(); }).empty());
    s.frameCount = 0;
    s.Delete();
    for (int k = 0; k < 18; k++) EXPECT_FALSE(glIsList(first + k));
    // Without lists, DrawPatch must not call the lists 0 .. 19 of anyone else.
    std::vector<GLuint> foreign;
    // After Delete the list base is 0, so base + k would address names 0 to 19. The free names
    // among them get a visible triangle, which makes a stray call show up in the capture.
    for (GLuint n = 1; n < 20; n++) {
        if (glIsList(n)) continue;
        glNewList(n, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        glVertex3f(0, 0, 0);
        glVertex3f(1, 0, 0);
        glVertex3f(0, 1, 0);
        glEnd();
        glEndList();
        foreign.push_back(n);
    }
    ASSERT_FALSE(foreign.empty());
    // Proves that these lists do draw something; without it the empty capture below would say
    // nothing.
    EXPECT_FALSE(Capture([&] { glCallList(foreign[0]); }).empty());
    EXPECT_TRUE(Capture([&] {
                    for (int k = 0; k < 20; k++) s.DrawPatch(k);
                }).empty());
    for (GLuint n : foreign) glDeleteLists(n, 1);
}

TEST_F(Patched, DrawPatchSkipsNameZeroAndLeavesAnisotropyAlone) {
    GLuint* ids = Tiles(18);
    Build(60, 30, 6, 3, ids);
    // The second argument is the texture name. With 0 the patch is skipped altogether, not drawn
    // untextured.
    EXPECT_TRUE(Capture([&] { s.DrawPatch(3, 0, 0); }).empty());
    const GLuint name = ids[3];
    glBindTexture(GL_TEXTURE_2D, name);
    GLfloat before = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &before);
    // Unbound, so that the binding found further down must come from DrawPatch.
    glBindTexture(GL_TEXTURE_2D, 0);
    auto items = Capture([&] { s.DrawPatch(3, name, 0); });
    EXPECT_EQ(Solid(Polygons(items)).size(), 190u);
    GLint bound = 0;
    // Drawn once more outside Capture, whose glPopAttrib restores the earlier texture binding and
    // would hide the one made by DrawPatch.
    s.DrawPatch(3, name, 0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), name);
    GLfloat after = 0;
    glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &after);
    // A last argument of 0 must leave this parameter at its earlier value; the 4.0 below must be
    // stored.
    EXPECT_EQ(before, after);
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The parameter can only be set where the extension exists, so other systems skip this part.
    if (ext != nullptr && std::strstr(ext, "GL_EXT_texture_filter_anisotropic") != nullptr) {
        s.DrawPatch(3, name, 4.0f);
        glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &after);
        EXPECT_EQ(after, 4.0f);
    }
}

TEST_F(Patched, DirectDrawMatchesTheLists) {
    GLuint* ids = Tiles(18);
    Build(60, 30, 6, 3, ids);
    auto lists = Solid(Polygons(Capture([&] { s.DrawDisplayList(); })));
    auto direct = Solid(Polygons(Capture([&] { s.Draw(); })));
    // The two polar rows have 190 solid triangles a patch and the middle row 200, 3480 in all.
    EXPECT_EQ(lists.size(), 6u * (190 + 200 + 190));
    // Compares triangle by triangle, so both paths must also visit the patches and strips in the
    // same order.
    ExpectSameTriangles(lists, direct);
    // Patch 13 is row 2, column 1: two patch heights down from the pole, and one patch width back
    // from 2 * pi.
    s.DrawSingleSegment(13);
    EXPECT_FLOAT_EQ(s.segLat0, -static_cast<float>(2 * kPi / 3));
    EXPECT_FLOAT_EQ(s.segLon0, static_cast<float>(2 * kPi - kPi / 3));
}

TEST_F(Patched, SelectionLoadsOnePatchNameEach) {
    Build(60, 30, 6, 3, Tiles(18));
    // Switched on beforehand, so the later check shows that DrawWithoutTexture turns texturing
    // off.
    glEnable(GL_TEXTURE_2D);
    GLuint hits[256];
    glSelectBuffer(256, hits);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-32, 32, -32, 32, -32, 32);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top of the name stack and is an error on an empty one, so a
    // placeholder is pushed first.
    glPushName(1000);
    // -1 ends the list, so patch 7 after it must not be drawn and two hits remain.
    const int patches[] = {3, 5, -1, 7};
    s.DrawWithoutTexture(GL_SELECT, patches);
    glLoadName(1001);
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    ASSERT_EQ(n, 2);
    // Each record: name count, z min, z max, the names.
    EXPECT_EQ(hits[0], 1u);
    // A record with one name takes four values, so the first name is at index 3 and the second at
    // index 7.
    EXPECT_EQ(hits[3], 3u);
    EXPECT_EQ(hits[4], 1u);
    EXPECT_EQ(hits[7], 5u);

    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(1000);
    // Without a list every patch is drawn. The 18 records need 72 values, well within the buffer
    // of 256.
    s.DrawWithoutTexture(GL_SELECT);
    glLoadName(1001);
    EXPECT_EQ(glRenderMode(GL_RENDER), 18);
}

TEST_F(Patched, FeedbackMarksEachPatch) {
    Build(60, 30, 6, 3, Tiles(18));
    const int patches[] = {3, 5, -1, 7};
    auto items = Capture([&] { s.DrawWithoutTexture(GL_FEEDBACK, patches); });
    ASSERT_EQ(items.size(), 2u + 400u);  // immediate mode: 200 triangles each
    EXPECT_EQ(items[0].kind, FbItem::PassThrough);
    EXPECT_EQ(items[0].value, 3.0f);
    EXPECT_EQ(items[201].kind, FbItem::PassThrough);
    // The first mark is at 0 and its 200 triangles at 1 to 200, so the second mark is at 201 and
    // its triangles start at 202.
    EXPECT_EQ(items[201].value, 5.0f);
    std::vector<FbItem> drawn5(items.begin() + 202, items.end());
    // Immediate mode also emits the degenerate polar triangles, so both sides go through Solid
    // before they are compared.
    ExpectSameTriangles(Solid(drawn5), Solid(Polygons(Capture([&] { s.DrawPatch(5); }))));

    auto all = Capture([&] { s.DrawWithoutTexture(GL_FEEDBACK); });
    int marks = 0;
    for (const FbItem& it : all)
        if (it.kind == FbItem::PassThrough) {
            // marks serves as both the expected value and the counter, so the marks must run 0, 1,
            // 2 and so on without a gap.
            EXPECT_EQ(it.value, static_cast<float>(marks++));
        }
    EXPECT_EQ(marks, 18);
    // In plain render mode the call must draw nothing, even with a list of patches.
    EXPECT_TRUE(Capture([&] { s.DrawWithoutTexture(GL_RENDER, patches); }).empty());
}

TEST_F(Patched, BuildingKeepsTheCallersMatrices) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    float proj[16], mv[16], proj2[16], mv2[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -60);
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    // Building must work from any matrix mode and restore it. Code that assumed the modelview mode
    // would change the projection here.
    glMatrixMode(GL_PROJECTION);  // a caller in the projection mode
    Build(60, 30, 6, 3, Tiles(18));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, proj2);
    glGetFloatv(GL_MODELVIEW_MATRIX, mv2);
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(proj[i], proj2[i]);
        EXPECT_EQ(mv[i], mv2[i]);
    }
    // The matrix part holds the turn of 60 degrees about y.
    EXPECT_NEAR(s.matrix[0], 0.5f, 1e-6);
    // In column order the turn has its cosine at index 0 and its sine at index 8.
    EXPECT_NEAR(s.matrix[8], std::sin(60 * kDeg), 1e-6);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

TEST(PatchedMatrix, MotionTexturesAndInitTurnTheMatrixPartOnly) {
    CGL_EllipsoidPatched s;
    GLuint frames[2] = {0, 0};
    s.SetMotionTextures(frames, 6, 4);
    EXPECT_EQ(s.bpp, 8);
    EXPECT_EQ(s.nPatches, 24);
    // The pointer itself is kept, not a copy of the names, so the array has to live as long as the
    // body uses it.
    EXPECT_EQ(s.textures, frames);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(3, 0, -60);
    float before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    // Filled with 9 so that the comparison below proves Init starts from the identity and does not
    // multiply old contents.
    for (float& v : s.matrix) v = 9.0f;
    s.Init();
    EXPECT_EQ(s.displayList, 0u);  // the matrix only, no lists
    // This matches 180 / 4, from the number of rows; 360 / 6 from the columns would give 60.
    EXPECT_FLOAT_EQ(s.rotY, 45.0f);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; i++) EXPECT_EQ(before[i], after[i]) << i;
    // The identity turned by 45 degrees about y.
    const float c = static_cast<float>(std::cos(45 / 57.29577951)), sn = static_cast<float>(std::sin(45 / 57.29577951));
    const float turned[16] = {c, 0, -sn, 0, 0, 1, 0, 0, sn, 0, c, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; i++) EXPECT_NEAR(s.matrix[i], turned[i], 1e-6) << i;
    glLoadIdentity();
}

TEST(PatchedPicks, NumberConversions) {
    CGL_EllipsoidPatched s;
    int nx = 0, ny = 0;
    // The number holds one index in the thousands and one in the units. Here they are 1 and 2, and
    // each result lowers one of them: 1 to 0 for nx, 2 to 1 for ny.
    s.NextNumXY(400000 + 1000 * 1 + 2, &nx, &ny);
    EXPECT_EQ(nx, 400000 + 2);
    EXPECT_EQ(ny, 400000 + 1000 + 1);
    // At index 0 there is no lower neighbour, so both results step up to 1 instead.
    s.NextNumXY(400000, &nx, &ny);
    EXPECT_EQ(nx, 401000);
    EXPECT_EQ(ny, 400001);

    s.SetPatches(6, 3);
    float lon, lat, w, h;
    // Segment 7 is row 1, column 1: longitude -180 + 60 = -120 and upper latitude 90 - 60 = 30, in
    // degrees.
    s.GetSegmentLongLati(7, &lon, &lat, &w, &h);
    EXPECT_EQ(lon, -120.0f);
    EXPECT_EQ(lat, 30.0f);
    EXPECT_EQ(w, 60.0f);
    EXPECT_EQ(h, 60.0f);

    s.segLat0 = -0.5f;
    s.segLon0 = 3.0f;
    s.pickLatStep = 0.1f;
    s.pickLonStep = 0.2f;
    s.pickColumn = 4;
    // Decodes to 3 in the thousands for the longitude and 2 in the units for the latitude. That
    // gives -0.7 radians from the pole, about 49.9 degrees, and 2.8 radians, about 19.6 degrees
    // after the sign change and the shift by 180.
    s.GetLongLati(400000 + 1000 * 3 + 2, &lon, &lat);
    EXPECT_NEAR(lat, (-0.5 - 2 * 0.1) * 57.29577951 + 90, 1e-4);
    EXPECT_NEAR(lon, (3 * 0.2 + 3.0 - 4 * 0.2) * -57.29577951 + 180, 1e-4);
}

// ---------------------------------------------------------------------------
// Whole spheroid

TEST(Ellipsoid, WholeSurfaceIsTurnedWithTheFirstTextureRowAtMinusY) {
    CGL_Ellipsoid e;
    e.CreateEllipsoid(12, 20, 6, 15);
    e.id = 0;
    auto polys = Polygons(Capture([&] { e.MakeObject(); }));
    // 12 strips with 6 segments of 2 triangles each, the degenerate ones at the poles included.
    ASSERT_EQ(polys.size(), 12u * 12u);
    // 12 triangles give 14 vertices, so index 13 is the far end of the strip.
    auto strip0 = StripVertices(polys, 0, 12);
    EXPECT_EQ(strip0[0].t, 0.0f);
    EXPECT_NEAR(strip0[0].pos.y, -15.0f, 1e-4);
    EXPECT_NEAR(strip0[13].pos.y, 15.0f, 1e-4);
    EXPECT_NEAR(strip0[13].t, 1.0f, 1e-6);
    // s grows with the longitude; the turn about x maps z to -z.
    auto strip3 = StripVertices(polys, 3 * 12, 12);
    const FbVertex& v = strip3[6];  // equator, lon 3 x 30 degrees
    EXPECT_NEAR(v.s, 0.25f, 1e-6);
    ExpectPos(v, 20 * std::cos(90 * kDeg), 0, -20 * std::sin(90 * kDeg), 1e-4);
    for (const FbItem& t : polys) {
        // FacesOutward returns false for a triangle without area, so those at the poles are left
        // out.
        if (Area(t) > 1e-3) {
            EXPECT_TRUE(FacesOutward(t));
        }
    }

    auto lines = Capture([&] { e.DrawWireFrame(); });
    // Per meridian pair one strip of 2 x 7 points: 13 segments.
    EXPECT_EQ(lines.size(), 12u * 13u);
    for (const FbItem& l : lines) EXPECT_EQ(l.kind, FbItem::Line);
    // The wire frame is turned like the surface, so its first point also lies at the -y pole.
    EXPECT_NEAR(lines[0].v[0].pos.y, -15.0f, 1e-4);
}

}  // namespace
