/*
 * Checks the matrix class against matrices worked out by hand and against what OpenGL computes for
 * the same glTranslatef, glScalef and glRotatef calls. Matrices are 16 floats in column order, so
 * a translation sits at indices 12 to 14. The fixture resets the modelview matrix before each
 * test, because some methods load their result there or multiply what is there, and the tests read
 * it back. A current OpenGL context is needed.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "glkit/MatObject.h"

namespace {

// A tolerance of 0 demands equal values, which suits copies and small whole numbers; rotations
// need some room for rounding.
void ExpectMatrixNear(const float* expected, const float* actual, float tol = 1e-6f) {
    for (int i = 0; i < 16; i++) EXPECT_NEAR(expected[i], actual[i], tol) << "index " << i;
}

void CurrentModelview(float* m) { glGetFloatv(GL_MODELVIEW_MATRIX, m); }

class MatObject : public ::testing::Test {
protected:
    void SetUp() override {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    CGL_MatObject mo;
};

TEST_F(MatObject, IdentityAndCopy) {
    float p[16];
    // Filled with 7 first, so that an element the call forgets to write shows up.
    for (float& v : p) v = 7.0f;
    CGL_MatObject::MatSetIdentity(p);
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrixNear(id, p, 0.0f);

    float src[16];
    // Sixteen different values, so a transposed or shifted copy cannot pass.
    for (int i = 0; i < 16; i++) src[i] = static_cast<float>(i + 1);
    mo.MatCopy(src);
    ExpectMatrixNear(src, mo.matrix, 0.0f);
    float dst[16] = {};
    mo.MatSetIdentity();
    CGL_MatObject::MatCopy(src, dst);
    ExpectMatrixNear(src, dst, 0.0f);
    ExpectMatrixNear(id, mo.matrix, 0.0f);  // the two-array copy leaves matrix alone
}

TEST_F(MatObject, TranslateMultipliesOnTheRightAndLeavesTheResultCurrent) {
    mo.MatSetIdentity();
    mo.MatTranslate(1, 2, 3);
    EXPECT_EQ(mo.matrix[12], 1.0f);
    EXPECT_EQ(mo.matrix[13], 2.0f);
    EXPECT_EQ(mo.matrix[14], 3.0f);
    float cur[16];
    CurrentModelview(cur);
    ExpectMatrixNear(mo.matrix, cur, 0.0f);

    // matrix * S: a scale after a translation keeps the translation.
    mo.MatScale(2);
    // In the opposite order, S * T, the translation would read 2, 4, 6 here.
    const float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    ExpectMatrixNear(expected, mo.matrix, 0.0f);

    mo.MatSetIdentity();
    mo.MatScale(2, 3, 4);
    const float scaled[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    ExpectMatrixNear(scaled, mo.matrix, 0.0f);
}

TEST_F(MatObject, InitKeepsTheCurrentMatrix) {
    // Moves the current matrix away from the identity; otherwise a MatInit that loaded the
    // identity into OpenGL would go unnoticed.
    glTranslatef(0, 0, -60);
    glRotatef(30, 0, 1, 0);
    float before[16];
    CurrentModelview(before);
    for (float& v : mo.matrix) v = 5.0f;
    mo.MatInit();
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ExpectMatrixNear(id, mo.matrix, 0.0f);
    float after[16];
    CurrentModelview(after);
    ExpectMatrixNear(before, after, 0.0f);
}

TEST_F(MatObject, TransformMultipliesTheCurrentMatrix) {
    mo.MatSetIdentity();
    mo.MatTranslate(4, 5, 6);
    glLoadIdentity();
    // Current matrix times object matrix gives 2 * 4 = 8 at index 12. The reverse order would
    // leave 4.
    glScalef(2, 2, 2);
    mo.MatTransform();
    float cur[16];
    CurrentModelview(cur);
    EXPECT_EQ(cur[12], 8.0f);  // S * T: the translation is scaled
    EXPECT_EQ(cur[13], 10.0f);
    EXPECT_EQ(cur[14], 12.0f);
    EXPECT_EQ(mo.matrix[12], 4.0f);
}

TEST_F(MatObject, ApplyMultipliesOnTheLeft) {
    mo.MatSetIdentity();
    mo.MatTranslate(1, 0, 0);
    float s[16];
    CGL_MatObject::MatSetIdentity(s);
    // A scale by 3 with the last element left at 1. Multiplied from the left it turns the
    // translation 1 into 3; from the right the 1 would stay.
    s[0] = s[5] = s[10] = 3.0f;
    mo.MatApply(s);  // p * matrix: the translation is scaled too
    EXPECT_EQ(mo.matrix[0], 3.0f);
    EXPECT_EQ(mo.matrix[12], 3.0f);
}

TEST_F(MatObject, AxisRotationsMatchGlRotate) {
    struct Case {
        int axis;
        float deg;
    } cases[] = {{0, 37}, {1, 37}, {2, 37}, {0, -120}, {1, 200}, {2, 90}};
    // Starting from a translation also checks the multiplication order: a rotation applied on the
    // right leaves 1, 2, 3 in place. The cases include a negative angle and one beyond 180
    // degrees.
    for (const Case& c : cases) {
        mo.MatSetIdentity();
        mo.MatTranslate(1, 2, 3);
        if (c.axis == 0) mo.MatRotateX(c.deg);
        if (c.axis == 1) mo.MatRotateY(c.deg);
        if (c.axis == 2) mo.MatRotateZ(c.deg);
        glLoadIdentity();
        glTranslatef(1, 2, 3);
        // The comparisons convert to 1 for the chosen axis and 0 for the other two.
        glRotatef(c.deg, c.axis == 0, c.axis == 1, c.axis == 2);
        float ref[16];
        CurrentModelview(ref);
        ExpectMatrixNear(ref, mo.matrix, 2e-6f);
    }

    // The array form works on the array only.
    float p[16];
    CGL_MatObject::MatSetIdentity(p);
    mo.MatSetIdentity();
    CGL_MatObject::MatRotateY(p, 90);
    EXPECT_NEAR(p[2], -1.0f, 1e-7);
    EXPECT_NEAR(p[8], 1.0f, 1e-7);
    EXPECT_EQ(mo.matrix[2], 0.0f);
}

TEST_F(MatObject, RotateZ90HoldsTheRoundedCosine) {
    mo.MatSetIdentity();
    mo.MatRotateZ(90);
    // Computed in double and then rounded to float, about -8e-11. The exact comparisons below hold
    // only while the rotation uses this same constant and rounding.
    const float c = static_cast<float>(std::cos(90 / 57.29577951));
    EXPECT_EQ(mo.matrix[0], c);
    EXPECT_EQ(mo.matrix[5], c);
    EXPECT_LT(std::fabs(c), 1e-9f);  // not exactly 0: 90 / 57.29577951 is not pi / 2
    EXPECT_EQ(mo.matrix[1], 1.0f);
    EXPECT_EQ(mo.matrix[4], -1.0f);
    CVector3<float> in{1, 0, 0}, out{};
    CGL_MatObject::MatTransformVertex(mo.matrix, &in, &out);
    EXPECT_NEAR(out.x, 0.0f, 1e-7);
    EXPECT_EQ(out.y, 1.0f);
    EXPECT_EQ(out.z, 0.0f);
}

TEST_F(MatObject, CalcRotationMatrixByHand) {
    // 120 degrees about the diagonal cycles the axes: x -> y -> z -> x.
    const float k = 1.0f / std::sqrt(3.0f);
    CVector3<float> axis{k, k, k};
    float p[16];
    CGL_MatObject::CalcRotationMatrix(p, &axis, 2.0943951f);
    // Read by columns: x goes to (0, 1, 0), y to (0, 0, 1) and z to (1, 0, 0).
    const float expected[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    ExpectMatrixNear(expected, p, 2e-6f);

    // The same as glRotate for an arbitrary unit axis.
    CVector3<float> a{0.48f, 0.6f, 0.64f};
    CGL_MatObject::CalcRotationMatrix(p, &a, 0.7f);
    glLoadIdentity();
    // glRotatef takes degrees, so the 0.7 radians are converted, to about 40.1. The axis already
    // has length 1: 0.2304 + 0.36 + 0.4096.
    glRotatef(0.7f * 57.29577951f, a.x, a.y, a.z);
    float ref[16];
    CurrentModelview(ref);
    ExpectMatrixNear(ref, p, 2e-6f);
}

TEST_F(MatObject, RotateVectorsAndTheObjectRotationTurnOppositeWays) {
    const float halfPi = 1.5707964f;
    CVector3<float> axis{0, 0, 1};
    CVector3<float> v[2] = {{1, 0, 0}, {0, 2, 0}};
    // The last argument is the number of vectors, rotated in place. A quarter turn about z takes x
    // to y and (0, 2, 0) to (-2, 0, 0).
    CGL_MatObject::MatRotateVector(v, &axis, halfPi, 2);
    EXPECT_NEAR(v[0].x, 0.0f, 1e-6);
    EXPECT_NEAR(v[0].y, 1.0f, 1e-6);
    EXPECT_NEAR(v[1].x, -2.0f, 1e-6);
    EXPECT_NEAR(v[1].y, 0.0f, 1e-6);

    CVector3<float> keep{1, 2, 3};
    // A count of 0 must leave the vector untouched.
    CGL_MatObject::MatRotateVector(&keep, &axis, halfPi, 0);
    EXPECT_EQ(keep.x, 1.0f);
    EXPECT_EQ(keep.y, 2.0f);
    EXPECT_EQ(keep.z, 3.0f);

    mo.MatSetIdentity();
    // Same axis and angle as above, but here x ends at -y instead of +y.
    mo.MatRotateVector(&axis, halfPi);
    CVector3<float> in{1, 0, 0}, out{};
    CGL_MatObject::MatTransformVertex(mo.matrix, &in, &out);
    EXPECT_NEAR(out.x, 0.0f, 1e-6);
    EXPECT_NEAR(out.y, -1.0f, 1e-6);
    float cur[16];
    CurrentModelview(cur);
    ExpectMatrixNear(mo.matrix, cur, 0.0f);
}

TEST_F(MatObject, TransformVertexIgnoresTheBottomRow) {
    float m[16];
    CGL_MatObject::MatSetIdentity(m);
    // With these values w would be 25.5, so a division by w would change the result.
    m[3] = 5;
    m[7] = 6;
    m[11] = 7;
    m[15] = 9;
    CVector3<float> in{1.5f, -2, 3}, out{};
    CGL_MatObject::MatTransformVertex(m, &in, &out);
    EXPECT_EQ(out.x, 1.5f);
    EXPECT_EQ(out.y, -2.0f);
    EXPECT_EQ(out.z, 3.0f);

    float a[16];
    // Each element equals its index, so the sums below show which elements are used: x is 0 + 8 +
    // 24 + 12 = 44.
    for (int i = 0; i < 16; i++) a[i] = static_cast<float>(i);
    CVector3<float> p{1, 2, 3};
    CGL_MatObject::MatTransformVertex(a, &p, &out);
    EXPECT_EQ(out.x, 0 * 1 + 4 * 2 + 8 * 3 + 12.0f);
    EXPECT_EQ(out.y, 1 * 1 + 5 * 2 + 9 * 3 + 13.0f);
    EXPECT_EQ(out.z, 2 * 1 + 6 * 2 + 10 * 3 + 14.0f);
}

}  // namespace
