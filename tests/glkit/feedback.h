#pragma once
// Reads back what a drawing call sends to OpenGL, through GL_FEEDBACK: the
// object-space positions (under an orthographic box of +-kBox units and an
// identity modelview), the texture coordinates and, when asked, the normals
// (recovered from six one-channel directional lights). Also what it renders
// into the same box, pixel by pixel.
#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "glkit/Vector.h"
#include "support/gl_context.h"

namespace glkittest {

constexpr float kBox = 32.0f;

struct FbVertex {
    CVector3<float> pos;
    CVector3<float> normal;  // zero unless captured with normals
    float s, t;
};

struct FbItem {
    enum Kind { Polygon, Line, Point, PassThrough, Other } kind;
    std::vector<FbVertex> v;
    float value = 0;  // of a pass-through token
};

// Runs draw (twice when normals are wanted) in feedback mode and returns the
// tokens in order. Leaves the caller's matrices and attributes as they were.
// A draw too large for the buffer fails the test.
std::vector<FbItem> Capture(const std::function<void()>& draw, bool normals = false);

// Only the polygons (triangles) of a capture.
std::vector<FbItem> Polygons(const std::vector<FbItem>& items);

// The vertex sequence of a triangle strip of `triangles` triangles, rebuilt
// from the polygons starting at index first (OpenGL's strip decomposition).
std::vector<FbVertex> StripVertices(const std::vector<FbItem>& polys, size_t first, size_t triangles);

// Counter-clockwise seen from outside a body centred at the origin.
bool FacesOutward(const FbItem& tri);

// The current normal after emit ran between glBegin(GL_POINTS) and glEnd.
CVector3<float> NormalAfter(const std::function<void()>& emit);

// Renders draw unlit, depth-tested, in white, seen along -z through the box,
// into the whole test window, and returns the frame (glReadPixels order). The
// texture environment is left as it is: with GL_MODULATE each textured pixel
// is the texture colour.
std::vector<uint8_t> RenderFlat(const std::function<void()>& draw);

// The pixel of such a frame at the box coordinates (x, y); coordinates at or
// beyond the box's edge give the nearest pixel inside.
astrotest::Rgba At(const std::vector<uint8_t>& frame, double x, double y);

}  // namespace glkittest
