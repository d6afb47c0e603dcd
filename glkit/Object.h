#pragma once
// Drawables that record their geometry once into a display list and then
// draw by calling it. The drawable and its texture are one object.
#include <GL/gl.h>

#include "glkit/Texture.h"
#include "glkit/Vector.h"

class CGL_Object : public CGL_Texture {
public:
    // The texture name of a drawable that has no texture yet.
    static constexpr GLuint kNoTexture = 0xFFFFFFFFu;

    GLuint displayList = 0;  // 0: none

    CGL_Object();  // texture name kNoTexture

    // Compiles MakeObject into a new list; texture binds and matrix changes
    // are recorded with the names held now. Does not release an earlier list.
    void Init();
    void DeleteDisplayList();

    // Emits the geometry, while the list is compiled.
    virtual void MakeObject();
    virtual void Draw();

    // Current normal = the unit vector from a to b (zero when they coincide).
    static void SetNormalVertex(const CVector3<float>* a, const CVector3<float>* b);
};

// A flat textured disk in the plane z = center.z, as a triangle fan. Only the
// first row of its texture is sampled: s = 1 at the centre, 0 at the rim.
class CGL_Disk : public CGL_Object {
public:
    CVector3<float> center = {0, 0, 0};
    int segments = 0;
    float radius = 0;

    void MakeObject() override;
};

// An untextured circle as a line strip, generated in its x-y plane and
// turned into the x-z plane by the list itself.
class CGL_Circle : public CGL_Object {
public:
    CVector3<float> center = {0, 0, 0};
    int segments = 0;
    float radius = 0;

    void MakeObject() override;
};
