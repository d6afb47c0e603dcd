/*
 * Checks compiled OpenGL shapes by drawing them and reading back what reached the pipeline. A
 * shape gets its fields, Init records them in a display list, Draw replays that list, and Capture
 * turns the result into polygons or lines whose positions, normals and texture coordinates are
 * compared with hand-worked values. The tests share one GL state, so they delete their lists and
 * put back the matrix or texture binding they disturb.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "feedback.h"
#include "glkit/Object.h"
#include "support/gl_context.h"

using glkittest::Capture;
using glkittest::FbItem;
using glkittest::FbVertex;
using glkittest::Polygons;

namespace {

constexpr float kPos = 2e-5f;  // feedback round trip of positions in the box

void ExpectPos(const FbVertex& v, float x, float y, float z, float tol = kPos) {
    EXPECT_NEAR(v.pos.x, x, tol);
    EXPECT_NEAR(v.pos.y, y, tol);
    EXPECT_NEAR(v.pos.z, z, tol);
}

// A disk or circle given its rim and compiled.
template <class Shape>
Shape Compiled(CVector3<float> center, int segments, float radius) {
    // The fields must be set before Init, since the list keeps the geometry computed there. The
    // caller owns the list and has to call DeleteDisplayList.
    Shape shape;
    shape.center = center;
    shape.segments = segments;
    shape.radius = radius;
    shape.Init();
    return shape;
}

TEST(Object, InitCompilesAndDeleteReleasesOnce) {
    CGL_Object o;
    EXPECT_EQ(o.id, 0xFFFFFFFFu);
    EXPECT_EQ(o.displayList, 0u);
    o.Init();
    ASSERT_NE(o.displayList, 0u);
    // The name is copied because DeleteDisplayList zeroes the field, and glIsList still needs the
    // old value afterwards.
    const GLuint list = o.displayList;
    EXPECT_TRUE(glIsList(list));
    o.DeleteDisplayList();
    EXPECT_EQ(o.displayList, 0u);
    EXPECT_FALSE(glIsList(list));

    // A list made later may reuse the name; a second delete must not touch it.
    CGL_Object other;
    other.Init();
    o.DeleteDisplayList();
    EXPECT_TRUE(glIsList(other.displayList));
    other.DeleteDisplayList();
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(Object, SetNormalVertexPointsFromAToB) {
    // b - a is (0, 3, 4) with length 5, so the unit normal is (0, 0.6, 0.8).
    CVector3<float> a{1, 1, 1}, b{1, 4, 5};
    CVector3<float> n = glkittest::NormalAfter([&] { CGL_Object::SetNormalVertex(&a, &b); });
    EXPECT_FLOAT_EQ(n.x, 0.0f);
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);

    // Equal points give a zero-length difference; the result must be a zero normal, not NaN from
    // dividing by zero.
    n = glkittest::NormalAfter([&] { CGL_Object::SetNormalVertex(&a, &a); });
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 0.0f);
}

TEST(Disk, FourSegmentFanInItsPlane) {
    CGL_Disk d = Compiled<CGL_Disk>({0, 0, 2.5f}, 4, 10);
    std::vector<FbItem> polys = Polygons(Capture([&] { d.Draw(); }, true));
    d.DeleteDisplayList();
    // Centre plus five rim points: four triangles of the fan.
    ASSERT_EQ(polys.size(), 4u);
    // The first rim point is repeated at the end, so triangle k uses rim[k] and rim[k + 1], and k
    // = 3 closes the fan.
    const float rim[5][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 0}};
    for (size_t k = 0; k < polys.size(); k++) {
        ASSERT_EQ(polys[k].v.size(), 3u);
        const FbVertex& c = polys[k].v[0];
        ExpectPos(c, 0, 0, 2.5f);
        EXPECT_EQ(c.s, 1.0f);
        EXPECT_EQ(c.t, 0.0f);
        // The centre's normal points from (cx + r, 0, cz) toward the centre.
        EXPECT_NEAR(c.normal.x, -1.0f, 1e-5);
        EXPECT_NEAR(c.normal.y, 0.0f, 1e-5);
        for (int e = 1; e <= 2; e++) {
            const FbVertex& v = polys[k].v[e];
            ExpectPos(v, rim[k + e - 1][0], rim[k + e - 1][1], 2.5f, 1e-4f);
            EXPECT_EQ(v.s, 0.0f);
            EXPECT_EQ(v.t, 0.0f);
            // Rim normals point outward in the disk's plane: the rim offset divided by the radius
            // 10.
            EXPECT_NEAR(v.normal.x, rim[k + e - 1][0] / 10, 1e-5);
            EXPECT_NEAR(v.normal.y, rim[k + e - 1][1] / 10, 1e-5);
            EXPECT_NEAR(v.normal.z, 0.0f, 1e-5);
        }
    }
}

TEST(Disk, SegmentCountsAndStep) {
    // The step is a float quotient of 360 / segments, not an integer one.
    struct Case {
        int segments;
        // One segment steps a full 360 degrees, so both rim points coincide, yet the flat triangle
        // is still counted.
        size_t triangles;
    } cases[] = {{256, 256}, {7, 7}, {1, 1}, {-3, 0}};
    for (const Case& c : cases) {
        CGL_Disk d = Compiled<CGL_Disk>({0, 0, 0}, c.segments, 20);
        std::vector<FbItem> polys = Polygons(Capture([&] { d.Draw(); }));
        d.DeleteDisplayList();
        if (c.segments < 0) {
            // No rim point: whatever the driver makes of a lone fan vertex,
            // nothing lies off the centre.
            for (const FbItem& p : polys)
                for (const FbVertex& v : p.v) ExpectPos(v, 0, 0, 0);
            continue;
        }
        ASSERT_EQ(polys.size(), c.triangles) << c.segments << " segments";
        if (c.segments == 256) {
            const float step = static_cast<float>((360.0 / 256) / 57.29577951);
            EXPECT_FLOAT_EQ(step, 0.024543693f);
            ExpectPos(polys[0].v[2], 20 * std::cos(step), 20 * std::sin(step), 0, 1e-4f);
        }
        if (c.segments == 7) {
            // Triangle 2 ends at rim point 3, at 3 * 51.43 = 154.29 degrees. An integer step of 51
            // would give 153 degrees, about 0.45 units away at radius 20, far outside the
            // tolerance.
            const double a = 3 * (360.0 / 7) / 57.29577951;
            ExpectPos(polys[2].v[2], 20 * std::cos(a), 20 * std::sin(a), 0, 1e-4f);
        }
    }
}

TEST(Disk, ListRecordsTheTextureNameHeldAtInit) {
    CGL_Disk d = Compiled<CGL_Disk>({0, 0, 0}, 8, 1);  // before any texture: binds the start name

    GLuint tex = 0;
    glGenTextures(1, &tex);
    d.id = tex;
    // Unbinding first ensures the name read back comes from Draw and not from an earlier bind.
    glBindTexture(GL_TEXTURE_2D, 0);
    d.Draw();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), 0xFFFFFFFFu);

    d.DeleteDisplayList();
    // Only a new Init picks up the changed id; the old list is deleted first so its name is not
    // lost.
    d.Init();
    glBindTexture(GL_TEXTURE_2D, 0);
    d.Draw();
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), tex);

    d.DeleteDisplayList();
    // Drawing the first list bound the start name, which creates a texture object under it, so
    // that one is deleted too.
    GLuint stray = 0xFFFFFFFFu;
    glDeleteTextures(1, &stray);
    glDeleteTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST(Circle, LiesInTheXzPlaneAndRestoresTheMatrix) {
    CGL_Circle c = Compiled<CGL_Circle>({0, 0, 0}, 4, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A matrix other than identity exposes a Draw that resets the matrix instead of restoring it.
    // The expected points below carry no (1, 2, 3) offset.
    glTranslatef(1, 2, 3);
    float before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    std::vector<FbItem> items = Capture([&] { c.Draw(); });
    c.Draw();
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    // The comparison is exact, so undoing the turn with an opposite rotation could fail through
    // rounding.
    for (int i = 0; i < 16; i++) EXPECT_EQ(before[i], after[i]);
    glLoadIdentity();
    c.DeleteDisplayList();

    ASSERT_EQ(items.size(), 4u);
    // (x, y, z) of the circle's own plane lands at (x, -z, y).
    const float pts[5][3] = {{10, 0, 0}, {0, 0, 10}, {-10, 0, 0}, {0, 0, -10}, {10, 0, 0}};
    for (size_t k = 0; k < items.size(); k++) {
        ASSERT_EQ(items[k].kind, FbItem::Line);
        ExpectPos(items[k].v[0], pts[k][0], pts[k][1], pts[k][2], 1e-4f);
        ExpectPos(items[k].v[1], pts[k + 1][0], pts[k + 1][1], pts[k + 1][2], 1e-4f);
    }

    // A centre off the origin moves with the turn: (cx, cy, cz) -> (cx, -cz, cy).
    CGL_Circle off = Compiled<CGL_Circle>({1, 2, 3}, 16, 5);
    items = Capture([&] { off.Draw(); });
    off.DeleteDisplayList();
    ASSERT_EQ(items.size(), 16u);
    // The first rim point (6, 2, 3) in the circle's own plane turns into (6, -3, 2).
    ExpectPos(items[0].v[0], 1 + 5, -3, 2, 1e-4f);
    for (const FbItem& it : items)
        for (const FbVertex& v : it.v) EXPECT_NEAR(v.pos.y, -3.0f, 1e-4);
}

TEST(Object, DrawBeforeInitAndAfterDeleteDrawsNothing) {
    // Built by hand because Compiled would already call Init, and the first Draw must run without
    // a list.
    CGL_Disk d;
    d.center = {0, 0, 0};
    d.segments = 8;
    d.radius = 5;
    EXPECT_TRUE(Capture([&] { d.Draw(); }).empty());
    d.Init();
    EXPECT_FALSE(Capture([&] { d.Draw(); }).empty());
    d.DeleteDisplayList();
    EXPECT_TRUE(Capture([&] { d.Draw(); }).empty());
    GLuint stray = 0xFFFFFFFFu;
    glDeleteTextures(1, &stray);
}

// More triangles than the feedback buffer holds.
void sDrawTooMuch() {
    Capture([] {
        glBegin(GL_TRIANGLES);
        for (int k = 0; k < 120000; k++) {
            glVertex3f(0, 0, 0);
            glVertex3f(1, 0, 0);
            glVertex3f(0, 1, 0);
        }
        glEnd();
    });
}

TEST(Feedback, AnOverflowIsAFailureNotAnEmptyCapture) {
    // Without a reported failure, an overflow would look like the empty captures that other tests
    // accept as nothing drawn.
    EXPECT_NONFATAL_FAILURE(sDrawTooMuch(), "overflowed");
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
