#pragma once
// One patch of a spheroid's surface between two meridians and two parallels,
// emitted as triangle strips with normals and texture coordinates. Only
// geometry: no texture bind, no matrix change, so a list compiled around it
// records the surface alone.
//
// The spheroid is centred at the origin with its axis along y, north at +y.
// Longitudes turn from +x toward +z; latitudes are +pi/2 at the north pole.
// All angles are radians.
#include <GL/gl.h>

#include "glkit/MatObject.h"
#include "glkit/Object.h"
#include "glkit/Vector.h"

class CGL_Patch : public CGL_Object, public CGL_MatObject {
public:
    float rx = 0;  // equatorial radius
    float ry = 0;  // polar radius

    // Normal = point - center normalised (radial, also on a flattened
    // spheroid), then the vertex.
    static void SetSphereVertex(const CVector3<float>* center, const CVector3<float>* point);

    // lon0: first meridian; lat0: offset of the first parallel from the north
    // pole (0 at the pole, negative further south); dLon, dLat: steps toward
    // larger longitudes and southward; nI x nJ segments. nI strips from the
    // northern edge to the southern one.
    //
    // One whole texture per patch: s from 1 at the first meridian to 0 at the
    // last, t from 0 at the northern edge to 1 at the southern one.
    void MakePatchDrawElements(float lon0, float lat0, float dLon, float dLat, int nI, int nJ);
    // A texture repeated every 10 segments: s and t grow by 0.1 a segment.
    void MakePatchDrawElementsST(float lon0, float lat0, float dLon, float dLat, int nI, int nJ);
    // Point by point; t runs from 1 at the northern edge to 0.
    void MakePatch(float lon0, float lat0, float dLon, float dLat, int nI, int nJ);

    // The surface point at longitude lon and latitude lat.
    CVector3<float> SpherePoint(float lon, float lat) const;

protected:
    // Texture coordinates of a strip drawn point by point: s on its first and
    // on its second meridian, t from t0 growing by dt a point pair.
    struct SStripTex {
        float s, sNext, t0, dt;
    };
    // One strip between the meridians lambda and lambdaNext, from the
    // latitude phi southward in nJ steps of dLat: at each latitude the point
    // on lambda, then the one on lambdaNext, with radial normals and, unless
    // tex is null, texture coordinates.
    void EmitMeridianPair(GLenum mode, float lambda, float lambdaNext, float phi, float dLat, int nJ,
                          const SStripTex* tex) const;

private:
    enum class ETexCoords { Tile, Repeat };
    void EmitStrips(float lon0, float lat0, float dLon, float dLat, int nI, int nJ, ETexCoords mode);
};
