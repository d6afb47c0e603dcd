/*
 * Builds and composes 4 x 4 transforms by two routes. Identity, copying, axis-angle terms and
 * vertex transforms are plain arithmetic, while moving, scaling or turning a stored matrix fills a
 * small factor and hands it to sMultiplyThroughGl, where OpenGL forms the product. Such factors go
 * on the right, so the latest acts on a vertex first; MatApply instead puts its argument on the
 * left. Since these products overwrite the current modelview matrix, a caller that still needs it
 * must push it beforehand.
 */
#include "glkit/MatObject.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr double kDegPerRad = 57.29577951;

// Loads p, multiplies it by m on the right and reads the product back into p.
void sMultiplyThroughGl(float* p, const float* m) {
    // While a display list is compiled with GL_COMPILE, the load and multiply would merely be
    // recorded but glGetFloatv still runs at once, so p would receive the unrelated current
    // matrix.
    glLoadMatrixf(p);
    glMultMatrixf(m);
    glGetFloatv(GL_MODELVIEW_MATRIX, p);
}

// p = p * M, M the identity with x, y, z at the indices i, j, k: a
// translation (12, 13, 14) or a scale (0, 5, 10).
void sMultiplyByIdentityWith(float* p, int i, int j, int k, float x, float y, float z) {
    float m[16];
    CGL_MatObject::MatSetIdentity(m);
    m[i] = x;
    m[j] = y;
    m[k] = z;
    sMultiplyThroughGl(p, m);
}

// Right-handed turn about x for axis 0, y for 1 and z for other values. With axis 2 and 90
// degrees, r[1] is 1 and r[4] is -1, so +x goes to +y.
void sRotateAxis(float* p, float deg, int axis) {
    double rad = deg / kDegPerRad;
    float c = static_cast<float>(std::cos(rad));
    float s = static_cast<float>(std::sin(rad));
    float r[16];
    CGL_MatObject::MatSetIdentity(r);
    switch (axis) {
    case 0:
        r[5] = c;
        r[6] = s;
        r[9] = -s;
        r[10] = c;
        break;
    case 1:
        r[0] = c;
        r[2] = -s;
        r[8] = s;
        r[10] = c;
        break;
    default:
        r[0] = c;
        r[1] = s;
        r[4] = -s;
        r[5] = c;
        break;
    }
    sMultiplyThroughGl(p, r);
}

}  // namespace

void CGL_MatObject::MatSetIdentity(float* p) {
    for (int i = 0; i < 16; i++) p[i] = 0.0f;
    p[0] = 1.0f;
    p[5] = 1.0f;
    p[10] = 1.0f;
    p[15] = 1.0f;
}

void CGL_MatObject::MatSetIdentity() { MatSetIdentity(matrix); }

void CGL_MatObject::MatCopy(const float* src) { std::memmove(matrix, src, sizeof matrix); }

void CGL_MatObject::MatCopy(const float* src, float* dst) { std::memmove(dst, src, 16 * sizeof(float)); }

void CGL_MatObject::CalcRotationMatrix(float* p, const CVector3<float>* axis, float angle) {
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    float t = 1.0f - c;
    float x = axis->x, y = axis->y, z = axis->z;
    MatSetIdentity(p);
    p[0] = t * x * x + c;
    p[1] = t * x * y + s * z;
    p[2] = t * x * z - s * y;
    p[4] = t * x * y - s * z;
    p[5] = t * y * y + c;
    p[6] = t * y * z + s * x;
    p[8] = t * x * z + s * y;
    p[9] = t * y * z - s * x;
    p[10] = t * z * z + c;
}

void CGL_MatObject::MatRotateVector(CVector3<float>* v, const CVector3<float>* axis, float angle, int n) {
    float m[16];
    CalcRotationMatrix(m, axis, angle);
    for (int i = 0; i < n; i++) {
        // MatTransformVertex still reads in->x after writing out->x, so the result needs its own
        // variable.
        CVector3<float> out;
        MatTransformVertex(m, &v[i], &out);
        v[i] = out;
    }
}

void CGL_MatObject::MatTransformVertex(const float* M, const CVector3<float>* in, CVector3<float>* out) {
    out->x = M[0] * in->x + M[4] * in->y + M[8] * in->z + M[12];
    out->y = M[1] * in->x + M[5] * in->y + M[9] * in->z + M[13];
    out->z = M[2] * in->x + M[6] * in->y + M[10] * in->z + M[14];
}

void CGL_MatObject::MatInit() {
    glPushMatrix();
    glLoadIdentity();
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    glPopMatrix();
}

void CGL_MatObject::MatTransform() { glMultMatrixf(matrix); }

// Afterwards matrix = p * matrix, so p acts after the stored transform.
void CGL_MatObject::MatApply(const float* p) {
    glLoadMatrixf(p);
    glMultMatrixf(matrix);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

// The offset passes through the stored transform: after MatScale(2) on an identity,
// MatTranslate(1, 0, 0) sets matrix[12] to 2.
void CGL_MatObject::MatTranslate(float x, float y, float z) { sMultiplyByIdentityWith(matrix, 12, 13, 14, x, y, z); }

void CGL_MatObject::MatScale(float x, float y, float z) { sMultiplyByIdentityWith(matrix, 0, 5, 10, x, y, z); }

void CGL_MatObject::MatScale(float s) { MatScale(s, s, s); }

void CGL_MatObject::MatRotateVector(const CVector3<float>* axis, float angle) {
    // The transpose of CalcRotationMatrix's terms: the opposite sense.
    float r[16];
    // For a unit axis the transpose is the inverse. With axis (0, 0, 1) and angle pi/2 the swaps
    // leave r[1] at -1, so +x goes to -y.
    CalcRotationMatrix(r, axis, angle);
    std::swap(r[1], r[4]);
    std::swap(r[2], r[8]);
    std::swap(r[6], r[9]);
    sMultiplyThroughGl(matrix, r);
}

void CGL_MatObject::MatRotateX(float* p, float deg) { sRotateAxis(p, deg, 0); }
void CGL_MatObject::MatRotateY(float* p, float deg) { sRotateAxis(p, deg, 1); }
void CGL_MatObject::MatRotateZ(float* p, float deg) { sRotateAxis(p, deg, 2); }
void CGL_MatObject::MatRotateX(float deg) { sRotateAxis(matrix, deg, 0); }
void CGL_MatObject::MatRotateY(float deg) { sRotateAxis(matrix, deg, 1); }
void CGL_MatObject::MatRotateZ(float deg) { sRotateAxis(matrix, deg, 2); }
