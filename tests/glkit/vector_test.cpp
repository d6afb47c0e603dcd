/*
 * Checks the glkit vector and rectangle templates on small cases worked out by hand. Normalize and
 * Betrag get vectors of known length, SubtractVector writes into one of its own operands, and
 * RotationXZ turns points by a sine and cosine passed in. The rectangle checks run from a table of
 * points, the edges among them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "glkit/Vector.h"

TEST(Vector3, NormalizeLeavesZeroAndNaNAlone) {
    // The length is 0 here and cannot be divided by, so the vector has to come back unchanged.
    CVector3<float> v{0, 0, 0};
    v.Normalize();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);

    // One NaN component makes the length NaN. Dividing by it would spoil y as well, but y has to
    // stay 1.
    CVector3<float> n{std::numeric_limits<float>::quiet_NaN(), 1, 1};
    n.Normalize();
    EXPECT_TRUE(std::isnan(n.x));
    EXPECT_EQ(n.y, 1.0f);

    CVector3<float> w{3, 0, 4};
    w.Normalize();
    EXPECT_FLOAT_EQ(w.x, 0.6f);
    EXPECT_FLOAT_EQ(w.y, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 0.8f);
}

TEST(Vector3, Betrag) {
    EXPECT_FLOAT_EQ((CVector3<float>{3, 0, 4}).Betrag(), 5.0f);
    EXPECT_FLOAT_EQ((CVector3<float>{1, 1, 1}).Betrag(), std::sqrt(3.0f));
    EXPECT_DOUBLE_EQ((CVector3<double>{-2, 0, 0}).Betrag(), 2.0);
}

TEST(Vector3, SubtractIntoEitherOperand) {
    CVector3<float> v{5, 7, 9};
    CVector3<float> w{1, 2, 3};
    v.SubtractVector(&v, &w);
    EXPECT_EQ(v.x, 4.0f);
    EXPECT_EQ(v.y, 5.0f);
    EXPECT_EQ(v.z, 6.0f);

    CVector3<float> a{5, 7, 9};
    CVector3<float> b{1, 2, 3};
    // b is the second operand and the target at once: 5 - 1 = 4 and 9 - 3 = 6.
    b.SubtractVector(&a, &b);
    EXPECT_EQ(b.x, 4.0f);
    EXPECT_EQ(b.z, 6.0f);
}

TEST(Vector3, RotationXZ) {
    const CVector3<float> origin{0, 0, 0};
    CVector3<float> p{1, 7, 0};
    // With sine 1 and cosine 0, x*cos - z*sin = 0 and x*sin + z*cos = 1. The new z needs the x
    // from before the turn.
    p.RotationXZ(&origin, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, 7.0f);
    EXPECT_FLOAT_EQ(p.z, 1.0f);

    CVector3<float> q{1, 7, 0};
    q.RotationXZ(&origin, 0.0f, 1.0f);
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.z, 0.0f);

    // About a centre off the origin: a quarter turn of (3, 0, 2) about (2, 0, 2).
    const CVector3<float> c{2, 0, 2};
    CVector3<float> r{3, 0, 2};
    r.RotationXZ(&c, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(r.x, 2.0f);
    EXPECT_FLOAT_EQ(r.z, 3.0f);
}

TEST(Vector2, SumLeavesOperands) {
    CVector2<float> a{1, 2};
    CVector2<float> b{3, 4};
    CVector2<float> c = a + b;
    EXPECT_EQ(c.x, 4.0f);
    EXPECT_EQ(c.y, 6.0f);
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(b.y, 4.0f);
    CVector2<float> d{0, 0};
    CVector2<float> e = (d = a);
    EXPECT_EQ(d.y, 2.0f);
    EXPECT_EQ(e.x, 1.0f);
}

TEST(RectT, EdgesInclusive) {
    const CRectT<float> r{10, 20, 30, 40};
    struct Case { float x, y; bool in; } cases[] = {
        {10, 20, true}, {30, 40, true}, {10, 40, true}, {30, 20, true}, {20, 30, true},
        {9.9f, 30, false}, {30.1f, 30, false}, {20, 19.9f, false}, {20, 40.1f, false},
        {std::numeric_limits<float>::quiet_NaN(), 30, false},
        {20, std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.InRect(c.x, c.y), c.in) << c.x << "," << c.y;

    // Left 30 is greater than right 10, so no x can satisfy both bounds.
    const CRectT<float> inverted{30, 20, 10, 40};
    EXPECT_FALSE(inverted.InRect(20, 30));
    EXPECT_FALSE(inverted.InRect(10, 30));
}
