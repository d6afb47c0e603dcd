#pragma once
// Reads back what a drawing call sends to OpenGL, through GL_FEEDBACK: the
// object-space positions (under an orthographic box of +-kBox units and an
// identity modelview), the texture coordinates and, when asked, the normals
// (recovered from six one-channel directional lights).
#include <GL/gl.h>

#include <functional>
#include <vector>

#include "glkit/Vector.h"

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
std::vector<FbItem> Capture(const std::function<void()>& draw, bool normals = false);

// Only the polygons (triangles) of a capture.
std::vector<FbItem> Polygons(const std::vector<FbItem>& items);

// The vertex sequence of a triangle strip of `triangles` triangles, rebuilt
// from the polygons starting at index first (OpenGL's strip decomposition).
std::vector<FbVertex> StripVertices(const std::vector<FbItem>& polys, size_t first, size_t triangles);

// Counter-clockwise seen from outside a body centred at the origin.
bool FacesOutward(const FbItem& tri);

}  // namespace glkittest
