/*
 * Turns drawing callbacks into data that tests can compare. Capture runs a callback in feedback
 * mode through sRun, which sets up the box projection, decodes the returned tokens and maps window
 * vertices back with sVertex; for normals it does so twice with opposite lights and subtracts the
 * colours. Polygons, StripVertices and FacesOutward then work on those items without OpenGL.
 * RenderFlat and At are a second path, from rendered pixels back to box coordinates. A current
 * OpenGL context is needed for the drawing paths.
 */
#include "feedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace glkittest {

namespace {

constexpr int kValuesPerVertex = 12;  // GL_4D_COLOR_TEXTURE: xyzw rgba strq

// Reads kValuesPerVertex floats at f. It assumes a viewport with its origin at 0, since only the
// size enters: with viewW 640, a window x of 480 gives (480 / 320 - 1) * 32 = 16.
FbVertex sVertex(const GLfloat* f, int viewW, int viewH) {
    FbVertex v{};
    // Window coordinates back to object space: viewport, then the box.
    v.pos.x = (f[0] / (viewW / 2.0f) - 1.0f) * kBox;
    v.pos.y = (f[1] / (viewH / 2.0f) - 1.0f) * kBox;
    // glOrtho flips z, so depth 0 is z = +32 and depth 1 is z = -32 under the default depth range.
    v.pos.z = -(f[2] * 2.0f - 1.0f) * kBox;
    v.normal = {f[4], f[5], f[6]};
    v.s = f[8];
    v.t = f[9];
    return v;
}

std::vector<FbItem> sRun(const std::function<void()>& draw, int lightSign) {
    // Allocated once and reused by later runs, so the values must be decoded before the next one.
    // A triangle takes 2 + 3 * 12 = 38 floats, which leaves room for about 110000 triangles.
    static std::vector<GLfloat> buffer(1 << 22);
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-kBox, kBox, -kBox, kBox, -kBox, kBox);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Culled faces never reach the feedback buffer, so a wrongly wound triangle would go missing
    // instead of being seen by FacesOutward.
    glDisable(GL_CULL_FACE);
    if (lightSign != 0) {
        const GLfloat black[4] = {0, 0, 0, 1};
        const GLfloat white[4] = {1, 1, 1, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        // Each light shines along one axis in one colour channel, so a white surface returns
        // max(0, n[axis] * lightSign) in that channel. Light positions are transformed by the
        // modelview matrix, which must already be the identity here.
        for (int axis = 0; axis < 3; axis++) {
            GLenum light = GL_LIGHT0 + axis;
            GLfloat dir[4] = {0, 0, 0, 0};
            dir[axis] = static_cast<GLfloat>(lightSign);
            GLfloat colour[4] = {0, 0, 0, 1};
            colour[axis] = 1;
            glLightfv(light, GL_POSITION, dir);
            glLightfv(light, GL_DIFFUSE, colour);
            glLightfv(light, GL_AMBIENT, black);
            glLightfv(light, GL_SPECULAR, black);
            glEnable(light);
        }
        glEnable(GL_LIGHTING);
    } else {
        glDisable(GL_LIGHTING);
        glColor4f(0, 0, 0, 1);
    }

    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    GLint n = glRenderMode(GL_RENDER);
    // An overflow returns -1: it must not read as "nothing was drawn".
    if (n < 0) ADD_FAILURE() << "feedback buffer of " << buffer.size() << " values overflowed";

    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    std::vector<FbItem> items;
    const GLfloat* f = buffer.data();
    GLint i = 0;
    // Each case has to consume exactly the values of its token, or the next value would be misread
    // as a token. A negative n skips the loop and gives an empty list.
    while (i < n) {
        const GLint token = static_cast<GLint>(f[i++]);
        FbItem item{};
        int vertices = 0;
        switch (token) {
        case GL_POLYGON_TOKEN:
            item.kind = FbItem::Polygon;
            // The count comes from the stream because clipping at the box can give a triangle more
            // than three corners.
            vertices = static_cast<int>(f[i++]);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            item.kind = FbItem::Line;
            vertices = 2;
            break;
        case GL_POINT_TOKEN:
            item.kind = FbItem::Point;
            vertices = 1;
            break;
        case GL_PASS_THROUGH_TOKEN:
            item.kind = FbItem::PassThrough;
            item.value = f[i++];
            break;
        default:  // bitmap and pixel tokens carry one vertex
            item.kind = FbItem::Other;
            vertices = 1;
            break;
        }
        for (int k = 0; k < vertices; k++) {
            item.v.push_back(sVertex(f + i, vp[2], vp[3]));
            i += kValuesPerVertex;
        }
        items.push_back(item);
    }
    return items;
}

}  // namespace

// A light only shows the positive part of a component. For n.x = -0.6 the first run reads 0 and
// the second 0.6, and the difference restores -0.6. draw must therefore emit the same items both
// times; differing counts give an empty result.
std::vector<FbItem> Capture(const std::function<void()>& draw, bool normals) {
    if (!normals) return sRun(draw, 0);
    std::vector<FbItem> plus = sRun(draw, 1);
    std::vector<FbItem> minus = sRun(draw, -1);
    if (plus.size() != minus.size()) return {};
    for (size_t i = 0; i < plus.size(); i++) {
        for (size_t k = 0; k < plus[i].v.size() && k < minus[i].v.size(); k++) {
            CVector3<float>& n = plus[i].v[k].normal;
            const CVector3<float>& m = minus[i].v[k].normal;
            n.Set(n.x - m.x, n.y - m.y, n.z - m.z);
        }
    }
    return plus;
}

std::vector<FbItem> Polygons(const std::vector<FbItem>& items) {
    std::vector<FbItem> out;
    for (const FbItem& it : items)
        if (it.kind == FbItem::Polygon) out.push_back(it);
    return out;
}

std::vector<FbVertex> StripVertices(const std::vector<FbItem>& polys, size_t first, size_t triangles) {
    std::vector<FbVertex> out;
    if (triangles == 0 || first + triangles > polys.size()) return out;
    out = polys[first].v;
    // Each further triangle of a strip adds one new vertex, reported last, so 2 triangles give 4
    // vertices.
    for (size_t k = 1; k < triangles; k++) out.push_back(polys[first + k].v[2]);
    return out;
}

// Takes the sign of the edge cross product against the first corner's position. A triangle without
// area gives 0 and so false; callers filter those out first.
bool FacesOutward(const FbItem& tri) {
    if (tri.v.size() != 3) return false;
    CVector3<float> a, b, n;
    a.SubtractVector(&tri.v[1].pos, &tri.v[0].pos);
    b.SubtractVector(&tri.v[2].pos, &tri.v[0].pos);
    n.Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    const CVector3<float>& p = tri.v[0].pos;
    return n.x * p.x + n.y * p.y + n.z * p.z > 0;
}

CVector3<float> NormalAfter(const std::function<void()>& emit) {
    glNormal3f(0.5f, 0.5f, 0.5f);  // not what any emit under test sets
    glBegin(GL_POINTS);
    emit();
    glEnd();
    GLfloat n[3];
    // Queried after glEnd, as glGet calls are not allowed between glBegin and glEnd.
    glGetFloatv(GL_CURRENT_NORMAL, n);
    return CVector3<float>{n[0], n[1], n[2]};
}

std::vector<uint8_t> RenderFlat(const std::function<void()>& draw) {
    glViewport(0, 0, astrotest::kGlWidth, astrotest::kGlHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kBox, kBox, -kBox, kBox, -kBox, kBox);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    draw();
    glDisable(GL_DEPTH_TEST);
    return astrotest::ReadBackBuffer(0, 0, astrotest::kGlWidth, astrotest::kGlHeight);
}

// x = 32 computes to kGlWidth, one past the last column, hence the clamp. Row 0 is the bottom, so
// py grows with y.
astrotest::Rgba At(const std::vector<uint8_t>& frame, double x, double y) {
    const int px = std::clamp(static_cast<int>((x / kBox + 1) * astrotest::kGlWidth / 2), 0, astrotest::kGlWidth - 1);
    const int py = std::clamp(static_cast<int>((y / kBox + 1) * astrotest::kGlHeight / 2), 0, astrotest::kGlHeight - 1);
    const uint8_t* p = &frame[(static_cast<size_t>(py) * astrotest::kGlWidth + px) * 4];
    return astrotest::Rgba{p[0], p[1], p[2], p[3]};
}

}  // namespace glkittest
