/*
 * Turns a longitude and latitude grid into immediate-mode OpenGL strips by two routes. EmitStrips
 * first computes the whole grid into arrays and then draws from them, with the texture mode chosen
 * by its two public wrappers; MakePatch computes points while drawing, one EmitMeridianPair call
 * per strip. Both take their positions from SpherePoint, so rx and ry must be set beforehand: at
 * their initial 0 the surface collapses to the origin.
 */
#include "glkit/Patch.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

namespace {
constexpr double kHalfPi = 1.5707963267948966;
}  // namespace

// Places the point on the meridian in the x-y plane, then turns it about y. With rx = 2, lon =
// pi/2 and lat = 0 it moves from (2, 0, 0) to (0, 0, 2), up to rounding. On a flattened spheroid
// lat is the ellipse parameter, not the angle seen from the centre.
CVector3<float> CGL_Patch::SpherePoint(float lon, float lat) const {
    const double phi = lat;
    CVector3<float> p{static_cast<float>(rx * std::cos(phi)), static_cast<float>(ry * std::sin(phi)), 0.0f};
    const double lambda = lon;
    const CVector3<float> origin{0.0f, 0.0f, 0.0f};
    p.RotationXZ(&origin, static_cast<float>(std::sin(lambda)), static_cast<float>(std::cos(lambda)));
    return p;
}

void CGL_Patch::SetSphereVertex(const CVector3<float>* center, const CVector3<float>* point) {
    // The normal comes first because glVertex3f takes the normal current at that moment.
    SetNormalVertex(center, point);
    glVertex3f(point->x, point->y, point->z);
}

void CGL_Patch::EmitMeridianPair(GLenum mode, float lambda, float lambdaNext, float phi, float dLat, int nJ,
                                 const SStripTex* tex) const {
    const CVector3<float> origin{0.0f, 0.0f, 0.0f};
    float t = tex != nullptr ? tex->t0 : 0.0f;
    // Two points per latitude make 2 * (nJ + 1) vertices: nJ = 2 gives 6, which as a triangle
    // strip are 4 triangles.
    glBegin(mode);
    for (int j = 0; j <= nJ; j++) {
        CVector3<float> p = SpherePoint(lambda, phi);
        if (tex != nullptr) glTexCoord2f(tex->s, t);
        SetSphereVertex(&origin, &p);
        CVector3<float> q = SpherePoint(lambdaNext, phi);
        if (tex != nullptr) glTexCoord2f(tex->sNext, t);
        SetSphereVertex(&origin, &q);
        phi = phi - dLat;
        if (tex != nullptr) t = t + tex->dt;
    }
    glEnd();
}

void CGL_Patch::EmitStrips(float lon0, float lat0, float dLon, float dLat, int nI, int nJ, ETexCoords mode) {
    if (nI < 1 || nJ < 1) return;
    const size_t rows = static_cast<size_t>(nJ) + 1;
    const size_t count = (static_cast<size_t>(nI) + 1) * rows;
    std::vector<float> pos(count * 3), nrm(count * 3), tex(count * 2);

    const float ds = mode == ETexCoords::Tile ? static_cast<float>(1.0 / nI) : 0.0f;
    const float dt = mode == ETexCoords::Tile ? static_cast<float>(1.0 / nJ) : 0.0f;
    const float phi0 = static_cast<float>(lat0 + kHalfPi);

    // Running values are accumulated step by step in float, as the seams
    // between neighbouring patches rely on matching sums.
    float lambda = lon0;
    float s = mode == ETexCoords::Tile ? 1.0f : 0.0f;
    for (int i = 0; i <= nI; i++) {
        float phi = phi0;
        float t = 0.0f;
        for (int j = 0; j <= nJ; j++) {
            // The grid is stored meridian by meridian. With nJ = 3, rows is 4, so i = 1, j = 2
            // gives e = 6: position and normal start at 18, texture coordinates at 12.
            const size_t e = static_cast<size_t>(i) * rows + static_cast<size_t>(j);
            CVector3<float> p = SpherePoint(lambda, phi);
            CVector3<float> n = p;
            n.Normalize();
            pos[3 * e] = p.x;
            pos[3 * e + 1] = p.y;
            pos[3 * e + 2] = p.z;
            nrm[3 * e] = n.x;
            nrm[3 * e + 1] = n.y;
            nrm[3 * e + 2] = n.z;
            tex[2 * e] = s;
            tex[2 * e + 1] = t;
            phi = phi - dLat;
            t = mode == ETexCoords::Tile ? t + dt : static_cast<float>(t + 0.1);
        }
        lambda = lambda + dLon;
        // In Tile mode with nI = 4, s runs 1, 0.75, 0.5, 0.25, 0; in Repeat mode it starts at 0
        // and grows.
        s = mode == ETexCoords::Tile ? s - ds : static_cast<float>(s + 0.1);
    }

    for (int i = 0; i < nI; i++) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= nJ; j++) {
            // Column i before i + 1 is the order of EmitMeridianPair too, which keeps the winding
            // equal. Neighbouring strips read the same stored column, so their shared edge matches
            // exactly.
            for (int col = i; col <= i + 1; col++) {
                const size_t e = static_cast<size_t>(col) * rows + static_cast<size_t>(j);
                glTexCoord2fv(&tex[2 * e]);
                glNormal3fv(&nrm[3 * e]);
                glVertex3fv(&pos[3 * e]);
            }
        }
        glEnd();
    }
}

void CGL_Patch::MakePatchDrawElements(float lon0, float lat0, float dLon, float dLat, int nI, int nJ) {
    EmitStrips(lon0, lat0, dLon, dLat, nI, nJ, ETexCoords::Tile);
}

void CGL_Patch::MakePatchDrawElementsST(float lon0, float lat0, float dLon, float dLat, int nI, int nJ) {
    EmitStrips(lon0, lat0, dLon, dLat, nI, nJ, ETexCoords::Repeat);
}

void CGL_Patch::MakePatch(float lon0, float lat0, float dLon, float dLat, int nI, int nJ) {
    if (nI < 1 || nJ < 1) return;
    const float ds = static_cast<float>(1.0 / nI);
    const float dt = static_cast<float>(1.0 / nJ);
    const float phi0 = static_cast<float>(lat0 + kHalfPi);
    float lambda = lon0;
    float s = 1.0f;
    for (int i = 0; i < nI; i++) {
        // This value is handed on as the next strip's lambda, so both strips compute their common
        // meridian from identical input and leave no crack.
        const float lambdaNext = lambda + dLon;
        const float sNext = s - ds;
        // t runs from 1 at the northern edge down; adding -dt is subtracting dt.
        const SStripTex tex{s, sNext, 1.0f, -dt};
        EmitMeridianPair(GL_TRIANGLE_STRIP, lambda, lambdaNext, phi0, dLat, nJ, &tex);
        lambda = lambdaNext;
        s = sNext;
    }
}
