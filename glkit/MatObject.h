#pragma once
// A 4 x 4 transformation matrix in OpenGL's column-major layout: the element
// of row r and column c is matrix[4 * c + r].
#include "glkit/Vector.h"

class CGL_MatObject {
public:
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Computed here, without OpenGL.
    static void MatSetIdentity(float* p);
    void MatSetIdentity();
    void MatCopy(const float* src);
    static void MatCopy(const float* src, float* dst);
    // p = rotation by angle (radians) about axis; only a unit axis rotates.
    static void CalcRotationMatrix(float* p, const CVector3<float>* axis, float angle);
    static void MatRotateVector(CVector3<float>* v, const CVector3<float>* axis, float angle, int n);
    // out = M * (in, 1), the bottom row ignored; out and in must differ.
    static void MatTransformVertex(const float* M, const CVector3<float>* in, CVector3<float>* out);

    // Through OpenGL on the modelview matrix (which must be the current
    // mode), outside display-list compilation. All but MatInit and
    // MatTransform leave the current matrix equal to their result.
    void MatInit();
    void MatTransform();
    void MatApply(const float* p);
    void MatTranslate(float x, float y, float z);
    void MatScale(float x, float y, float z);
    void MatScale(float s);
    // matrix = matrix * R', R' turning clockwise about axis seen from its tip.
    void MatRotateVector(const CVector3<float>* axis, float angle);
    static void MatRotateX(float* p, float deg);
    static void MatRotateY(float* p, float deg);
    static void MatRotateZ(float* p, float deg);
    void MatRotateX(float deg);
    void MatRotateY(float deg);
    void MatRotateZ(float deg);
};
